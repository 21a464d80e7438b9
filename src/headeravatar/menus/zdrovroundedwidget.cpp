/*
 * Fills the whole widget with a borderless rounded rectangle, its corner radius 8 units before
 * scaling, asking the theme for the colour at every paint.
 */
#include "zdrovroundedwidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QPainter>

void ZDrovRoundedWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ZDrawHelper::getColorFromTheme("ZDrovRoundedWidget_background", "background"));
    const qreal radius = ZLiteStyle::dpiScaled(8);
    painter.drawRoundedRect(rect(), radius, radius);
}
