/*
 * Draws a check row by hand: the theme's background, a rounded fill under the pointer, and a focus
 * border when keyboard accessibility is on. The base class builds the labels and sets the tick;
 * this class hands it the look and adds the keyboard focus with its text. Hover is not stored but
 * worked out from the pointer's position at each paint.
 */
#include "zplexaclosetipswidget.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "style/metrics/zdrovstyle.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace {

const QString ItemThemeClass = QStringLiteral("ZMenuWidgetItem");
constexpr QMargins RowMargins(0, 2, 0, 2);

QColor itemColor(const QString &property, const QColor &defaultColor = {})
{
    return ZDrawHelper::getColorFromTheme(ItemThemeClass, property, defaultColor);
}

} // namespace

ZPlexaCloseTipsWidget::ZPlexaCloseTipsWidget(QWidget *parent)
    : ZStoreCloseTipsWidget(parent, {ItemThemeClass, RowMargins, "plexaCloseTips_label", "symbol_tick_zd"})
{
    // Otherwise the row keeps the QWidget default and takes no focus.
    if (dozovov::isAccessibilityKeyboardEnabled())
        setFocusPolicy(Qt::TabFocus);
}

void ZPlexaCloseTipsWidget::setText(const QString &text)
{
    ZStoreCloseTipsWidget::setText(text);
    setProperty(ZLiteUi::Prop_TabFocusText, text);
}

void ZPlexaCloseTipsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), itemColor(ZDrawHelper::Prop_Background, Qt::white));
    const int radius = ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(ItemThemeClass, "menuitem-radius", 0));
    if (m_textLabel && m_textLabel->isEnabled() && rect().contains(mapFromGlobal(QCursor::pos()))) {
        // An enabled row under the pointer: without State_Enabled the state would name the disabled look.
        const QBrush hover = ZDrawHelper::getBrushFromTheme(
            ItemThemeClass,
            ZDrawHelper::attachPropState(ZDrawHelper::Prop_Background, QStyle::State_Enabled | QStyle::State_MouseOver),
            QBrush(Qt::NoBrush), false);
        // NoBrush is the fallback passed above; with it the row keeps its plain background.
        if (hover.style() != Qt::NoBrush) {
            const int side = ZLiteStyle::scaled(1), top = ZLiteStyle::scaled(2);
            // The fill is inset by 1 at the sides and by 2 at top and bottom: at a scale of 1, a
            // row of 230 by 40 gets a fill of 228 by 36.
            ZDrawHelper::drawBackGroundPlus(&painter, rect().adjusted(side, top, -side, -top), hover, QColor(), radius,
                                            ZDrawHelper::RoundAll);
        }
    }
    if (dozovov::isAccessibilityKeyboardEnabled()) {
        QStyleOption option;
        // Copies the widget's state, focus included, into the option that goes to the border
        // drawing.
        option.initFrom(this);
        ZDrawHelper::drawFocusBorder(&painter, rect(), ItemThemeClass, &option, ZDrawHelper::RoundAll, radius);
    }
}
