#include "zdelayshowwidget.h"

#include "util/widgets/remindertip.h"

#include <QApplication>
#include <QEvent>
#include <QHideEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>

ZDelayShowWidget::ZDelayShowWidget(QWidget *parent)
    : QWidget(parent)
{
    m_showTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &ZDelayShowWidget::onDelayShow);
    connect(&m_hideTimer, &QTimer::timeout, this, &ZDelayShowWidget::onDelayHide);
    // A pop-up that describes what the pointer rests on leaves the focus where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

QPoint ZDelayShowWidget::placeOnScreen(const QRect &anchor, QPoint below, QSize size, int margin, int gap)
{
    // The screen that shows the most of the anchor; an anchor that no screen shows keeps its pop-up's place.
    const QScreen *holder = nullptr;
    qint64 shown = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry() & anchor;
        if (!common.isEmpty() && qint64(common.width()) * common.height() > shown) {
            shown = qint64(common.width()) * common.height();
            holder = screen;
        }
    }
    if (!holder)
        return below;
    const QRect room = holder->availableGeometry();
    QPoint place = below;
    const int above = anchor.top() - gap - size.height() + margin;
    if (below.y() + size.height() > room.bottom() + 1 && above >= room.top())
        place.setY(above);
    // A pop-up wider than the screen keeps its left side on it.
    place.setX(qMax(room.left(), qMin(below.x(), room.right() + 1 - size.width())));
    return place;
}

void ZDelayShowWidget::delayShow()
{
    m_showTimer.stop();
    m_hideTimer.stop();
    m_showTimer.start(m_showDelay);
}

void ZDelayShowWidget::delayHide()
{
    m_showTimer.stop();
    m_hideTimer.start(m_hideDelay);
}

void ZDelayShowWidget::nondelayShow()
{
    m_showTimer.stop();
    doShow();
}

void ZDelayShowWidget::doShow()
{
    watchApplication();
    if (!updateContent())
        return;
    showAtAnchor();
}

void ZDelayShowWidget::doHide()
{
    // Nor while the keys are in it, wherever the pointer is.
    if (!isCursorOver() && !ZReminderTip::hasKeys(this))
        hide();
}

void ZDelayShowWidget::watchApplication()
{
    // A second installation replaces the first.
    qApp->installEventFilter(this);
}

void ZDelayShowWidget::watchAnchor(QWidget *anchor)
{
    QWidget *window = anchor ? anchor->window() : nullptr;
    if (m_anchor == anchor && m_anchorWindow == window)
        return;
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    if (m_anchorWindow)
        m_anchorWindow->removeEventFilter(this);
    disconnect(m_anchorGone);
    m_anchor = anchor;
    m_anchorWindow = window;
    if (!anchor)
        return;
    anchor->installEventFilter(this);
    if (window != anchor)
        window->installEventFilter(this);
    m_anchorGone = connect(anchor, &QObject::destroyed, this, &ZDelayShowWidget::dismiss);
}

bool ZPopupPlacement::hasPlace(const QWidget *anchor)
{
    if (!anchor || !anchor->isVisible())
        return false;
    const QWidget *window = anchor->window();
    return window != anchor && window->isVisible() && !window->isMinimized();
}

void ZPopupPlacement::place(QWidget *popup, const std::function<void()> &updatePosition)
{
    m_placing = true;
    updatePosition();
    m_placing = false;
    m_placedAt = popup->pos();
    noteRequest(popup->geometry());
}

void ZPopupPlacement::noteRequest(const QRect &geometry)
{
    // The window system answers requests in turn, so the last few are all that it can still report. Each is kept in
    // its turn, one asked for again too, as the window system answers each.
    constexpr int Remembered = 8;
    if (!m_requested.isEmpty() && m_requested.constLast() == geometry)
        return;
    if (m_requested.size() == Remembered)
        m_requested.removeFirst();
    m_requested.append(geometry);
}

bool ZPopupPlacement::takeEarlierReport(const QRect &geometry)
{
    const int reported = m_requested.indexOf(geometry);
    if (reported < 0 || geometry == m_requested.constLast())
        return false;
    // It and those before it are answered. A window system that gives that place or size again keeps it there.
    m_requested.remove(0, reported + 1);
    return true;
}

