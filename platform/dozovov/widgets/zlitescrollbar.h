#pragma once

#include "zlitethemesupports.h"

#include <QScrollBar>

// A thin scroll bar: a rounded handle on an optional track, with or without step buttons. With the property
// "ScrollBarOverlap" the scroll area draws it over its content.
class ZLiteScrollBar : public QScrollBar, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    explicit ZLiteScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Across the bar, in device pixels.
    void setThickness(int thickness);
    int thickness() const { return m_thickness; }
    void setStepButtonsVisible(bool visible);
    bool stepButtonsVisible() const { return m_stepButtons; }
    void setBackgroundFill(bool fill);
    bool backgroundFill() const { return m_backgroundFill; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_thickness;
    bool m_stepButtons = true;
    bool m_backgroundFill = true;
};
