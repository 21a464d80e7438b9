#pragma once

#include "zlitelabel.h"
#include "zlitewidget.h"

#include <QTimer>

// A ring that spins while something is waited for: an arc that runs round a faint full circle.
class ZLiteProgressRing : public QWidget
{
    Q_OBJECT

public:
    enum WaitingAnimation { NoAnimation = 0, Spin = 1, SpinAndStretch = 2 };

    explicit ZLiteProgressRing(QWidget *parent = nullptr);

    void setRadius(int radius);
    int radius() const { return m_radius; }
    void setBorderWidth(int width);
    void setWaitingAnimation(int animation);
    // Whether the arc fades out towards its tail.
    void setWaitingTailStyle(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void step();

    int m_radius = 16;
    int m_borderWidth = 3;
    int m_animation = Spin;
    bool m_tail = false;
    int m_angle = 0;
    int m_frame = 0;
    QTimer m_timer;
};

// A progress ring with a text beside it or below it.
class ZLiteProgressRingGroup : public ZLiteWidget
{
    Q_OBJECT

public:
    enum SubControl { Ring = 0, Label = 1 };
    enum Direction { TextBeside = 0, TextBelow = 1 };

    explicit ZLiteProgressRingGroup(int direction, QWidget *parent = nullptr);

    QWidget *subControl(int which) const;
    void setSpacing(int spacing);
    void setText(const QString &text);
    QString text() const;

signals:
    void themeClassChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    ZLiteProgressRing *m_ring;
    ZLiteLabel *m_label;
};
