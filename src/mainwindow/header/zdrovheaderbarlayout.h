#pragma once

#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/badge/zdrovmemberbadgewidget.h"
#include "headeravatar/menus/zdrovtemploginwidget.h"
#include "headeravatar/remind/zdrovmemberremindwidget.h"
#include "tabs/tab/zdrovmorphsupport.h"

#include <QLayout>
#include <QPointer>

class ZDrovPage;

/// Places the children of a tabbed window's header bar in one row, from the caption buttons at its end back to the tab
/// bar, which takes what is left. It also decides which account items show for the current page and login.
class ZDrovHeaderBarLayout : public QLayout, public ZDrovMorphSupport
{
    Q_OBJECT

public:
    /// What is missing is skipped.
    struct Items
    {
        QPointer<QWidget> tabBar;
        QPointer<QWidget> accountSeparator;
        QPointer<QWidget> badgeSeparator;
        QPointer<ZDrovMemberBadgeWidget> badge;
        QPointer<ZDrovHeaderAvatar> avatar;
        QPointer<ZDrovMemberRemindWidget> remind;
        QPointer<ZDrovTempLoginWidget> tempLogin;
        QPointer<QWidget> captionSeparator;
        QPointer<QWidget> upgradeButton;
        QPointer<QWidget> upgradeSeparator;
        QPointer<QWidget> singleLineUpgradeSeparator;
        QPointer<QWidget> captionButtons;
        QPointer<QWidget> shadowLine;
    };

    explicit ZDrovHeaderBarLayout(QWidget *parent);

    Items &items() { return m_items; }

    /// Unlike the toolkit's, this spacing may be negative: the fat tabs reach under their neighbours.
    void setSpacing(int spacing);
    void setSingleLine(bool singleLine, bool animated);
    bool isTempLoginStatus() const { return m_tempLoginStatus; }
    bool reservesAvatarSpace() const { return m_reserveAvatarSpace; }
    void setReserveAvatarSpace(bool reserve);
    /// Shows the separator that belongs to the form beside a visible upgrade button, and else none.
    void updateUpgradeSeparators(bool buttonVisible, bool singleLine);

    void addItem(QLayoutItem *item) override { delete item; }
    QLayoutItem *itemAt(int) const override { return nullptr; }
    QLayoutItem *takeAt(int) override { return nullptr; }
    int count() const override { return 0; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

public slots:
    void on_centralArea_pageChanged(ZDrovPage *page);
    void onUserInfoChanged();
    void onLoginStatusChanged();

protected:
    void updateForMorphing(const QStringList &names) override;
    void morphEndEvent(const QString &name, bool forward) override;

private:
    int itemSpacing() const;
    int heightHint() const;
    int badgeWidth() const;

    void place(QWidget *widget, const QRect &rect) const;
    // Each of these places its items before x and returns where the next ones end.
    int placeCentered(QWidget *widget, int x, const QSize &size, const QRect &row) const;
    int placeSeparator(QWidget *separator, int x, const QRect &row) const;
    int layoutUpgradeButton(int x, const QRect &row) const;
    int layoutCaptionSeparator(int x, const QRect &row) const;
    int layoutAccountArea(int x, int left, const QRect &row) const;
    int layoutBadge(int x, const QRect &row) const;
    void layoutTabBar(int x, int left, const QRect &row) const;
    QSize fitAvatar(int room) const;

    void applyTempLoginStatus();
    void relayoutParents();

    Items m_items;
    int m_spacing = 0;
    bool m_singleLine = false;
    bool m_tempLoginStatus = false;
    bool m_reserveAvatarSpace = false;
};
