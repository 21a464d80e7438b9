/*
 * Hands all painting to drawThemedPlate(), which gets the full widget rectangle each time.
 */
#include "zlitewidget.h"

#include <QPainter>

ZLiteWidget::ZLiteWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , ZLiteThemeSupports(this)
{
}

void ZLiteWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawThemedPlate(&painter, rect());
}
