#pragma once

#include <QObject>

#include <functional>

namespace os {

// Runs `then` once the reports that the toolkit has sent to the accessibility bus, up to the end of the event being
// handled, have reached the bus: they go out on one connection in order, and the bus answers a call on it after it has
// routed them. A report of another process, such as a document's, sent after `then` reaches an assistive client after
// this process's reports. At once when no assistive client listens or the bus cannot be reached; after `BusWaitMs` at
// most once the event has ended, and never once `context` has gone.
void afterAccessibilityReports(QObject *context, std::function<void()> then);

constexpr int BusWaitMs = 200;

} // namespace os
