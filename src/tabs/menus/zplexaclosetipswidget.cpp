#include "zplexaclosetipswidget.h"

#include "util/unimplemented.h"

ZPlexaCloseTipsWidget::ZPlexaCloseTipsWidget(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaCloseTipsWidget::setChecked(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaCloseTipsWidget::setText(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaCloseTipsWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
}

void ZPlexaCloseTipsWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
}

void ZPlexaCloseTipsWidget::paintEvent(QPaintEvent *event)
{
    DROV_UNIMPLEMENTED();
    QWidget::paintEvent(event);
}
