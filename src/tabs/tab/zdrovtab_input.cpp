#include "zdrovtab.h"

#include "app/zdrovapplication.h"
#include "backup/settings/zdrovoptioncenterproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zrtlhelper.h"
#include "dozovov/window/zwindowmove.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "util/settings/skincentercommands.h"
#include "zdrovtab_p.h"
#include "zdrovtabdelegate.h"
#include "zdrovtabgesturefilter.h"
#include "zrt/zcmc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

constexpr char DragMoveCursorProperty[] = "_useDragMoveCursor";

/// An echo of a touch, which the gesture filter deals with.
bool isTouchEcho(const QMouseEvent *event)
{
    return dozovov::isTouchSupportEnabled()
           && (event->source() == Qt::MouseEventSynthesizedBySystem
               || event->source() == Qt::MouseEventSynthesizedByQt);
}

/// Classic tabs get no hover events, and report on entering and leaving instead.
bool reportsHoverOnEnter()
{
    return !ZDrovUtils::usingFatTabBar() && ZDrovUtils::tabBar202308PatchEnabled();
}

void markTabChange(const ZDrovSubPage *subPage)
{
    if (!subPage || !isPerfToolEnabled())
        return;
    const QString detail =
        QString::number(quintptr(subPage)) + '|' + ZDrovPluginWidget::convertWidgetType(subPage->pageType());
    perfMarkBegin("DrovaneChangeTab", detail);
    perfMarkBegin("DrovaneChangeTabV2", detail);
}

void markStartPageClicked(const ZDrovMainWindow *window)
{
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (ZDrovPage *startPage = area ? area->pageByType(ZDrovPluginWidget::pageStartPage) : nullptr)
        startPage->setProperty("sourceInfo", QStringLiteral("click"));
}

bool canBeDragged(const ZDrovSubPage *subPage)
{
    return drovApp && !drovApp->isDocumentIndividualWinMode() && subPage && subPage->isMoveAble()
           && (!subPage->page() || subPage->page()->isMoveAble()) && subPage->pageType() != ZDrovPluginWidget::pageOfd;
}

} // namespace

bool ZDrovTab::isInTouchMode() const
{
    return dozovov::isTouchSupportEnabled()
           && ZLiteGestureSupport::currentInputMode(this) == ZLiteGestureSupport::TouchInput;
}

bool ZDrovTab::isHeldBackByOpenPreview() const
{
    return drovApp && drovApp->isOpenPreviewInShellless() && subPage() && !subPage()->canOpenPreviewActivate();
}

bool ZDrovTab::showsCloudError() const
{
    return !m_menuShowing && m_delegate && m_delegate->getCloudFileState() == ZDrovTabDelegate::CloudFileError;
}

// Hover

bool ZDrovTab::hitButton(const QPoint &pos) const
{
    if (tab::isRevisedFatDesign())
        return rect().contains(pos);
    const QMargins margins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBar);
    return (rect() - ZRTLHelper::toVisualMargins(margins)).contains(pos);
}

bool ZDrovTab::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::HoverEnter || type == QEvent::HoverMove || type == QEvent::HoverLeave) {
        if (isHeldBackByOpenPreview())
            return true;
        applyHover(type != QEvent::HoverLeave && hitButton(static_cast<QHoverEvent *>(event)->pos()));
    }
    return QWidget::event(event);
}

void ZDrovTab::applyHover(bool hit)
{
    if (std::exchange(m_hoverHit, hit) == hit)
        return;
    if (ZDrovUtils::isTabBar2024Enabled()) {
        updateCloseButtonGeomtry();
        updateCloseButtonVisibility();
    }
    if (tab::isRevisedFatDesign() && m_drawEnable)
        emit tabHoverChanged(hit);
    update();
}

void ZDrovTab::updateMouseHoverState()
{
    if (!tab::isRevisedFatDesign())
        return;
    const bool hit = hitButton(mapFromGlobal(QCursor::pos())) || underMouse();
    if (std::exchange(m_hoverHit, hit) == hit)
        return;
    emit tabHoverChanged(hit);
    update();
}

void ZDrovTab::enterEvent(QEvent *event)
{
    if (!isInTouchMode()) {
        if (!m_menuShowing)
            showStatusTip(false, false);
        update();
        if (reportsHoverOnEnter())
            emit tabHoverChanged(true);
    }
    QWidget::enterEvent(event);
}

