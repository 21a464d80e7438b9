#pragma once

#include "windowshape.h"

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QPoint>

class QPainter;
class QWidget;

// A soft shadow that a translucent window paints into its own margins. Where windows cannot be
// translucent it takes no room and paints nothing. Lengths are in device pixels.
class ZLiteBoxShadow : public QObject
{
    Q_OBJECT

public:
    ZLiteBoxShadow(QObject *parent, int offsetX, int offsetY, int blur, const QColor &color, int spread = 0);

    void setRadius(int radius);
    int radius() const { return m_radius; }
    void setColor(const QColor &color);

    // Whether the window can show the shadow, which it can only while a compositor blends it.
    bool isAvailable() const { return m_available; }
    void setAvailable(bool available) { m_available = available; }

    QMargins shadowMargins() const;
    // The size of a window that holds content of this size and its shadow.
    QSize caculateSize(const QSize &contentSize) const;

    // From now on, paints the shadow underneath whatever the window paints.
    void initFrame(QWidget *window);
    void draw(QPainter *painter, const QRect &contentRect) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_offset;
    int m_blur;
    int m_spread;
    int m_radius = 0;
    QColor m_color;
    bool m_available;
    zlite::PointerPlate m_pointerPlate;
};
