#pragma once

#include <QEvent>

/// Posted by the application to itself when a quit begins.
constexpr auto LaunchQuitEvent = QEvent::Type(32785);
/// Asks for the deferred work of a paint library. The shell has none, so there is nothing to do.
constexpr auto PaintEnvironmentEvent = QEvent::Type(998);
