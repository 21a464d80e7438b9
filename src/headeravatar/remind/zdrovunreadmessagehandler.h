#pragma once

#include "zdrovexport.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>

namespace ardo::lumo {
class CallNotifyMsgStatusChangedArg;
}
namespace os {
class Registry;
}
struct ZLumoIpcLoginCache;

/// Holds the one member message that the header bar shows as a reminder: the first one of the cloud service's lists
/// that is due, or the one cached for the user. The user's settings enable the reminder, set a quiet period after a
/// dismissal and a day within which messages of one business type may show.
class ZDROV_EXPORT ZDrovUnReadMessageHandler : public QObject
{
    Q_OBJECT

public:
    static ZDrovUnReadMessageHandler *instance();

    const QString &bussType() const { return m_bussType; }
    const QString &category() const { return m_category; }
    /// The category of the held message, which the reminder is filed under.
    QString remindValue() const { return m_category; }
    const QJsonObject &remindJson() const { return m_remindJson; }
    /// "buss_type", "category" and "mesg_id" of the held member message; empty when none is held.
    QJsonObject reportInfo() const;

    /// Whether the message of \a message is due now, by the settings (opened at the reminder's group), which it
    /// updates. \a secondFormat picks the keys of the second message format.
    static bool shouldRemindMessage(const QJsonObject &message, os::Registry &settings, uint now, bool secondFormat);

public slots:
    void onLoginStatusChanged();
    void onUserInfoChanged();
    void onAppAboutToQuit();
    void onMsgStatusChanged(const ardo::lumo::CallNotifyMsgStatusChangedArg &status);
    void onMsgStatusChangedV2(const QStringList &statuses);
    void onNewMsgListArrived(const QStringList &messages);
    void onNewMsgListArrivedV2(const QStringList &messages);
    void onMarkRemindMessageRead();

signals:
    void updateLayout();

private:
    ZDrovUnReadMessageHandler();

    bool isRemindAllowed(os::Registry &settings) const;
    void takeFirstMemberMessage(const QStringList &messages, bool secondFormat);
    void loadCachedMessage(const ZLumoIpcLoginCache &login);
    void setRemindMessage(const QString &bussType, const QString &category, const QString &id);
    void clearRemindMessage();

    QString m_msgId;
    QString m_bussType;
    QString m_category;
    QJsonObject m_reportInfo;
    QJsonObject m_remindJson;
    bool m_hasMessage = false;
};
