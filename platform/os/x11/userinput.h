#pragma once

#include "windowid.h"

#include <QByteArray>

// The user's input as the X server reports it, before the toolkit or a program has made anything of it.
namespace os {

/// Whether a native event is a key, a pointer button or a touch point going down or up, from the core protocol or
/// from the input extension. Pointer motion is not one.
bool isUserPressOrRelease(const QByteArray &eventType, void *message);
/// The server's time of such a press or release, in milliseconds, which wraps; 0 for any other event.
quint32 userInputTime(const QByteArray &eventType, void *message);
/// The window that a native press of a pointer button or a touch point going down is reported at; 0 for any other
/// event.
WindowId userPressWindow(const QByteArray &eventType, void *message);

} // namespace os
