#include "ztempleteshopclosetipswidget.h"

#include "util/unimplemented.h"

ZTempleteShopCloseTipsWidget::ZTempleteShopCloseTipsWidget(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopCloseTipsWidget::setChecked(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopCloseTipsWidget::setText(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopCloseTipsWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
}

void ZTempleteShopCloseTipsWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
}

void ZTempleteShopCloseTipsWidget::paintEvent(QPaintEvent *event)
{
    DROV_UNIMPLEMENTED();
    QWidget::paintEvent(event);
}