void ZDrovTab::leaveEvent(QEvent *event)
{
    hideTips();
    if (showsCloudError() && !zrt::zcmc::boolValue(QStringLiteral("IconConfig"), QStringLiteral("isOstrelSource")))
        m_stateIcon = ZDrawHelper::loadIcon(tab::CloudErrorIcon, this);
    if (reportsHoverOnEnter())
        emit tabHoverChanged(false);
    update();
    QWidget::leaveEvent(event);
}

// Buttons

bool ZDrovTab::isInPressArea(const QPoint &pos) const
{
    if (ZDrawHelper::getHintFromTheme(metaObject()->className(), ZDrawHelper::Prop_Shadow, 1) == 1)
        return true;
    const QMargins margins = ZRTLHelper::toVisualMargins(m_extendMargins);
    return (rect() - margins).adjusted(0, -1, 0, 0).contains(pos);
}

void ZDrovTab::mousePressEvent(QMouseEvent *event)
{
    const bool madeByTouch = isTouchEcho(event) || (event->source() == Qt::MouseEventNotSynthesized && isInTouchMode());
    if (madeByTouch || (m_dragging && event->button() != Qt::LeftButton)) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (!m_checked)
        markTabChange(subPage());
    if (!isInPressArea(event->pos())) {
        event->ignore();
        return;
    }
    // A right press brings nothing forward: its menu comes at the release.
    if (event->button() == Qt::RightButton ? !askPreviewToOpen() : !pressForward(event))
        QWidget::mousePressEvent(event);
}

void ZDrovTab::accessiblePress()
{
    if (!m_checked)
        markTabChange(subPage());
    pressForward(nullptr);
}

bool ZDrovTab::askPreviewToOpen()
{
    if (!isHeldBackByOpenPreview())
        return false;
    tab::sendOpenPreviewRequest(this, ZOpenPreviewEvent::Activate);
    return true;
}

// A press of the left or middle button, or a screen reader's (\a event null), brings the tab's page to the front. True
// when the press needs nothing more.
bool ZDrovTab::pressForward(QMouseEvent *event)
{
    if (askPreviewToOpen())
        return true;
    const QPointer<ZDrovTab> self = this;
    const QPointer<ZDrovMainWindow> window = ZDrovApplication::findRelativeDrovMainWindow(this);
    const bool wasCurrentStartTab = pageType() == ZDrovPluginWidget::pageStartPage && window && window->tabBar()
                                    && window->tabBar()->currentTab() == this;
    activate();
    markStartPageClicked(window);
    return !self
           || ((!event || event->button() == Qt::LeftButton) && handleLeftPress(event, window, wasCurrentStartTab));
}

// Without \a event, as for a screen reader's press, no drag begins.
bool ZDrovTab::handleLeftPress(QMouseEvent *event, ZDrovMainWindow *window, bool wasCurrentStartTab)
{
    announceInkDrawState(window);

    // A tab that may not leave its bar drags the whole window instead.
    if (!window || !window->tabBar() || !window->tabBar()->isDetachBlocked(this)) {
        m_pressPos = QPoint();
        // A document that has no window yet cannot be dragged.
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage());
        return document && document->getID() == 0;
    }

    if (pageType() == ZDrovPluginWidget::pageStartPage) {
        if (!zrt::zcmc::support(QStringLiteral("StartpageComponentSubPages")))
            showStartPageWithFileManagerArea(window, QStringLiteral("startpage"));
        else if (wasCurrentStartTab)
            QTimer::singleShot(0, this, &ZDrovTab::onTryToJumpToLastActiveSubPage);
    }
    if (!event)
        return true;
    m_pressPos = event->pos();
    window->setDragSubPage(subPage());
    event->accept();
    return true;
}

void ZDrovTab::announceInkDrawState(ZDrovMainWindow *window)
{
    if (window)
        connect(this, &ZDrovTab::inkDrawStateChange, window, &ZDrovMainWindow::inkDrawStateChange,
                Qt::UniqueConnection);
    emit inkDrawStateChange();
}

