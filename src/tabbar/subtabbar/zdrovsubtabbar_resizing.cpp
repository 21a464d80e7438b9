/*
 * Lets the tabs grow back once the pointer has left a strip whose widths were held. Hover events
 * and a poll both end in setHovering(), which acts on a change only. Leaving calls
 * syncDelayResizing(), which releases the layout and, if it was frozen, runs a morph. The start,
 * the steps and the end of that morph invalidate the layout so that sizes are worked out again,
 * and the end emits tabDelayResized().
 */
#include "zdrovsubtabbar.h"

#include "tabbar/common/tabbarutil.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "zdrovsubtabbarlayout.h"

#include <QTimerEvent>

namespace {
constexpr int HoverPollMs = 500;
constexpr int LongestHoverPollMs = 5 * 60 * 1000;
constexpr int GrowthMs = 400;
} // namespace

QString ZDrovSubTabBar::tabDelayResizingProperty()
{
    return QStringLiteral("tabDelayResizing");
}

bool ZDrovSubTabBar::isDelayResizing() const
{
    return m_layout->isDelayResizing();
}

bool ZDrovSubTabBar::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove)
        setHovering(true);
    else if (event->type() == QEvent::HoverLeave)
        setHovering(false);
    return ZDrovSubTabBarBase::event(event);
}

void ZDrovSubTabBar::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_hoverTimer.timerId()) {
        setHovering(rect().contains(mapFromGlobal(QCursor::pos())));
        // Polling ends after 600 ticks of 500 ms, which is five minutes; from then on a HoverLeave
        // event has to report that the pointer has left.
        if (++m_hoverTicks * HoverPollMs >= LongestHoverPollMs)
            m_hoverTimer.stop();
    }
    ZDrovSubTabBarBase::timerEvent(event);
}

void ZDrovSubTabBar::setHovering(bool hovering)
{
    if (std::exchange(m_hovering, hovering) == hovering)
        return;
    m_hoverTicks = 0;
    if (hovering) {
        // Entering starts the poll but freezes nothing by itself.
        m_hoverTimer.start(HoverPollMs, Qt::CoarseTimer, this);
    } else {
        m_hoverTimer.stop();
        syncDelayResizing();
    }
}

void ZDrovSubTabBar::syncDelayResizing()
{
    // Read before the layout is told, since the regrowth runs only when a freeze really ends.
    const bool wasFrozen = isDelayResizing();
    m_layout->setDelayResizing(m_hovering);
    if (!wasFrozen || m_hovering)
        return;
    emit tabAboutToDelayResize();
    runMorphForward(tabDelayResizingProperty(), {GrowthMs, QEasingCurve::OutSine, true});
}

void ZDrovSubTabBar::morphStartEvent(const QString &name, bool)
{
    const ZDrovTab *first = tabAt(0);
    // The morph starts part of the way along when a progress is found for the first tab's present
    // width, otherwise at 0.
    forceMorphProgress(name, first ? regrowthProgress(first->width(), style()).value_or(0.0) : 0.0);
    m_layout->invalidate();
}

void ZDrovSubTabBar::updateForMorphing(const QStringList &)
{
    m_layout->invalidate();
}

void ZDrovSubTabBar::morphEndEvent(const QString &, bool)
{
    m_layout->invalidate();
    emit tabDelayResized();
}

void ZDrovSubTabBar::resizeEvent(QResizeEvent *event)
{
    // The blank area, which the tabs may grow into, is laid out after the strip.
    if (ZDrovUtils::usingFatTabBar())
        m_layout->invalidate();
    ZDrovSubTabBarBase::resizeEvent(event);
}
