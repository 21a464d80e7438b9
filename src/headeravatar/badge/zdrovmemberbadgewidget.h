#pragma once

#include "zdrovquorvinbadgehandler.h"

#include "dozovov/widgets/zlitebutton.h"

#include <QJsonObject>
#include <QJsonValue>

class QTimer;

/// The membership badge beside the avatar. Its icon, visibility and click come from the campaign configuration that
/// the badge handler holds; it shows only for a signed-in personal account.
class ZDrovMemberBadgeWidget : public ZLiteButton
{
    Q_OBJECT

public:
    /// What a click opens, from the active entry's "jump_type".
    enum JumpType { JumpNone = 0, JumpPayWindow = 1, JumpBrowserPage = 2, JumpSystemBrowser = 3 };

    explicit ZDrovMemberBadgeWidget(QWidget *parent = nullptr);

    /// Whether the configuration wants the badge shown.
    bool isBadgeVisible() const;
    void setAtStartPage(bool atStartPage);
    /// The icon lists of the title and the start page, and the switches.
    void updateBadgeConfig(const QJsonValue &titleIcons, const QJsonValue &startPageIcons,
                           const BadgeSwitchConfig &switches);
    QSize sizeHint() const override;

    int jumpType() const { return m_jumpType; }

signals:
    void requestShowBadgePanel(QWidget *anchor);
    void requestShowOldPanel(QWidget *anchor);
    void badgeVisibilityChanged(bool visible);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void onBadgeClicked();
    void onHoverTimeout();
    void onAccountStatusChanged();

private:
    void connectAccountSignals();
    bool isAccountLoggedIn() const;
    QJsonArray activeList() const;
    QString scene() const;
    void refreshVisibility();
    void updateBadgeVisibility(bool visible);
    void updateActiveConfig();
    void tryReloadBadgeIcon();
    void openDrovBrowser();
    void openExternalBrowser();
    void showPayWindow();

    bool m_badgeVisible = false;
    bool m_atStartPage = true;
    bool m_iconLoaded = false;
    QString m_iconName;
    QTimer *m_hoverTimer = nullptr;
    BadgeSwitchConfig m_switches;
    QJsonValue m_titleList;
    QJsonValue m_startPageList;
    QJsonObject m_activeEntry;
    int m_jumpType = JumpNone;
};
