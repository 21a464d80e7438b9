#pragma once

#include <QWidget>

/// The line around a frameless window that sets it off from what lies behind. It covers its parent and lies below the
/// parent's other children, which leave its width free.
class ZWindowBorder : public QWidget
{
public:
    static constexpr int Width = 1;

    explicit ZWindowBorder(QWidget *window);

    void setOpacity(qreal opacity);
    /// Gives the line a colour of its own to the right of `neighbour`; an invalid colour ends that.
    void setCornerColor(const QColor &color, const QWidget *neighbour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_opacity = 1.0;
    QColor m_cornerColor;
    QRect m_corner;
};
