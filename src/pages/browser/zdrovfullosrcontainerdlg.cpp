#include "zdrovfullosrcontainerdlg.h"

#include <QPainter>

namespace {
// Not quite transparent, so that the window still takes the pointer.
constexpr int NearlyTransparent = 1;
} // namespace

ZDrovFullOsrContainerDlg::ZDrovFullOsrContainerDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("FullOsrContainerDlg");
    setWindowTitle("FullOsrContainer");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void ZDrovFullOsrContainerDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, NearlyTransparent));
}
