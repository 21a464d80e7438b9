#pragma once

#include "zlitewidgetcontainerwindow.h"

// A panel that drops from the left edge of its anchor, or opens above it when there is no room below.
class ZLitePopupWidget : public ZLiteWidgetContainerWindow
{
    Q_OBJECT

public:
    explicit ZLitePopupWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Popup);

    // An arrow on the panel's edge that points at the anchor.
    void setArrowVisible(bool visible);
    // The arrow's base and height in the screen's pixels; an empty size keeps the library's.
    void setArrowSize(const QSize &size);
    QSize arrowSize() const;
    // The room between the anchor and the arrow's point (or the plate, without an arrow); negative keeps the library's.
    void setAnchorSpacing(int spacing);
    int anchorSpacing() const;
    // The edge of the anchor that the panel's edge lines up with: Qt::AlignLeft (the default) or Qt::AlignRight.
    void setPopupAlignment(Qt::Alignment alignment);
    // The panel slides into place from `moveDistance` pixels further down (negative: up).
    void setPopupAnimation(bool on, int moveDistance);

    void popup(QWidget *anchor);
    void hidePopup();

protected:
    void paintEvent(QPaintEvent *event) override;
    QPoint platePosition(const QRect &anchorRect, const QSize &plateSize) override;
    QPainterPath outline() const override;
    // Points the arrow at the anchor again, for a subclass that moves the plate that platePosition() placed.
    void aimArrow(const QRect &anchorRect, const QRect &plate);
    // Draws over the plate, in `rect`, an arrow of the widget's own; the panel's arrow is part of outline() and needs
    // nothing here.
    virtual void drawArrow(QPainter *painter, const QStyleOption *option, const QRect &rect);

private:
    int arrowHeight() const;

    bool m_arrowVisible = false;
    QSize m_arrowSize;
    int m_anchorSpacing = -1;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_above = false;
    int m_arrowX = 0;
    int m_moveDistance = 0;
};
