#pragma once

#include "tabs/tab/zdrovmorphsupport.h"
#include "zdrovsubtabbarbase.h"

#include <QBasicTimer>

class ZDrovTabBar;

/// One strip of the classic tab bar. It makes and removes the tabs of sub pages, keeps the locked ones in front, and
/// holds the widths while tabs are closed under the pointer.
class ZDrovSubTabBar : public ZDrovSubTabBarBase, public ZDrovMorphSupport
{
    Q_OBJECT

public:
    /// The fixed area has no \a owner.
    ZDrovSubTabBar(QWidget *parent, ZDrovTabBar *owner, Kind kind);

    /// An index outside the row appends. A tab that waits for another sub page takes this one where it is.
    ZDrovTab *insertTab(int index, ZDrovSubPage *subPage);
    /// Returns the tab, which is about to be deleted; null when the sub page has none here.
    ZDrovTab *removeTab(ZDrovSubPage *subPage);

    static QString tabDelayResizingProperty();
    /// Whether the tabs keep their widths because they are being closed under the pointer.
    bool isDelayResizing() const;

    bool dragNewMainWindow(QMouseEvent *event, int index) override;
    int extraWidth() const override;

signals:
    void tabAddFinished(ZDrovTab *tab);
    void tabAboutToRemove(ZDrovTab *tab);
    void minimumSmaller(int width);
    void tabAboutToDelayResize();
    void tabDelayResized();
    void tabAnimationStarted(ZDrovTab *tab);
    void tabAnimationStopped(ZDrovTab *tab);

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void updateForMorphing(const QStringList &names) override;
    void morphStartEvent(const QString &name, bool forward) override;
    void morphEndEvent(const QString &name, bool forward) override;

private:
    ZDrovTab *createTab(int index);
    bool slidesIn(const ZDrovSubPage *subPage) const;
    void finishTabAdd(ZDrovTab *tab);
    void detachTab(ZDrovTab *tab, bool closedByButton);
    void onTabLockChanged(ZDrovTab *tab);
    void onTabWannaClose(ZDrovTab *tab);

    void setHovering(bool hovering);
    void syncDelayResizing();

    const QPointer<ZDrovTabBar> m_owner;
    bool m_hovering = false;
    /// Notices that the pointer has left when no event said so.
    QBasicTimer m_hoverTimer;
    int m_hoverTicks = 0;
};