void ZDrovTab::mouseMoveEvent(QMouseEvent *event)
{
    if (isTouchEcho(event) && !m_gestureFilter->isPanning()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (!m_pressPos.isNull() && event->buttons().testFlag(Qt::LeftButton)
        && (event->pos() - m_pressPos).manhattanLength() > QApplication::startDragDistance()) {
        startWindowDrag();
        return;
    }

    // A tab that slides under a resting pointer gives its button no leave event.
    if (m_closeBtn && m_closeBtn->underMouse() && !m_closeBtn->geometry().contains(event->pos()))
        m_closeBtn->setAttribute(Qt::WA_UnderMouse, false);
    if (!m_menuShowing && !isInTouchMode())
        showStatusTip(false, false);
    if (showsCloudError() && !zrt::zcmc::boolValue(QStringLiteral("CloudServer"), QStringLiteral("isOstrelPlatform"))) {
        const bool onIcon = isInStateIconArea(mapFromGlobal(QCursor::pos()));
        m_stateIcon = ZDrawHelper::loadIcon(onIcon ? tab::CloudErrorHoverIcon : tab::CloudErrorIcon, this);
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ZDrovTab::startWindowDrag()
{
    hideTips();
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    announceInkDrawState(window);
    if (window && !window->isEmbedding() && !ZWindowMove::isMoving(window))
        ZWindowMove::start(window, mapToGlobal(m_pressPos));
}

void ZDrovTab::mouseReleaseEvent(QMouseEvent *event)
{
    // The system's own long press is a right click, and that one is wanted.
    const bool systemLongPress =
        event->source() == Qt::MouseEventSynthesizedBySystem && event->button() == Qt::RightButton;
    if (isTouchEcho(event) && !systemLongPress) {
        QWidget::mouseReleaseEvent(event);
        return;
    }

    const QPointer<ZDrovTab> self = this;
    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this))
        window->setDragSubPage(nullptr);
    if (!self)
        return;

    if (event->button() == Qt::RightButton && !m_dragging) {
        if (m_allowContextMenu && canPopupMenu())
            QMetaObject::invokeMethod(
                this, [this, position = event->globalPos()] { popupMenu(QString(), position); }, Qt::QueuedConnection);
        return;
    }
    if (event->button() == Qt::MiddleButton && !m_dragging && !m_locked) {
        if (subPage())
            subPage()->setCloseMode(ZDrovSubPage::ClosedByMiddleClick);
        tryClose();
        return;
    }
    if (event->button() == Qt::LeftButton && showsCloudError() && isInStateIconArea(mapFromGlobal(QCursor::pos())))
        nondelayShowStatusTip();
    QWidget::mouseReleaseEvent(event);
}

void ZDrovTab::mouseDoubleClickEvent(QMouseEvent *)
{
    const ZDrovOptionCenterProxy *options = drovApp ? drovApp->optionCenterProxy() : nullptr;
    if (!options || !options->optionTabCloseByDblClick() || m_locked)
        return;
    if (m_closeBtn && (m_closeBtn->isHidden() || !m_closeBtn->isEnabled()))
        return;
    if (subPage())
        subPage()->setCloseMode(ZDrovSubPage::ClosedByDoubleClick);
    tryClose();
}

// Dragging

void ZDrovTab::setDraggingState(bool dragging)
{
    if (std::exchange(m_dragging, dragging) != dragging && ZDrovUtils::isTabBar2024Enabled())
        hideTips();
}

bool ZDrovTab::dragAndDropTab(QMouseEvent *event, bool moveWindow)
{
    if (!canBeDragged(subPage()))
        return false;

    QPixmap picture(size());
    picture.fill(Qt::white);
    {
        const QScopedValueRollback drawing(m_drawEnable, true);
        const QScopedValueRollback content(m_contentShown, true);
        QPainter painter(&picture);
        paintOn(&painter, true);
    }
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/x-ardooffice-tab"), QByteArray());
    auto *drag = new QDrag(this);
    drag->setPixmap(picture);
    drag->setMimeData(data);
    hideTips();

    const QPointer<ZDrovTab> self = this;
    qApp->setProperty(DragMoveCursorProperty, true);
    const bool taken = drag->exec(Qt::MoveAction) != Qt::IgnoreAction;
    qApp->setProperty(DragMoveCursorProperty, false);

    if (!taken) {
        ZDrovMainWindow *window = self ? ZDrovApplication::findRelativeDrovMainWindow(this) : nullptr;
        if (!window)
            return false;
        if (moveWindow)
            window->move(QCursor::pos() - mapTo(window, m_pressPos));
        else if (ZDrovSubTabBar *strip = window->tabBar() ? window->tabBar()->subTabBarOfTab(this) : nullptr)
            strip->dragNewMainWindow(event, strip->layout()->indexOf(this));
        else
            return false;
    }
    event->accept();
    return true;
}
