#include "zradiuswidget.h"

#include <QPainter>

namespace {
constexpr int Radius = 6;
constexpr int TopBand = 20;
} // namespace

void ZRadiusWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(0, TopBand, width(), height() - TopBand), Radius, Radius);
}
