#pragma once

#include <functional>

class QObject;

/// Whether the installation holds the education workspace's app, which both tab bars ask before they keep its entry.
namespace educationapp {

/// The app id of the education workspace in the suite's app catalogue.
extern const char AppId[];

/// Calls \a decide with whether the catalogue holds the app with all of its files, once the catalogue has been read:
/// at once when it has been, otherwise after the read that this asks for. Nothing is called after \a context is gone.
void whenKnown(QObject *context, std::function<void(bool installed)> decide);

} // namespace educationapp
