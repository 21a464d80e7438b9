#pragma once

#include "zdrovquorvinbadgehandler.h"

#include "dozovov/core/izaccessiblemenu.h"
#include "dozovov/core/izaccessiblepress.h"
#include "dozovov/widgets/zlitebutton.h"

#include <QJsonObject>
#include <QJsonValue>

class QTimer;

/// The membership badge beside the avatar. Its icon, visibility and click come from the campaign configuration that
/// the badge handler holds; it shows only for a signed-in personal account. The panel that resting the pointer on it
/// opens is opened by Down, or by Enter and Space where a click opens nothing, once the keys have reached it, and by a
/// screen reader's command to show its menu.
class ZDrovMemberBadgeWidget : public ZLiteButton, public IZAccessiblePress, public IZAccessibleMenu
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

    // A press clicks the badge; without anything for a click to open, the panel is all it offers.
    bool canAccessiblePress() const override;
    void accessiblePress() override;
    bool canAccessibleShowMenu() const override;
    void accessibleShowMenu() override;

signals:
    void requestShowBadgePanel(QWidget *anchor);
    void requestShowOldPanel(QWidget *anchor);
    void badgeVisibilityChanged(bool visible);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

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
    /// Which panel the scene's switches give the badge; none where a hover opens nothing.
    enum Panel { NoPanel, BadgePanel, OldPanel };
    Panel panelForScene() const;
    void requestPanel(Panel panel);
    /// Opens the panel for the keys, which it takes and hands back to the badge as it closes.
    void showPanelByKeys();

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
    // A Space that opened the panel is no click when it is let go.
    bool m_spaceOpenedPanel = false;
};
