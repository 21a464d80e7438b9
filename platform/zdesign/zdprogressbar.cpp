/*
 * Draws progress as an arc over a full background ring, in a widget of fixed size.
 */
#include "zdprogressbar.h"

#include "dozovov/theme/zdrawhelper.h"
#include "zdesignstyle.h"

#include <QPainter>

namespace zd {

ZDProgressBar::ZDProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setFixedSize(ZDesignStyle::dpiScaledSize(84, 84));
}

void ZDProgressBar::paintEvent(QPaintEvent *)
{
    constexpr int FullCircle = 360 * 16;
    const double thickness = ZDesignStyle::dpiScaled(6);
    // The pen is centred on the ring's line, so without an inset half of its thickness would be
    // cut off at the edges.
    const QRectF ring = QRectF(rect()).adjusted(thickness, thickness, -thickness, -thickness);
    // An empty range is divided by 1 instead of 0.
    const double done = (double(value()) - minimum()) / qMax(1, maximum() - minimum());
    const auto pen = [thickness](const QString &property) {
        return QPen(ZDrawHelper::getColorFromTheme("QProgressBar", property), thickness, Qt::SolidLine, Qt::RoundCap);
    };

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isTextVisible())
        painter.drawText(rect(), Qt::AlignCenter, text());
    painter.setPen(pen(ZDrawHelper::Prop_Background));
    painter.drawEllipse(ring);
    painter.setPen(pen(ZDrawHelper::Prop_Content));
    // Angles are in sixteenths of a degree and run counter-clockwise from three o'clock, so the
    // arc starts at the top and its negative span goes clockwise: 25 of 100 spans -1440. At zero,
    // the round cap would still leave a dot.
    if (done > 0)
        painter.drawArc(ring, FullCircle / 4, -qRound(done * FullCircle));
}

} // namespace zd
