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

// Has a screen reader say `text` of `source` without the keys going anywhere, as for the result of a wait that shows
// in a label, a toast or a notice: after the toolkit's reports of the event being handled, as the bus's announcement
// where a listener has asked for those, else as a notification of `source` that shows, which one that knows no
// announcements tells of. Nothing when no assistive client listens, for an empty text, or once `source` has gone.
void announce(QObject *source, const QString &text);

constexpr int BusWaitMs = 200;

} // namespace os
