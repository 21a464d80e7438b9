#include "roundcornercover.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <cmath>

ZDrovRoundCornerCover::ZDrovRoundCornerCover(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ZDrovRoundCornerCover::place(const QRect &square, const QPointF &centre, qreal radius)
{
    setGeometry(square);
    m_centre = centre - QPointF(square.topLeft());
    m_radius = radius;
    update();
}

void ZDrovRoundCornerCover::follow(QWidget *covered)
{
    if (m_covered == covered)
        return;
    if (m_covered)
        m_covered->removeEventFilter(this);
    m_covered = covered;
    if (!covered) {
        hide();
        return;
    }
    covered->installEventFilter(this);
    setVisible(!covered->isHidden());
    raise();
}

bool ZDrovRoundCornerCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_covered && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        setVisible(event->type() == QEvent::Show);
        raise();
    }
    return false;
}

QRegion ZDrovRoundCornerCover::touchedUnits(const QRect &square, const QPointF &centre, qreal radius)
{
    QRegion units;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            // The point of the unit nearest to the centre.
            const qreal nearestX = qBound(qreal(x), centre.x(), qreal(x + 1));
            const qreal nearestY = qBound(qreal(y), centre.y(), qreal(y + 1));
            if (std::hypot(nearestX - centre.x(), nearestY - centre.y()) < radius)
                units += QRect(x, y, 1, 1);
        }
    }
    return units;
}

void ZDrovRoundCornerCover::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));

    // What the parent and the widgets that hold it paint here, each without its children.
    QImage behind(pixels, QImage::Format_ARGB32_Premultiplied);
    behind.setDevicePixelRatio(ratio);
    behind.fill(Qt::transparent);
    QVector<QWidget *> holders;
    for (QWidget *holder = parentWidget(); holder; holder = holder->isWindow() ? nullptr : holder->parentWidget())
        holders.prepend(holder);
    {
        QPainter painter(&behind);
        for (QWidget *holder : holders) {
            const QRect here(mapTo(holder, QPoint()), size());
            holder->render(&painter, QPoint(), QRegion(here), QWidget::DrawWindowBackground);
        }
    }

    // Kept only outside the circle, with the arc's edge smoothed.
    QImage outside(pixels, QImage::Format_ARGB32_Premultiplied);
    outside.setDevicePixelRatio(ratio);
    outside.fill(Qt::transparent);
    {
        QPainter painter(&outside);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath cover;
        cover.addRect(QRectF(rect()));
        QPainterPath circle;
        circle.addEllipse(m_centre, m_radius, m_radius);
        painter.fillPath(cover.subtracted(circle), Qt::black);
    }
    {
        QPainter painter(&behind);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(QPoint(), outside);
    }
    QPainter(this).drawImage(QPoint(), behind);
}
