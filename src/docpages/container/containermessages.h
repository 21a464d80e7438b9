#pragma once

#include "util/system/windowmessage.h"

#include <QString>

// How the window container talks to its client window. In shell-less mode the target is the address of a widget, and
// the messages travel as events.
namespace ContainerMessages {

void log(const QString &line);

/// Waits for the answer, and tries again when there is none. False when it was not delivered; \a result then stays.
bool SendMessageTimeoutWithRetry(quintptr target, quint32 message, quint32 wParam = 0, qint32 lParam = 0,
                                 qint32 *result = nullptr);
/// Does not wait for a window of another process.
bool SendNotifyMessageWithLog(quintptr target, quint32 message, quint32 wParam = 0, qint32 lParam = 0);
/// For one attempt, in milliseconds.
int GetSendMessageTimeout();

} // namespace ContainerMessages
