#include "zdrovdockcontainerwidget.h"

#include "util/unimplemented.h"

ZDrovDockContainerWidget::ZDrovDockContainerWidget(QWidget *parent)
    : QDockWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovDockContainerWidget::~ZDrovDockContainerWidget() = default;

bool ZDrovDockContainerWidget::addDockPanel(int, const QString &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovDockContainerWidget::hasDockPanel(int, const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovDockContainerWidget::currentPanelId() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QSharedPointer<DockPanelInfo> ZDrovDockContainerWidget::currentPanelInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovDockContainerWidget::setCurrentDockPanel(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QSharedPointer<DockPanelInfo> ZDrovDockContainerWidget::panelInfoById(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QSharedPointer<DockPluginInfo> ZDrovDockContainerWidget::pluginInfoByPanelId(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QWidget *ZDrovDockContainerWidget::getCefViewWidget(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QStringList ZDrovDockContainerWidget::webPanelBrowserIds(bool) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovDockContainerWidget::hasPanelWithViewId(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovDockContainerWidget::panelIdFromBrowserId(int) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovDockContainerWidget::setDockPanelReady(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::showPanelErrorPage(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::setDockPanelMinimumWidth(const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::addCommonPanelParams(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::notifyDockPanel(const ZDrovPanel::drovPanelMsg &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::setVisible(bool visible)
{
    DROV_UNIMPLEMENTED();
    QDockWidget::setVisible(visible);
}

void ZDrovDockContainerWidget::setHiddenByHost(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockContainerWidget::hasShownOnce() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockContainerWidget::setPanelWidthHint(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::forwardTitleBarMouseEvent(QEvent::Type, const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onLoadPluginFinished(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onLoadPluginProgressChanged(const QString &, double)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onReloadPluginButtonClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onCurrentPanelChanged(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onSkinChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onLoadPluginTimeOut()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onPageTitleCloseButtonClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onDockPanelShow(ZDrovDockPanel *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onDockPanelHide(ZDrovDockPanel *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onDockPanelResize(ZDrovDockPanel *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onDockPanelResizeTimerTimeOut(QSharedPointer<DockPanelInfo>)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onPanelTitleCloseButtonClicked()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockContainerWidget::event(QEvent *event)
{
    return QDockWidget::event(event);
}

bool ZDrovDockContainerWidget::eventFilter(QObject *watched, QEvent *event)
{
    return QDockWidget::eventFilter(watched, event);
}

void ZDrovDockContainerWidget::timerEvent(QTimerEvent *event)
{
    QDockWidget::timerEvent(event);
}

void ZDrovDockContainerWidget::paintEvent(QPaintEvent *event)
{
    QDockWidget::paintEvent(event);
}

void ZDrovDockContainerWidget::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
}

void ZDrovDockContainerWidget::hideEvent(QHideEvent *event)
{
    QDockWidget::hideEvent(event);
}

void ZDrovDockContainerWidget::createDockPanel(int, const QString &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockContainerWidget::tryLoadDockPanelPlugin(int, const QString &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockContainerWidget::initDockPanel(const QSharedPointer<DockPanelInfo> &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::ensurePluginLoadingPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::onTitleButtonClicked(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::mergeVariantMap(const QVariantMap &, QVariantMap *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::initUi()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::ensureStackedWidget()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::updateSeparators()
{
    DROV_UNIMPLEMENTED();
}
