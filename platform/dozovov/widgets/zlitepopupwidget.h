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

    // For an arrow that a subclass draws itself. The plate opens above the anchor, for want of room below it: the
    // arrow points down from the plate's bottom.
    bool opensAbove() const { return m_above; }
    // Where along the plate, from its left edge, such an arrow of half the width given that would stand at `preferred`
    // points at the anchor: there where it does, or else as near as lies over the anchor and `plateInset` inside the
    // plate's ends.
    int arrowXOverAnchor(int preferred, int halfWidth, int plateInset) const;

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
    // The anchor's left and right edges, from the plate's left edge.
    int m_anchorLeft = 0;
    int m_anchorRight = 0;
    int m_moveDistance = 0;
};
