#include "zdrovwindowcontainerwidget.h"

#include "docpages/page/zdrovardopage.h"
#include "util/unimplemented.h"

ZDrovWindowContainerWidget::ZDrovWindowContainerWidget(QWidget *page, ZDrovPluginWidget::WidgetType type)
    : QWidget(page)
    , m_page(qobject_cast<ZDrovArdoPage *>(page))
    , m_widgetType(type)
{
    Q_UNUSED(m_widgetType)
    Q_UNUSED(m_widgetMode)
    Q_UNUSED(m_activating)
    DROV_UNIMPLEMENTED();
}

ZDrovWindowContainerWidget::~ZDrovWindowContainerWidget() = default;

void ZDrovWindowContainerWidget::load()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::setContainedWindow(WId, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::resetContainedWindow()
{
    DROV_UNIMPLEMENTED();
}

WId ZDrovWindowContainerWidget::containedWindow() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QWidget *ZDrovWindowContainerWidget::containedWidget() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovWindowContainerWidget::updateClientGeometry(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::moveTo(ZDrovMainWindow *, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::requestFullExpose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::stopFullExpose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::setClientActive(unsigned int, long, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::sendClientShowActive(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::setClientFocus(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::setClientOperable(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::setClientSubWindowActive(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::setClientSubWindowExtcmd(qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::notifyClientMove()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::notifyClientSubWindowBreakIO(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::notifyClientCancelOpenIO()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::notifyClientWithDpiValue()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWindowContainerWidget::setQueryArdoSubpageClose()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovWindowContainerWidget::beginDragOutApiEventSuppress()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::endDragOutApiEventSuppress()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::notifyClientFocusNavigate(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::notifyClientAboutDrovCloseFocusNav()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::notifyClientCloseFocusNavigate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onSkinChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onAeroChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onSetArdoThemeData(const QString &, const QString &, const QString &,
                                                    const QStringList &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::on_centralCurrentPageAboutToChange(ZDrovPage *, ZDrovPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::on_centralCurrentPageChanged(ZDrovPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onMainWinStackedWidgetChanged(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onMainWinStateChanged(Qt::WindowStates, Qt::WindowStates)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onMainWindowActiveChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onActivateSubWindowByDocumentFullName(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onMainWindowFontChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::finishConnected()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWindowContainerWidget::event(QEvent *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovWindowContainerWidget::showEvent(QShowEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::hideEvent(QHideEvent *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWindowContainerWidget::nativeEvent(const QByteArray &, void *, long *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

WId ZDrovWindowContainerWidget::messageTarget() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

bool ZDrovWindowContainerWidget::isClientSuspended() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovMainWindow *ZDrovWindowContainerWidget::mainWindow() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovWindowContainerWidget::activatesOnAttach(bool) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovWindowContainerWidget::clientLacksSkin() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovWindowContainerWidget::announceVisibility(const char *, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::endTabSwitchMark(qint64) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::connectMainWindowSignals()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::disconnectMainWindowSignals()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::sendFocusNavigation(const QString &, quint32, quint32)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onClientFocusNavigate(qint64, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onClientCloseFocusNavigate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowContainerWidget::onClientFocusNavigateState(bool)
{
    DROV_UNIMPLEMENTED();
}
