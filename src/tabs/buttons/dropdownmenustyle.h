#pragma once

#include <QProxyStyle>

/// Draws the drop-down of the official "New Document" button flat, in the colours of the button's theme class.
class DropDownMenuStyle : public QProxyStyle
{
public:
    explicit DropDownMenuStyle(const QString &themeClass);

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    QColor color(const QString &property) const;

    const QString m_themeClass;
};
