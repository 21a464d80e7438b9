/*
 * Shows the mask at once or through a single-shot timer, and paints it as one fill of its
 * rectangle.
 */
#include "zlitemaskwidget.h"

#include <QPainter>

ZLiteMaskWidget::ZLiteMaskWidget(QWidget *target, int showDelayMs)
    : QWidget(target, Qt::FramelessWindowHint | Qt::Tool)
{
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(showDelayMs);
    connect(&m_showTimer, &QTimer::timeout, this, &ZLiteMaskWidget::showNow);
}

void ZLiteMaskWidget::showMask()
{
    if (isVisible())
        return;
    if (m_delayShow)
        m_showTimer.start();
    else
        showNow();
}

void ZLiteMaskWidget::hideMask()
{
    // Without this, a pending timeout would bring the mask up after it was hidden.
    m_showTimer.stop();
    hide();
}

void ZLiteMaskWidget::showNow()
{
    show();
    raise();
}

void ZLiteMaskWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_maskColor);
}
