/*
 * Paints the icon around the widget's centre, at a size that follows the display scale and not the
 * widget's own size.
 */
#include "zconfigguidersuccessicon.h"

#include "dozovov/theme/zdrawhelper.h"
#include "zdesign/zdesignstyle.h"

#include <QPainter>

void ZConfigGuiderSuccessIcon::paintEvent(QPaintEvent *)
{
    const double halo = zd::ZDesignStyle::dpiScaled(70.56) / 2;
    const double disc = zd::ZDesignStyle::dpiScaled(55.44) / 2;
    const QString themeClass = metaObject()->className();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(ZDrawHelper::getColorFromTheme(themeClass, ZDrawHelper::Prop_Background, 0xd9f3ea));
    painter.drawEllipse(QPointF(), halo, halo);
    painter.setBrush(ZDrawHelper::getColorFromTheme(themeClass, ZDrawHelper::Prop_Content, 0x73c6a5));
    painter.drawEllipse(QPointF(), disc, disc);

    // The pen grows with the halo: 70.56 * 6 / 116 is about 3.65 pixels at 100 %, and never less
    // than 1.
    painter.setPen(QPen(Qt::white, qMax(2 * halo * 6 / 116, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::SvgMiterJoin));
    // The points are fractions of the disc's radius, so at 27.72 the tick ends near (13.9, -9.4).
    painter.drawPolyline(
        QPolygonF({QPointF(-0.48, 0.02) * disc, QPointF(-0.14, 0.36) * disc, QPointF(0.5, -0.34) * disc}));
}
