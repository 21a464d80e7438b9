#include "zxutilwebwidget.h"

ZxUtilWebWidget::ZxUtilWebWidget(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

// The base has nothing to set up: the window gets its content from the program's widget.
void ZxUtilWebWidget::init() {}
