#pragma once

#include "zlitethemesupports.h"

#include <QProgressBar>

// A flat bar on a rounded track in the colours of its theme class, with the percentage beside it when the text is
// visible.
class ZLiteProgressBar : public QProgressBar, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    explicit ZLiteProgressBar(QWidget *parent = nullptr);

    // The height of the track, in device pixels.
    void setThickness(int thickness);
    int thickness() const { return m_thickness; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textWidth() const;

    int m_thickness;
};
