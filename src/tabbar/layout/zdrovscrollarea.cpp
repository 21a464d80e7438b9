/*
 * Scrolls the row of tabs by wheel or on request. wheelEvent gathers turns into whole notches and
 * hands them to scrollBySteps, which glides the main scroll bar with one animation, created at the
 * first step and used again for later ones. reveal stops that animation before it moves to an
 * item, as both write to the same bar. The size hints tell the parent layout how far the area may
 * shrink.
 */
#include "zdrovscrollarea.h"

#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/tabbarutil.h"

#include <QPropertyAnimation>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int ScrollAnimationMs = 500;
constexpr int FewestTabsInView = 2;
/// How much of its neighbours shows beside an item that is scrolled into view.
constexpr int RevealMargin = 50;
constexpr int Notch = QWheelEvent::DefaultDeltasPerStep;
} // namespace

ZDrovScrollArea::ZDrovScrollArea(QWidget *parent, bool horizontal)
    : QScrollArea(parent)
    , m_horizontal(horizontal)
{
}

QSize ZDrovScrollArea::sizeHint() const
{
    return viewportSizeHint();
}

QSize ZDrovScrollArea::minimumSizeHint() const
{
    QSize size = viewportSizeHint();
    const int tabWidth = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabMinWidth);
    (m_horizontal ? size.rwidth() : size.rheight()) = hasVisibleItem() ? FewestTabsInView * tabWidth : 0;
    return size;
}

bool ZDrovScrollArea::hasVisibleItem() const
{
    const QList<QWidget *> items = widgetsIn(widget() ? widget()->layout() : nullptr);
    // isVisible is false under a hidden parent too, so a hidden area reports no visible item and a
    // minimum extent of 0.
    return std::any_of(items.cbegin(), items.cend(), std::mem_fn(&QWidget::isVisible));
}

void ZDrovScrollArea::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    // With a notch of 120, a turn of 50 is kept and one of 80 after it makes 130: one step towards
    // the start, with 10 left over. A turn the other way drops the remainder instead of working
    // against it.
    if (qAbs(delta) < Notch && delta * m_partialNotch >= 0)
        delta += m_partialNotch;
    m_partialNotch = delta % Notch;

    // Less than a notch must not stop a glide that is under way.
    if (const int steps = -delta / Notch)
        scrollBySteps(steps);
    event->accept();
}

void ZDrovScrollArea::scrollBySteps(int steps)
{
    ensureScrollAnimation();
    m_scrollAnimation->stop();
    const QScrollBar *bar = mainScrollBar();
    const int start = bar->value();
    m_scrollAnimation->setStartValue(start);
    m_scrollAnimation->setEndValue(start + bar->pageStep() / 2 * steps);
    m_scrollAnimation->start();
}

void ZDrovScrollArea::reveal(QWidget *item)
{
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    ensureWidgetVisible(item, RevealMargin, RevealMargin);
}

QScrollBar *ZDrovScrollArea::mainScrollBar() const
{
    return m_horizontal ? horizontalScrollBar() : verticalScrollBar();
}

void ZDrovScrollArea::ensureScrollAnimation()
{
    if (m_scrollAnimation)
        return;
    m_scrollAnimation = new QPropertyAnimation(mainScrollBar(), "value", this);
    m_scrollAnimation->setDuration(ScrollAnimationMs);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutQuad);
}
