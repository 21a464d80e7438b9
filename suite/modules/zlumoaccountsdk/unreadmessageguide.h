#pragma once

#include "dozovov/account/accountsdk.h"

#include <QObject>
#include <QPointer>

class QWidget;

// The tip that tells the user of unread messages. It follows the cloud service's unread count, which the service
// broadcasts, and is due once each time the count rises.
class UnreadMessageGuide : public QObject, public zacctoutsdk::IUnreadMessageGuide
{
    Q_OBJECT

public:
    explicit UnreadMessageGuide(zacctoutsdk::IAccountSdkNotifier *notifier, QObject *parent = nullptr);

    bool hasUnread() const override { return m_unread > 0; }
    bool needToShow() const override { return m_due && m_unread > 0; }
    bool isShowing() const override;
    void show(const QVariantMap &parameters) override;
    void hide(const QVariantMap &parameters) override;

    // Takes one broadcast of the cloud service; those other than the unread count are passed over.
    void onBroadcast(const QString &text);
    // Nobody signed in has unread messages.
    void reset();

private:
    void setUnread(int count);

    zacctoutsdk::IAccountSdkNotifier *const m_notifier;
    int m_unread = 0;
    bool m_due = false;
    QPointer<QWidget> m_anchor;
};
