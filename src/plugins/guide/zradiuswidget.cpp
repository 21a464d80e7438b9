/*
 * Paints an antialiased white card that starts 20 scaled units below the widget's top and reaches
 * its bottom edge, with corners of radius 6; the strip above stays unpainted.
 */
#include "zradiuswidget.h"

#include "dozovov/theme/zlitestyle.h"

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
    const int band = ZLiteStyle::scaled(TopBand);
    const int radius = ZLiteStyle::scaled(Radius);
    painter.drawRoundedRect(QRect(0, band, width(), height() - band), radius, radius);
}
