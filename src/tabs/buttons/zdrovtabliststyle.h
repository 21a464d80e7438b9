#pragma once

#include <QProxyStyle>

/// The style of the menu that lists all tabs. It keeps a long list away from the edges of the screen.
class ZDrovTabListStyle : public QProxyStyle
{
public:
    explicit ZDrovTabListStyle(QStyle *baseStyle = nullptr);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
