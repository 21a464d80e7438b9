/*
 * Turns lengths of the design into device lengths by a screen scale, and for sizes that follow the
 * text also by a font factor. The screen scale is settled once and then kept for the whole run,
 * while the font factor can be set at any time and affects only later calls.
 */
#include "zlitestyle.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr double BaseDotsPerInch = 96;
constexpr double MaxScale = 8;

double fontScaleFactor = 1.0;

} // namespace

double ZLiteStyle::dpi()
{
    static double scale = 0;
    // Only a scale that was really worked out is kept; the 1.0 returned while there is no screen
    // is not, so a later call tries again.
    if (scale > 0)
        return scale;
    double dotsPerInch = qEnvironmentVariable("QT_DPI_TARGET").toDouble();
    // An unset or unreadable variable converts to 0 and falls through to the screen, as a negative
    // one does.
    if (!(dotsPerInch > 0)) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 1.0;
        dotsPerInch = screen->logicalDotsPerInch();
    }
    // Whole quarters keep the usual lengths on whole pixels; a screen that merely reports 100 dots stays at 1.
    scale = qRound(qBound(1.0, dotsPerInch / BaseDotsPerInch, MaxScale) * 4) / 4.0;
    return scale;
}

double ZLiteStyle::dpiScaled(double length)
{
    return length * dpi();
}

QSize ZLiteStyle::dpiScaledSize(const QSize &size)
{
    return dpiScaledSize(size.width(), size.height());
}

QSize ZLiteStyle::dpiScaledSize(int width, int height)
{
    return {scaled(width), scaled(height)};
}

QPoint ZLiteStyle::dpiScaledPoint(const QPoint &point)
{
    return dpiScaledPoint(point.x(), point.y());
}

QPoint ZLiteStyle::dpiScaledPoint(int x, int y)
{
    return {scaled(x), scaled(y)};
}

QMargins ZLiteStyle::dpiScaledMargins(const QMargins &margins)
{
    return dpiScaledMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
}

QMargins ZLiteStyle::dpiScaledMargins(int left, int top, int right, int bottom)
{
    return {scaled(left), scaled(top), scaled(right), scaled(bottom)};
}

void ZLiteStyle::setUIFontScaleFactor(double factor)
{
    // Zero, negative and NaN factors are ignored and the previous one stays.
    if (factor > 0)
        fontScaleFactor = factor;
}

double ZLiteStyle::uiFontScaleFactor()
{
    return fontScaleFactor;
}

double ZLiteStyle::uiFontDpiScaled(double length)
{
    return dpiScaled(length) * fontScaleFactor;
}

QSize ZLiteStyle::uiFontDpiScaledSize(const QSize &size)
{
    return uiFontDpiScaledSize(size.width(), size.height());
}

QSize ZLiteStyle::uiFontDpiScaledSize(int width, int height)
{
    // Fractions are cut, not rounded: 15 at a scale of 1.25 gives 18.
    return {int(uiFontDpiScaled(width)), int(uiFontDpiScaled(height))};
}
