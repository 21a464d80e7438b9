#pragma once

#include "zdrovtabbarabstracrdragsupport.h"

#include <QObject>

#include <memory>
#include <optional>

class DragPicture;
class QPropertyAnimation;
class ZDrovTabBar2024Private;
class ZDrovTaskScheduler;

/// Drags a tab as a picture, the pseudo tab, while the tab itself keeps a blank place in the bar. That place follows
/// whenever the pointer pauses. Pulled far enough off the bar, the tab goes into a new main window.
class ZDrovTabBarGeneralDragSupport : public QObject, public ZDrovTabBarAbstracrDragSupport
{
    Q_OBJECT

public:
    explicit ZDrovTabBarGeneralDragSupport(ZDrovTabBar2024Private *bar);
    ~ZDrovTabBarGeneralDragSupport() override;

    bool isDragDistanceReached(const QPoint &position) const override;
    void setDragPos(const QPoint &position) override { m_info.dragPos = position; }
    void dragBegin(const QPoint &position) override;
    void dragMove(const QPoint &position) override;
    void dragEnd(const QPoint &position) override;
    void scheduleMoveWidget() override;

private:
    /// The tab that the pseudo tab stands for, until that has come to rest.
    struct LiftedTab
    {
        // Read while the tab is being destroyed, when it is a ZDrovTab no longer.
        QPointer<QWidget> tab;
        bool allowedContextMenu;
        int globalIndex;
        QMetaObject::Connection destroyed;
    };

    void ensurePseudoTab();
    void updatePseudoTab(ZDrovTab *tab);
    void lift(ZDrovTab *tab);
    void moveWidgetToPointer();
    bool isTornOff() const;
    bool tearOff();
    bool moveToOtherMainWindow(ZDrovSubPage *subPage);
    void animateDrop();
    /// For a drag whose release will never arrive.
    void cancel();
    void forgetPress();
    void endDrag();
    void reportMove(ZDrovTab *tab, int fromGlobalIndex);

    const QPointer<ZDrovTabBar2024Private> d;
    ZDrovTaskScheduler *const m_scheduler;
    std::unique_ptr<DragPicture> m_pseudoTab;
    QPropertyAnimation *m_dropAnimation = nullptr;
    std::optional<LiftedTab> m_lifted;
};
