#include "unreadmessageguide.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QToolTip>
#include <QWidget>

namespace {

const QLatin1String BroadcastPrefix("act=broadcast&MessageCenterEvent=");
const QLatin1String UnreadCountMethod("broadcastUnreadMsgCount");

} // namespace

UnreadMessageGuide::UnreadMessageGuide(zacctoutsdk::IAccountSdkNotifier *notifier, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
{
}

bool UnreadMessageGuide::isShowing() const
{
    return m_anchor && QToolTip::isVisible();
}

void UnreadMessageGuide::show(const QVariantMap &parameters)
{
    auto *anchor = parameters.value(QStringLiteral("anchorWidget")).value<QWidget *>();
    if (!anchor || m_unread <= 0)
        return;
    m_due = false;
    m_anchor = anchor;
    const QString text = tr("%n unread messages", nullptr, m_unread);
    QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())), text, anchor);
}

void UnreadMessageGuide::hide(const QVariantMap &)
{
    if (isShowing())
        QToolTip::hideText();
    m_anchor = nullptr;
}

void UnreadMessageGuide::onBroadcast(const QString &text)
{
    if (!text.startsWith(BroadcastPrefix))
        return;
    const QJsonObject event =
        QJsonDocument::fromJson(QByteArray::fromBase64(text.mid(BroadcastPrefix.size()).toLatin1())).object();
    if (event.value(QStringLiteral("method")).toString() != UnreadCountMethod)
        return;
    const QJsonValue count = event.value(QStringLiteral("data")).toObject().value(QStringLiteral("unreadMsgCount"));
    if (count.isDouble())
        setUnread(qMax(0, count.toInt()));
}

void UnreadMessageGuide::reset()
{
    setUnread(0);
}

void UnreadMessageGuide::setUnread(int count)
{
    if (count == m_unread)
        return;
    if (count > m_unread)
        m_due = true;
    m_unread = count;
    if (count == 0)
        hide({});
    if (m_notifier)
        m_notifier->notifyUnreadMessageInfoChanged();
}
