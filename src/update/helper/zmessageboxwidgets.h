#pragma once

#include <QPushButton>

#include <optional>

class QDialog;

// The parts of ZMessageBoxDialog. It shows before a theme is chosen, so they have colours of their own.

/// Moves a frameless window with the left button.
class ZWindowDrag
{
public:
    void follow(QWidget *window, const QMouseEvent *event);

private:
    /// From the pointer to the window's corner, while the button is down.
    std::optional<QPoint> m_offset;
};

/// The panel with the message: a window of its own, which keeps its dialog, the shadow, beneath it.
class ZMessageBoxMainWindowWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Radius = 12;

    explicit ZMessageBoxMainWindowWidget(QDialog *dialog);

protected:
    void mousePressEvent(QMouseEvent *event) override { m_drag.follow(this, event); }
    void mouseMoveEvent(QMouseEvent *event) override { m_drag.follow(this, event); }
    void mouseReleaseEvent(QMouseEvent *event) override { m_drag.follow(this, event); }
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QDialog *const m_dialog;
    ZWindowDrag m_drag;
};

/// The shape that casts the panel's shadow.
class ZShadowWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setRadius(int radius) { m_radius = radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_radius = 0;
};

/// A button that has a face only under the pointer.
class ZClearPushButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class State { Normal, Hovered, Pressed };

    void setState(State state);

    State m_state = State::Normal;
};
