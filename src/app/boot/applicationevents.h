#pragma once

#include <QCoreApplication>

/// Posted by the application to itself when a quit begins.
constexpr auto LaunchQuitEvent = QEvent::Type(32785);
/// Asks for the deferred work of a paint library. The shell has none, so there is nothing to do.
constexpr auto PaintEnvironmentEvent = QEvent::Type(998);

/// Asks the application to quit through the close chain, at a later turn of the event loop.
inline void postQuitEvent()
{
    // The toolkit discards a posted QEvent::Quit whenever an event loop is entered, a dialog's included.
    const auto send = [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    };
    QMetaObject::invokeMethod(QCoreApplication::instance(), send, Qt::QueuedConnection);
}
