#pragma once

#include "dozovov/app/zcommonevent.h"
#include "util/system/windowmessage.h"

// A window message as it travels in shell-less mode.
using ShellMessageEvent = ZEventArg2<unsigned int, long>;

// The type of the event that stands for the message; messages without one of their own share a type.
QEvent::Type eventTypeForShellMessage(quint32 message);

// The receiver is a native window or, in shell-less mode, the address of a QObject of this process.
void postShellMessage(quintptr receiver, quint32 message, quint32 wParam = 0, qint32 lParam = 0);
// The window's answer; in shell-less mode, 1 when the object handled the event. 0 when there is no answer.
long sendShellMessage(quintptr receiver, quint32 message, quint32 wParam = 0, qint32 lParam = 0);
