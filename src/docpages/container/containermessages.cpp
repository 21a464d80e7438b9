#include "containermessages.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/x11/windowmessages.h"
#include "util/system/shellmessages.h"
#include "zrt/zcc.h"

namespace ContainerMessages {
namespace {

constexpr int SendAttempts = 3;
constexpr qint64 FirstPrivateMessage = 1024;
// What every synchronous send does here: it gives up on a hung window and fails when the window goes.
constexpr int SendFlags = 0x0022;

bool isShellless()
{
    return drovApp && drovApp->isDrovShelllessMode();
}

os::SendResult SendMessageTimeoutWithLog(quintptr target, quint32 message, quint32 wParam, qint32 lParam, int timeoutMs)
{
    const qint64 offset = message - FirstPrivateMessage;
    const QByteArray perfName = "0x" + QByteArray::number(message, 16) + ' ' + QByteArray::number(offset);
    ZPerfScope perf(perfName.constData());
    log(QString("SendMessageTimeoutWithLog ++begin++ %1 Msg:%2(%3); params:%4 %5; flags:%6; timeout:%7")
            .arg(qint64(target))
            .arg(message)
            .arg(offset)
            .arg(wParam)
            .arg(lParam)
            .arg(SendFlags)
            .arg(timeoutMs));
    if (isShellless())
        return {sendShellMessage(target, message, wParam, lParam) ? os::SendStatus::Answered
                                                                  : os::SendStatus::NoWindow};

    const os::SendResult result = os::sendWindowMessage(target, message, wParam, lParam, timeoutMs);
    log(QString("SendMessageTimeoutWithLog --end-- %1 msg:(%2);rtnResult %3; dwResult %4; err %5")
            .arg(target)
            .arg(offset)
            .arg(int(bool(result)))
            .arg(result.value)
            .arg(int(result.status)));
    return result;
}

} // namespace

void log(const QString &line)
{
    ZxLoggerLite::writeInfo("ZDrovWindowContainerWidget", line);
}

bool SendMessageTimeoutWithRetry(quintptr target, quint32 message, quint32 wParam, qint32 lParam, qint32 *result)
{
    for (int attempt = 0; attempt < SendAttempts; ++attempt) {
        if (const auto answer = SendMessageTimeoutWithLog(target, message, wParam, lParam, GetSendMessageTimeout())) {
            if (result)
                *result = answer.value;
            return true;
        }
    }
    return false;
}

bool SendNotifyMessageWithLog(quintptr target, quint32 message, quint32 wParam, qint32 lParam)
{
    const QByteArray perfName = QByteArray::number(message, 16);
    ZPerfScope perf(perfName.constData());
    log(QString("SendNotifyMessageWithLog ++begin++ %1 Msg:%2; params:%3 %4")
            .arg(target)
            .arg(message)
            .arg(wParam)
            .arg(lParam));
    const bool sent = isShellless() ? sendShellMessage(target, message, wParam, lParam) != 0
                                    : os::notifyWindowMessage(target, message, wParam, lParam);
    log(QString("SendNotifyMessageWithLog --end-- %1 rtnResult %2; err %3")
            .arg(target)
            .arg(int(sent))
            .arg(int(sent ? os::SendStatus::Answered : os::SendStatus::NoWindow)));
    return sent;
}

int GetSendMessageTimeout()
{
    static const int configured =
        zrt::zcc::value(zrt::zcc::commonPerfix() + "drovane/send_message_timeout_ms", os::DefaultSendTimeoutMs).toInt();
    return configured > 0 ? configured : os::DefaultSendTimeoutMs;
}

} // namespace ContainerMessages
