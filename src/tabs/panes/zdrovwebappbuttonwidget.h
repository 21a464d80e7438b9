#pragma once

#include <QPushButton>

/// A row of the web-app pane: an icon and a text, shaded while hovered or pressed.
class ZDrovWebAppButtonWidget : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
    bool m_hovered = false;
};
