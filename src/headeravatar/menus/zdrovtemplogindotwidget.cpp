/*
 * Fills the widget with a fixed colour, rounded by half its height: 4 by 4 pixels give radius 2, a
 * circle.
 */
#include "zdrovtemplogindotwidget.h"

#include "dozovov/theme/zdrawhelper.h"

#include <QPainter>

void ZDrovTempLoginDotWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(ZDrawHelper::getBoundPath(rect(), height() / 2, ZDrawHelper::RoundAll), QColor("#B7BFD0"));
}
