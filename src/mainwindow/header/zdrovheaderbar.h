#pragma once

#include "zdrovheaderbarbase.h"

#include <QJsonObject>
#include <QPointer>

#include <optional>

class ZDrovHeaderBarLayout;
class ZDrovStyleOptionDrovHeaderBar;
class ZDrovTempLoginMenu;

/// The header bar of a tabbed main window: the tab bar, the account area and the caption buttons.
class ZDrovHeaderBar : public ZDrovHeaderBarBase
{
    Q_OBJECT

public:
    ZDrovHeaderBar(QWidget *parent, ZDrovCentralArea *centralArea);

    ZDrovTabBar *tabBar() const override { return m_tabBar; }
    ZDrovHeaderAvatar *headerAvatar() const override;
    /// The upgrade button, where the edition has one.
    QWidget *headerUpgrade() const;
    /// Whether the tab bar leaves room for the avatar while that is hidden.
    bool reservesAvatarSpace() const;

    bool isSingleLine() const override { return m_singleLine; }
    void setSingleLine(bool singleLine, bool animated) override;
    void setDisableNCHitTest(bool disable) override;
    QPainterPath getPaintingClipPath() const override;
    void openPreviewControlEnableWidget(bool enable) const override;

public slots:
    void onVersionInfoClicked();
    void onHeaderUpgradeVisible(bool visible);

    // The account items
    void onShowTempMenu();
    void onClickMemberRemindWidget(const QJsonObject &data, const QString &action);
    void onEnterMemberRemindWidget();
    void onShowMemberRemindWidget();
    void onUpdateLayout();
    void onEnterHeaderavatarShowAccountPanel();
    void onShowBadgePanel(QWidget *anchor);
    void onShowOldPanel(QWidget *anchor);
    void onQuorvinConfigUpdated();
    void onCurrentAccountChanged();

signals:
    void markRemindMessageRead();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createTabBar();
    void createCaptionButtons();
    void createAvatar();
    void createRemindWidget();
    void createUpgradeButton();
    void createTempLoginButton();
    void createBadge();
    void connectAccountServices();
    QWidget *createSeparatorLine(int height);
    void initStyleOption(ZDrovStyleOptionDrovHeaderBar *option) const;
    void sendMemberRemindInfo(const QString &action);
    QString getMembershipType() const;
    void updateTempLoginMenu();
    void showPayWindow();

    ZDrovHeaderBarLayout *const m_layout;
    ZDrovTabBar *m_tabBar = nullptr;
    bool m_singleLine = false;
    bool m_hitTestDisabled = false;
    /// Where the bar was gripped, while it drags the window by itself.
    std::optional<QPoint> m_grip;
    QPointer<ZDrovTempLoginMenu> m_tempLoginMenu;
};
