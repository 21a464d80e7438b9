#pragma once

#include "dozovov/app/zcommonevent.h"

#include <QByteArray>

/// Asks whether the receiver may close. Left accepted it agrees; ignored, it answers its ZDrovCloseHandler later.
constexpr auto QueryCloseEvent = QEvent::Type(33069);
/// Tells the receiver to close now. It is a ZEventArg1<QByteArray> with the trace context of the close.
constexpr auto DoCloseEvent = QEvent::Type(33070);
/// Tells the receiver that its close handler starts.
constexpr auto CloseHandlerRunEvent = QEvent::Type(33072);

/// The trace context that a DoCloseEvent carries, if any.
inline QByteArray traceContextOf(const QEvent *event)
{
    const auto *carrier = dynamic_cast<const ZEventArg1<QByteArray> *>(event);
    return carrier ? carrier->arg1() : QByteArray();
}