bool ZPopupPlacement::hold(QWidget *popup, const QEvent *event, bool anchorHasPlace,
                           const std::function<void()> &updatePosition)
{
    if (!popup->isVisible() || m_placing)
        return true;
    if (!anchorHasPlace)
        return false;
    const QRect now = popup->geometry();
    if (!event->spontaneous()) {
        // A change of the content resizes the pop-up, and its place above an anchor moves with its height.
        noteRequest(now);
        place(popup, updatePosition);
        return true;
    }
    // A report of an earlier request leaves the pop-up where it no longer asks to be, and that of the last may never
    // follow: the window system sends none for a request that changes nothing, and Qt keeps only the last of the
    // reports that wait. The pop-up asks for its last place and size again, and counts that as no put-back.
    const bool earlier = takeEarlierReport(now);
    const bool resized = takeRequestedSize(popup);
    // A move that the window system made is put back and counted.
    const QPoint was = popup->pos();
    const bool moved = was != m_placedAt;
    place(popup, updatePosition);
    const bool putBack = resized || (moved && popup->pos() != was);
    return earlier || !putBack || ++m_replacements <= MaxReplacements;
}

bool ZPopupPlacement::takeRequestedSize(QWidget *popup)
{
    if (m_requested.isEmpty() || popup->size() == m_requested.constLast().size())
        return false;
    // The content asked for no other size: one that the window system gives, or reports late, is asked back.
    m_placing = true;
    popup->resize(m_requested.constLast().size());
    m_placing = false;
    // Asked for on its own, before the place that the size gives.
    noteRequest(popup->geometry());
    return true;
}

bool ZDelayShowWidget::anchorHasPlace() const
{
    return ZPopupPlacement::hasPlace(m_anchor);
}

void ZDelayShowWidget::showAtAnchor()
{
    watchAnchor(m_anchor);
    if (!anchorHasPlace()) {
        hide();
        return;
    }
    place();
    adjustSize();
    // Placed for its size, which may be another on the screen where it goes. Qt gives the window system a size taken
    // while hidden only as it maps the pop-up, after the show event: a place taken then would go with the old size.
    place();
    show();
}

void ZDelayShowWidget::showEvent(QShowEvent *event)
{
    m_placement.restartCount();
    if (anchorHasPlace())
        place();
    else
        QMetaObject::invokeMethod(this, &ZDelayShowWidget::dismiss, Qt::QueuedConnection);
    QWidget::showEvent(event);
}

void ZDelayShowWidget::hideEvent(QHideEvent *event)
{
    m_placement.forgetRequests();
    QWidget::hideEvent(event);
}

void ZDelayShowWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    holdPlace(event);
}

void ZDelayShowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    holdPlace(event);
}

void ZDelayShowWidget::place()
{
    m_placement.place(this, [this] { updatePosition(); });
}

void ZDelayShowWidget::holdPlace(const QEvent *event)
{
    if (!m_placement.hold(this, event, anchorHasPlace(), [this] { updatePosition(); }))
        QMetaObject::invokeMethod(this, &ZDelayShowWidget::dismiss, Qt::QueuedConnection);
}

void ZDelayShowWidget::dismiss()
{
    m_showTimer.stop();
    m_hideTimer.stop();
    hide();
}

bool ZDelayShowWidget::filterAnchorEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
        dismiss();
        break;
    case QEvent::ParentChange:
        // Another window now holds the anchor; the next show places the pop-up there.
        hide();
        if (watched == m_anchor)
            watchAnchor(m_anchor);
        break;
    case QEvent::Move:
        // A tab slides into its place, a window is dragged: the pop-up stays beside its anchor. A pending show places
        // it where the anchor is then.
        if (isVisible()) {
            m_placement.restartCount();
            if (anchorHasPlace())
                place();
            else
                dismiss();
        }
        break;
    case QEvent::WindowStateChange:
        if (watched == m_anchorWindow && m_anchorWindow->isMinimized())
            dismiss();
        break;
    case QEvent::WindowDeactivate:
        if (watched == m_anchorWindow && QApplication::activeWindow() != this)
            dismiss();
        break;
    default:
        break;
    }
    return false;
}

bool ZDelayShowWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched && (watched == m_anchor || watched == m_anchorWindow))
        return filterAnchorEvent(watched, event);
    if (watched != qApp)
        return false;
    if (event->type() != QEvent::ApplicationDeactivate && event->type() != QEvent::ActivationChange)
        return false;
    qApp->removeEventFilter(this);
    hide();
    return true;
}

void ZDelayShowWidget::onDelayShow()
{
    doShow();
}

void ZDelayShowWidget::onDelayHide()
{
    doHide();
}
