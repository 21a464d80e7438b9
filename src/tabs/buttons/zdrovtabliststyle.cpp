/*
 * Wraps a base style for a menu and answers two requests itself, the menu's desktop margin and the
 * fill of its empty area. Every other metric and control element goes on to QProxyStyle, and so to
 * the base style.
 */
#include "zdrovtabliststyle.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QPainter>
#include <QStyleOption>

namespace {
// Unscaled: pixelMetric() passes it through ZLiteStyle::scaled() at each request, and no scaled
// value is kept.
constexpr int DesktopFrameWidth = 35;
} // namespace

ZDrovTabListStyle::ZDrovTabListStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
}

int ZDrovTabListStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    return metric == PM_MenuDesktopFrameWidth ? ZLiteStyle::scaled(DesktopFrameWidth)
                                              : QProxyStyle::pixelMetric(metric, option, widget);
}

void ZDrovTabListStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    // The menus' own background, white in the light skins, so that a dark skin gets no white band.
    if (element == CE_MenuEmptyArea)
        painter->fillRect(option->rect,
                          ZDrawHelper::getColorFromTheme("ZDrovMenu", ZDrawHelper::Prop_Background, Qt::white));
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}
