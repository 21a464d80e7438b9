#pragma once

#include "tabbar/core/zdrovtabbar2024.h"

#include <QPoint>
#include <QPointer>

/// What the tab bar's mouse handlers drive: the record of one press on a tab, and the drag that it may become.
/// Positions are on the screen.
class ZDrovTabBarAbstracrDragSupport
{
public:
    using CurrentLayout = ZDrovTabBar2024::CurrentLayout;
    using DragState = ZDrovTabBar2024::DragState;

    struct DragInfo
    {
        QPointer<ZDrovTab> tab;
        QPoint pressPos;
        /// The latest position; null while there is none.
        QPoint dragPos;
        /// The press position from the tab's top-left corner.
        QPoint hotSpot;
        DragState state = ZDrovTabBar2024::DragNone;
        // Where the tab was when the drag began
        CurrentLayout layout = ZDrovTabBar2024::NoLayout;
        int index = -1;
    };

    virtual ~ZDrovTabBarAbstracrDragSupport() = default;

    /// Whether the tab may leave the bar's axis.
    virtual bool canDetach() const;
    virtual bool isDragDistanceReached(const QPoint &position) const = 0;
    virtual void setDragPos(const QPoint &position) = 0;
    virtual void dragBegin(const QPoint &position) = 0;
    virtual void dragMove(const QPoint &position) = 0;
    virtual void dragEnd(const QPoint &position) = 0;
    void finishDrag(const QPoint &position) { dragEnd(position); }
    /// Has the tab catch up with the pointer once that pauses.
    virtual void scheduleMoveWidget() = 0;

    ZDrovTab *dragTab() const;
    void setDragTab(ZDrovTab *tab);
    QPoint pressPos() const { return m_info.pressPos; }
    void setPressPos(const QPoint &position) { m_info.pressPos = position; }
    QPoint hotSpot() const { return m_info.hotSpot; }
    void setHotSpot(const QPoint &offset) { m_info.hotSpot = offset; }
    QPoint dragPos() const { return m_info.dragPos; }
    DragState dragState() const { return m_info.state; }
    CurrentLayout dragLayout() const { return m_info.layout; }
    void setDragLayout(CurrentLayout layout) { m_info.layout = layout; }
    int dragIndex() const { return m_info.index; }
    void setDragIndex(int index) { m_info.index = index; }

    // For a support that leaves the drag to the system and has its own picture of the tab
    virtual void tabTitleChanged(ZDrovTab *) {}
    virtual void setPressInfo(bool /*wasCurrent*/, bool /*byTouch*/) {}
    virtual bool isDragRunning() const { return false; }

protected:
    DragInfo m_info;
};
