/*
 * Draws a clickable text for a menu row, and supplies the hover plate and focus frame that the
 * surrounding row draws as well. A mouse release inside the label or an accessible press ends in
 * clicked; the pointer's entering or leaving ends in hoverStateChanged, on which the row repaints.
 * Painting goes from plate to frame to text, so the text stays on top.
 */
#include "zdrovclickedlabel.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int DefaultFocusRadius = 4;

int menuRadius(const QString &themeClass, int defaultRadius)
{
    // The fallback is scaled like the theme's value, so callers pass it at 100 %: 0 for the hover
    // plate, 4 for the focus frame.
    return ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(themeClass, QStringLiteral("menu-radius"), defaultRadius));
}

} // namespace

ZDrovClickedLabel::ZDrovClickedLabel(QWidget *parent)
    : QLabel(parent)
{
    if (dozovov::isAccessibilityKeyboardEnabled())
        setFocusPolicy(Qt::TabFocus);
    // It is clicked, not read.
    dozovov::setSpokenRole(this, QAccessible::PushButton);
    setProperty(ZDrawHelper::ObjectThemeClassName, MenuItemThemeClass);
}

void ZDrovClickedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that took the press, so a pointer dragged off the label
    // before letting go gives no click.
    if (isEnabled() && rect().contains(event->pos()))
        emit clicked();
}

void ZDrovClickedLabel::accessiblePress()
{
    emit clicked();
}

void ZDrovClickedLabel::enterEvent(QEvent *event)
{
    emit hoverStateChanged();
    QLabel::enterEvent(event);
}

void ZDrovClickedLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    emit hoverStateChanged();
}

// Replaces QLabel's own painting: the text is centred in the whole rect, so contents margins widen
// the size hint but do not shift the text.
void ZDrovClickedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (underMouse() && isEnabled())
        drawMenuHoverBackground(&painter, rect(), menuRadius(MenuItemThemeClass, 0));
    if (dozovov::isAccessibilityKeyboardEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        drawKeyboardFocusBorder(&painter, this, option, rect());
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void drawMenuHoverBackground(QPainter *painter, const QRect &rect, int radius)
{
    const QBrush brush = ZDrawHelper::getBrushFromTheme(MenuItemThemeClass, "background-hover", {}, false);
    if (brush.style() != Qt::NoBrush)
        ZDrawHelper::drawBackGroundPlus(painter, rect, brush, QColor(), radius);
}

void drawKeyboardFocusBorder(QPainter *painter, const QWidget *widget, const QStyleOption &option, const QRect &rect)
{
    // The state flag is filled by QStyleOption::initFrom, so callers must run that on the widget
    // before they pass the option.
    if (!widget->hasFocus() || !option.state.testFlag(QStyle::State_KeyboardFocusChange))
        return;
    const QString themeClass = ZDrawHelper::getObjectThemeClassName(widget);
    ZDrawHelper::drawFocusBorder(painter, rect, themeClass, &option, ZDrawHelper::RoundAll,
                                 menuRadius(themeClass, DefaultFocusRadius));
}
