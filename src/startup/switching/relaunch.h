#pragma once

#include <functional>

class QString;
class QStringList;

// What the switches that need a fresh process share: closing every window first, and starting the launcher again.
namespace relaunch {

// The launcher's arguments: "/" and the application's name ("/ardo" without one) when components run as applications
// of their own, else "/drovane"; then "/from=" and the reason.
QStringList arguments(bool componentMode, const QString &reason);
// Gives up the hand-over channel first, so that the new process becomes the instance and a launch made meanwhile
// reaches it, then starts the launcher detached. Whether it started.
bool start(const QStringList &arguments);
// Runs the application's close handler and calls back with whether the close was aborted, inside its emission.
void closeApplication(std::function<void(bool aborted)> finished);

} // namespace relaunch
