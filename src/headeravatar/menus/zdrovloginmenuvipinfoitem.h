#pragma once

#include "zdrovexport.h"

#include <QPixmap>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class QLabel;
class ZLiteButton;

/// The membership block of the account menu: the user's picture, name, id and last login type, the membership with
/// its expiry, the AI credits, and a button that refreshes the membership.
class ZDROV_EXPORT ZDrovLoginMenuVipInfoItem : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovLoginMenuVipInfoItem(QWidget *parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }
    /// Whether the last skin check found a dark skin.
    bool isDarkSkin() const { return m_darkSkin; }
    /// How long a refresh waits for the membership, in milliseconds.
    static constexpr int RefreshTimeoutMs = 10000;

public slots:
    void onClickGoPremium();
    void onClickRefreshVIPType();
    void onVipInfoChanged(const QVariantMap &info);
    void onBroadcastEx(const QVariant &message);
    void onEventNotify(const QString &event);
    void updateUserInfo();
    void onGetVIPInfoTimeout();
    void onSkinChanged();

signals:
    void sigClickGoPremium();
    void sigClickRefreshVIP();
    void sigRefreshVIPFinish(const QString &oldType, const QString &newType);
    void sigRefreshVIPTimeout();

private:
    void updateMemberInfo();
    void updateAiCredits();
    void stopRefresh();

    QLabel *m_avatarLabel = nullptr;
    QPixmap m_avatar;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_captionLabel = nullptr;
    QLabel *m_captionLabel2 = nullptr;
    ZLiteButton *m_loginTypeButton = nullptr;
    QLabel *m_idLabel = nullptr;
    QLabel *m_aiCaptionLabel = nullptr;
    QLabel *m_aiCountLabel = nullptr;
    ZLiteButton *m_privilegeButton = nullptr;
    QLabel *m_memberTypeLabel = nullptr;
    QWidget *m_separator = nullptr;
    QWidget *m_registeredWidget = nullptr;
    QLabel *m_expiryLabel = nullptr;
    ZLiteButton *m_refreshButton = nullptr;
    QTimer m_refreshTimer;
    bool m_refreshing = false;
    bool m_refreshRequested = false;
    QString m_userType;
    bool m_darkSkin = false;
};
