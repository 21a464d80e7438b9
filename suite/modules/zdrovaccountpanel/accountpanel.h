#pragma once

#include "panelpopup.h"

class QLabel;
struct ZLumoIpcLoginCache;
class QPushButton;

// The account panel: the user's picture, name and id, the membership and when it ends, the member reminder that the
// header holds, and "Sign out"; for a guest, "Sign in". Below, the way to the information centre. The shell reaches it
// by the names of its invokable methods.
class AccountPanel : public PanelPopup
{
    Q_OBJECT

public:
    explicit AccountPanel(QWidget *parent = nullptr);

    Q_INVOKABLE void showAccountPanel(QWidget *anchor, const QString &source, const QString &unreadMessage);
    Q_INVOKABLE void hideAccountPanel();
    Q_INVOKABLE void resetPanelParent(QWidget *parent);
    Q_INVOKABLE void notifyCloudStorageSpaceUpdate(quint64 used, quint64 total);
    Q_INVOKABLE void notifyCompanyIntroEntrancePolicy(const QString &first, const QString &second);
    Q_INVOKABLE void notifyCompanyManageEntrancePolicy(bool enabled);

signals:
    void sigAccountPanelShow(const QString &source);
    void sigAccountPanelHide(const QString &source);

protected:
    void refresh() override;

private:
    void onButtonClicked();
    void openInfoCenter();
    void showMembership(const ZLumoIpcLoginCache &login);

    QLabel *m_picture;
    QLabel *m_name;
    QLabel *m_id;
    QLabel *m_membership;
    QLabel *m_expiry;
    QLabel *m_reminder;
    QPushButton *m_button;
    QPushButton *m_infoCenter;
    bool m_signedIn = false;
    QString m_unreadMessage;
};
