#include "zdrovdockpanelloadingpage.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteprogressring.h"

#include <QTimerEvent>
#include <QVBoxLayout>

namespace {
constexpr double LayoutSpacing = 12.0;
constexpr double RingRadius = 16.0;
constexpr double RingBorderWidth = 4.0;
} // namespace

ZDrovDockPanelLoadingPage::ZDrovDockPanelLoadingPage(QWidget *parent)
    : ZDrovDockPanelBasicPage(parent)
{
}

void ZDrovDockPanelLoadingPage::setLoadingText(const QString &text)
{
    if (!text.isEmpty() && !m_ring) {
        if (!layout()) {
            auto *box = new QVBoxLayout(this);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(ZLiteStyle::scaled(LayoutSpacing));
            box->setAlignment(Qt::AlignCenter);
        }
        if (auto *box = qobject_cast<QBoxLayout *>(layout())) {
            m_ring = new ZLiteProgressRingGroup(ZLiteProgressRingGroup::TextBelow, this);
            if (auto *ring = qobject_cast<ZLiteProgressRing *>(m_ring->subControl(ZLiteProgressRingGroup::Ring))) {
                ring->setWaitingTailStyle(true);
                ring->setRadius(ZLiteStyle::scaled(RingRadius));
                ring->setBorderWidth(ZLiteStyle::scaled(RingBorderWidth));
            }
            box->insertWidget(0, m_ring, 0, Qt::AlignHCenter);
        }
    }
    if (m_ring && m_ring->text() != text) {
        m_ring->setText(text);
        if (m_ring->isVisible())
            m_ring->update();
    }
}

QString ZDrovDockPanelLoadingPage::loadingText() const
{
    return m_ring ? m_ring->text() : QString();
}

void ZDrovDockPanelLoadingPage::setLoadingTimeout(int milliseconds)
{
    if (milliseconds <= 0 || milliseconds == m_timeout)
        return;
    m_timeout = milliseconds;
    stopTimer();
    // A hidden page starts its time-out when it is shown: one started now could fail a panel that has loaded.
    if (isVisible())
        startTimer();
}

void ZDrovDockPanelLoadingPage::showEvent(QShowEvent *event)
{
    ZDrovDockPanelBasicPage::showEvent(event);
    stopTimer();
    startTimer();
}

void ZDrovDockPanelLoadingPage::hideEvent(QHideEvent *event)
{
    ZDrovDockPanelBasicPage::hideEvent(event);
    stopTimer();
}

void ZDrovDockPanelLoadingPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        ZDrovDockPanelBasicPage::timerEvent(event);
        return;
    }
    stopTimer();
    emit timeout();
}

void ZDrovDockPanelLoadingPage::startTimer()
{
    m_timerId = QObject::startTimer(m_timeout > 0 ? m_timeout : DefaultTimeout, Qt::VeryCoarseTimer);
}

void ZDrovDockPanelLoadingPage::stopTimer()
{
    if (m_timerId)
        killTimer(std::exchange(m_timerId, 0));
}
