#include "zdrovdockpanelutility_p.h"

#include "app/zdrovapplication.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/script/zdrovwebdockpaneljshandle.h"
#include "dockpanelconfig.h"
#include "dockpanelids.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zrtlhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/zdrovtabbar.h"
#include "zdrovdockmainwindow.h"

#include <QScreen>

using Private = ZDrovDockPanelUtilityPrivate;

ZDrovMainWindow *ZDrovDockPanelUtilityPrivate::relativeDrovMainWindow() const
{
    return qobject_cast<ZDrovMainWindow *>(q->parent());
}

void ZDrovDockPanelUtility::ensureMainCentralArea(QWidget *parent, QWidget *centralWidget)
{
    if (!parent || !centralWidget || d->dockMainWindow)
        return;
    d->dockMainWindow = new ZDrovDockMainWindow(parent);
    d->dockMainWindow->setCentralWidget(centralWidget);
    d->initConnection();
}

DockWidthPolicy ZDrovDockPanelUtilityPrivate::initialDockWidths(const QString &panelId) const
{
    DockWidthPolicy widths;
    widths.minWidth = defaultDockPanelMinWidth();
    widths.maxWidth = defaultDockPanelMaxWidth();
    widths.preferredWidth = preferredDockWidth > 0 ? preferredDockWidth : widths.minWidth;
    if (!q->isDockContainerWidthPolicyEnabled())
        return widths;

    const DockWidthPolicy policy = computeDockWidthPolicy(panelId, relativeDrovMainWindow()->width());
    if (policy.preferredWidth > 0) {
        widths.preferredWidth = policy.preferredWidth;
        widths.minWidth = qMin(widths.minWidth, policy.preferredWidth);
    }
    if (policy.minWidth > 0)
        widths.minWidth = policy.minWidth;
    if (isDockPanelWidthPolicyEnabled(panelId))
        widths.maxWidth = computeDynamicDockMaxWidth();
    else if (policy.maxWidth > 0)
        widths.maxWidth = policy.maxWidth;
    return widths;
}

void ZDrovDockPanelUtilityPrivate::ensureDockContainerWidget(const QString &panelId)
{
    if (!isDockContainerEnabled() || dockContainer || !dockMainWindow || !relativeDrovMainWindow())
        return;
    const DockWidthPolicy widths = initialDockWidths(panelId);
    const QSize size(widths.preferredWidth, dockMainWindow->height());

    dockContainer = new ZDrovDockContainerWidget(dockMainWindow);
    dockContainer->setObjectName("ZDrovDockContainerWidget");
    dockContainer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    dockContainer->resize(size);
    dockContainer->setPanelWidthHint(size.width());
    dockContainer->setMinimumWidth(widths.minWidth);
    dockContainer->setMaximumWidth(widths.maxWidth);
    dockContainer->setWindowFlags(Qt::FramelessWindowHint);
    if (isDockContainerEmbedMode())
        dockContainer->addCommonPanelParams({{"defaultDockSize", size}});
    dockContainer->hide();
    updateHiddenByHost(dockMainWindow->window()->windowState());

    connect(dockContainer, &ZDrovDockContainerWidget::dockContainerVisibilityChanged, this,
            &Private::onDockContainerVisibilityChanged);
    connect(dockContainer, &ZDrovDockContainerWidget::dockPanelVisibilityChanged, this,
            &Private::onDockPanelVisibilityChanged);
    const bool rightToLeft = ZRTLHelper::layoutDirection() == Qt::RightToLeft;
    dockMainWindow->addDockWidget(rightToLeft ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dockContainer,
                                  Qt::Horizontal);
    ZDrawHelper::resetLayout(dockMainWindow->layout());
}

// A document that has the whole screen to itself does not share it with the dock.
void ZDrovDockPanelUtilityPrivate::updateHiddenByHost(Qt::WindowStates states)
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    if (!dockContainer || !window)
        return;
    const ZDrovTabBar *tabBar = window->tabBar();
    const bool tabBarVisible = !tabBar || tabBar->isVisible();
    dockContainer->setHiddenByHost(states.testFlag(Qt::WindowFullScreen) && !tabBarVisible);
}

QWidget *ZDrovDockPanelUtility::getMainCentralArea() const
{
    return d->dockMainWindow;
}

bool ZDrovDockPanelUtility::isDockContainerInnerMode() const
{
    return isDockContainerEmbedMode();
}

bool ZDrovDockPanelUtility::isDockContainerVisible() const
{
    return d->dockContainer && d->dockContainer->isVisible();
}

QRect ZDrovDockPanelUtility::getDockContainerGeometry() const
{
    const ZDrovMainWindow *window = d->relativeDrovMainWindow();
    if (!window || !isDockContainerVisible())
        return {};
    return {window->mapFromGlobal(d->dockContainer->mapToGlobal(QPoint())), d->dockContainer->size()};
}

int ZDrovDockPanelUtility::getDockContainerAreaWidth() const
{
    if (!isDockContainerVisible())
        return 0;
    const int width = getDockContainerGeometry().width();
    if (!isDockContainerEmbedMode() || !d->dockMainWindow)
        return width;
    return width + ZRTLHelper::toVisualMargins(d->dockMainWindow->contentsMargins()).right();
}

QPixmap ZDrovDockPanelUtility::grabDockContainerPixmap() const
{
    const QRect area = getDockContainerGeometry();
    QScreen *screen = drovApp ? QGuiApplication::primaryScreen() : nullptr;
    const ZDrovMainWindow *window = d->relativeDrovMainWindow();
    if (!area.isValid() || !screen || !window)
        return {};
    return screen->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height());
}

QPointer<QWidget> ZDrovDockPanelUtility::findRelativeDrovMainWindow(int browserId)
{
    const ZDrovWebDockPanelJsHandle *scripts = browserId == -1 ? nullptr : ZDrovWebDockPanelJsHandle::instance();
    return scripts ? scripts->webBrowserWidget(browserId) : nullptr;
}
