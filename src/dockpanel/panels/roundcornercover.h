#pragma once

#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QWidget>

/// Paints over one rounded corner of a sibling that is cut to a rounded shape by its mask. A child's mask holds the
/// toolkit's units, which span more than one pixel of the screen at a scale above one, so the cut edge steps a whole
/// unit at a time; the cover shows, at the screen's own pixels, what lies behind the sibling outside its rounded edge,
/// smoothed, so that the edge follows the arc pixel by pixel. It takes no clicks.
class ZDrovRoundCornerCover : public QWidget
{
public:
    explicit ZDrovRoundCornerCover(QWidget *parent);

    /// Covers \a square of the parent, the corner of a circle of \a radius round \a centre, in the parent's
    /// coordinates.
    void place(const QRect &square, const QPointF &centre, qreal radius);
    /// Shows while \a covered shows, above it.
    void follow(QWidget *covered);

    /// The units of \a square that the circle of \a radius round \a centre touches, however little: a mask made of
    /// them leaves no part of the shape uncut, and the cover hides what they hold outside the circle.
    static QRegion touchedUnits(const QRect &square, const QPointF &centre, qreal radius);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_covered;
    QPointF m_centre;
    qreal m_radius = 0;
};
