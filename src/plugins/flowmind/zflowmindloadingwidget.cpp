/*
 * Paints one centred, translatable line of text over its area.
 */
#include "zflowmindloadingwidget.h"

#include <QPainter>

void ZFlowMindLoadingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, tr("Loading webpage, please wait..."));
}
