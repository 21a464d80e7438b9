#pragma once

#include "zlitethemesupports.h"

#include <QPointer>
#include <QWidget>

// The drop shadow of a frameless window: a translucent window of its own that follows the host and
// lets the mouse through. Without a compositor it never shows, and rounds the host's corners instead.
class ZLiteShadowBorder : public QWidget, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    enum DropShadowType {
        NoShadow = 0,
        SmallShadow = 1,
        MediumShadow = 2,
        LargeShadow = 3,
    };

    // `outlined` adds a hairline around the host. `thickness` is in device pixels.
    ZLiteShadowBorder(QWidget *parent, QWidget *host, bool outlined, int thickness, const QString &themeClass = {});

    QWidget *host() const { return m_host; }
    int borderThickness() const { return m_thickness; }

    // Takes the thickness and the fall of the shadow from one of the library's standard shadows.
    void setFundamentalStyle(DropShadowType type);
    // An invalid colour stands for the theme's.
    void setFundamentalShadowColor(const QColor &color);
    // The radius of the host's corners.
    void setRadius(int radius);
    // Whether the shadow reaches in behind the host's rounded corners.
    void setNeedShadowGrabToHostCorner(bool on);
    // Set when the host lies on a screen of a lower scale than it was made for, where rounding can
    // open a gap; the shadow then reaches one pixel further in.
    void setBiasFlag(bool bias);

    // `restack` also brings the shadow in front of other windows; `force` acts on an unchanged geometry too.
    void resetGeometry(bool restack = false, bool force = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    virtual QRect rectFromHost(const QRect &hostRect);
    virtual void processOnHostFirstShown();

private:
    void followHost();

    QPointer<QWidget> m_host;
    QColor m_color;
    int m_thickness;
    int m_fall = 0;
    int m_radius = 0;
    bool m_outlined;
    bool m_grabCorners = true;
    bool m_bias = false;
    bool m_hostWasShown = false;
};
