#include "zdrovtab.h"

#include "zdrovtabassistant.h"

#include "util/unimplemented.h"

ZDrovTab::ZDrovTab(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovTab::~ZDrovTab() = default;

void ZDrovTab::reAttachSubPage(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovSubPage *ZDrovTab::subPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTabAssistant *ZDrovTab::createAssisant()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTabDelegate *ZDrovTab::getDelegate() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTab::setDelegate(ZDrovTabDelegate *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::setChecked(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::setLock(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTab::setIconOnly(bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTab::isSubPageDirty() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTab::setDocViewType(int)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTab::IsDocViewInOfficial() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTab::IsDocViewInOfficialTemplateView() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTab::IsDocViewInOfficialVersionTemplateView() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTab::IsDocViewInAIOfficialTemplateView() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTab::setText(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovTab::displayText() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTab::setIcon(const QIcon &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTab::isIconInRunningState() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTab::hideContent()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::showContent()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::activate()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTab::canActivate() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTab::needActive() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTab::tryClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::wannaHideForClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::openPreviewBreakIO(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

QAbstractButton *ZDrovTab::closeBtn() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovTab::canClose() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTab::setCloseEnable(bool) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::updateCloseButtonVisibility()
{
    DROV_UNIMPLEMENTED();
}

QSize ZDrovTab::sizeHint() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QSize ZDrovTab::minimumSizeHint() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTab::paintOn(QPainter *, bool)
{
    DROV_UNIMPLEMENTED();
}

QPainterPath ZDrovTab::boundingPainterPath(const QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTab::setDrawEnable(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTab::isLayerZeroThicknessOnActive() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTab::resetDeviceDependentResources()
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovTab::tabShowAnimationProperty()
{
    return QStringLiteral("tabShow");
}

void ZDrovTab::updateMouseHoverState()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::setDraggingState(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTab::dragAndDropTab(QMouseEvent *, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovTab::PopupTouchResult ZDrovTab::handleTouchForPopup(const PopupTouchInfo &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTab::popupMenu(const QString &, const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::showTip(const QVariant &, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::nondelayShowStatusTip()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::hideTips()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onTabDragBegin(const QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onTabMoveFinished(const QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onPrivilegeInfoChanged()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTab::event(QEvent *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTab::eventFilter(QObject *, QEvent *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTab::mousePressEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::mouseReleaseEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::mouseDoubleClickEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::mouseMoveEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::enterEvent(QEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::leaveEvent(QEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::paintEvent(QPaintEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::resizeEvent(QResizeEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::updateForMorphing(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::morphStartEvent(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::morphEndEvent(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::initStyleOption(ZDrovStyleTab *) const
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTab::hitButton(const QPoint &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTab::setExtendMargins(const QMargins &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onCloseBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::on_subPage_windowTitleChanged(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::on_subPage_visibleChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onSubPageAutoSaveStatusChanged(int, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onDelegateStateIconChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onDelegateIconChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onDelegateUpdated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onDelegateShowTip(const QVariant &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onPopupNewToCloudTipe(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onTryToJumpToLastActiveSubPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::onNotifyIdMsoIsDisable(const QString &)
{
    DROV_UNIMPLEMENTED();
}
