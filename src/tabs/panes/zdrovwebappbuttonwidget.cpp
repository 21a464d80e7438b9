#include "zdrovwebappbuttonwidget.h"

#include "dozovov/theme/zlitestyle.h"

#include <QPainter>

namespace {

const QColor Background(Qt::white);
const QColor HoveredBackground(54, 66, 90, 20);
const QColor PressedBackground(54, 66, 90, 40);
const QColor TextColor(54, 66, 90, 255);
constexpr int IconSide = 16;
constexpr QPoint IconPosition(8, 5);
constexpr QPoint TextPosition(34, 5);
constexpr int TextPixelSize = 12;

} // namespace

void ZDrovWebAppButtonWidget::enterEvent(QEvent *event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void ZDrovWebAppButtonWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void ZDrovWebAppButtonWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    update();
    QPushButton::mousePressEvent(event);
}

void ZDrovWebAppButtonWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    update();
    QPushButton::mouseReleaseEvent(event);
}

void ZDrovWebAppButtonWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_pressed ? PressedBackground : m_hovered ? HoveredBackground : Background);
    painter.drawRect(rect());

    const int side = ZLiteStyle::scaled(IconSide);
    painter.drawPixmap(QRect(ZLiteStyle::dpiScaledPoint(IconPosition), QSize(side, side)), icon().pixmap(side));

    QFont font = painter.font();
    font.setPixelSize(ZLiteStyle::scaled(TextPixelSize));
    painter.setFont(font);
    painter.setPen(TextColor);
    painter.drawText(QRect(ZLiteStyle::dpiScaledPoint(TextPosition), size()), text());
}
