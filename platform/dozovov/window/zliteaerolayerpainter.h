#pragma once

#include <QPainter>
#include <QWidget>

/// Paints the background layer of a widget. Nothing is blurred behind a window on X11, so that is the widget itself.
class ZLiteAeroLayerPainter : public QPainter
{
public:
    ZLiteAeroLayerPainter(QWidget *widget, double opacity)
        : QPainter(widget)
    {
        setOpacity(opacity);
    }
};
