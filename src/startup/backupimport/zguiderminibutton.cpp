#include "zguiderminibutton.h"

#include "dozovov/theme/zdrawhelper.h"
#include "zdesign/zdesignstyle.h"

#include <QPainter>

ZGuiderMiniButton::ZGuiderMiniButton(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(zd::ZDesignStyle::dpiScaledSize(24, 24));
}

void ZGuiderMiniButton::setLook(Look look)
{
    if (std::exchange(m_look, look) != look)
        update();
}

void ZGuiderMiniButton::paintEvent(QPaintEvent *)
{
    const int penWidth = zd::ZDesignStyle::scaled(2);
    const QColor color = ZDrawHelper::getColorFromTheme(metaObject()->className(), ZDrawHelper::Prop_Icon, 0x888888);
    const QRect box(QPoint(int(0.3 * width()), int(0.3 * height())), QPoint(int(0.7 * width()), int(0.7 * height())));

    QPainter painter(this);
    painter.setPen(QPen(color, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    if (m_look == CloseLook) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    } else {
        const int y = (height() - penWidth) / 2;
        painter.drawLine(box.left(), y, box.right(), y);
    }
}
