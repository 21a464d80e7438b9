/*
 * Lays out and paints combo boxes and scroll bars, and leaves other complex controls to
 * ZLiteStyle. subControlRect supplies the geometry, and the scroll bar painter asks it for the
 * slider, so the painted slider and the one reported to the widget stay the same. A combo box that
 * cannot be edited is painted as a push button, while editable ones and scroll bars claimed by the
 * light scroll drawer go to the base class. A scroll bar is painted as background, slider body,
 * then two round caps.
 */
#include "drawing_p.h"

#include "dozovov/theme/zlitestyle_lightscrolldrawer.h"

#include <optional>

using namespace drawing;
using namespace ZDrawHelper;

namespace {

constexpr int ComboFrameWidth = 3;
constexpr int ComboArrowWidth = 16;
constexpr int ComboArrowFrameWidth = 2;
/// A scroll bar with a longer range gets the shortest slider.
constexpr uint LongestScrollRange = 0x3FFFFFFF;

void drawComboBoxAsButton(const QStyle *style, const QStyleOptionComboBox *box, QPainter *painter,
                          const QWidget *widget)
{
    if (!(box->subControls & QStyle::SC_ComboBoxFrame))
        return;
    QStyleOptionButton button;
    // Copies the fields common to all options, such as state and palette. The button is given no
    // text, so the current item's text is not painted here.
    button.QStyleOption::operator=(*box);
    button.rect = shrunk(box->rect, -1);
    if (box->subControls & QStyle::SC_ComboBoxArrow)
        button.features = QStyleOptionButton::HasMenu;
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

// A combo box is laid out as a push button with an arrow, and drawn as one unless it can be edited. That look is the
// shell's on every system and version that it supports, and it supports only the one that it runs on, so no system or
// version is asked.
std::optional<QRect> comboBoxRect(const QStyleOptionComboBox *box, QStyle::SubControl subControl)
{
    const int arrowWidth = qRound(ZLiteStyle::dpiScaled(ComboArrowWidth));
    QRect rect = box->rect;
    switch (subControl) {
    case QStyle::SC_ComboBoxFrame:
    case QStyle::SC_ComboBoxListBoxPopup:
        return rect;
    case QStyle::SC_ComboBoxEditField:
        // At a scale of 1 a framed box 100 wide has its field at x 3 to 80 and its arrow strip at
        // 82 to 99. Changing one width without the other makes the two overlap or drift apart.
        return shrunk(rect, box->frame ? ComboFrameWidth : 0).adjusted(0, 0, -arrowWidth, 0);
    case QStyle::SC_ComboBoxArrow:
        return zuiopt::cutRectRight(rect, arrowWidth + (box->frame ? ComboArrowFrameWidth : 0));
    default:
        return std::nullopt;
    }
}

// Normally gives two thirds of the bar, whatever the page step: 200 of 300. The minimum applies
// when it is longer than that, and qMin keeps the slider inside a bar that is shorter than the
// minimum.
int sliderLength(const QStyleOptionSlider *bar, int barLength, int minimum)
{
    if (bar->maximum == bar->minimum)
        return barLength;
    // Subtracted as unsigned, because the range can exceed an int: from -2000000000 to 2000000000
    // it is 4000000000.
    const bool longRange = uint(bar->maximum) - uint(bar->minimum) > LongestScrollRange;
    return qMin(barLength, longRange ? minimum : qMax(minimum, 2 * barLength / 3));
}

QRect scrollBarPartRect(const QStyleOptionSlider *bar, QStyle::SubControl subControl, int minimumSlider)
{
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    const int slider = sliderLength(bar, length, minimumSlider);
    // With a length of 300 and a slider of 200 the travel is 100. A value halfway gives position
    // 50, so the three parts cover 0 to 50, 50 to 250 and 250 to 300.
    const int position = QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                         length - slider, bar->upsideDown);
    const auto stretch = [&](int start, int size) {
        return horizontal ? QRect(start, 0, size, bar->rect.height()) : QRect(0, start, bar->rect.width(), size);
    };
    switch (subControl) {
    case QStyle::SC_ScrollBarSubPage:
        return stretch(0, position);
    case QStyle::SC_ScrollBarSlider:
        return stretch(position, slider);
    case QStyle::SC_ScrollBarAddPage:
        return stretch(position + slider, length - position - slider);
    case QStyle::SC_ScrollBarGroove:
        return bar->rect;
    default:
        // The layout has no arrow buttons, so a request for one gets an empty rectangle.
        return {};
    }
}

} // namespace

QRect ZDrovStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    if (control == CC_ScrollBar) {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        return bar ? scrollBarPartRect(bar, subControl, pixelMetric(PM_ScrollBarSliderMin, bar, widget)) : QRect();
    }
    if (const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option); box && control == CC_ComboBox) {
        if (const std::optional<QRect> rect = comboBoxRect(box, subControl))
            return visualRect(box->direction, box->rect, *rect);
    }
    return ZLiteStyle::subControlRect(control, option, subControl, widget);
}

void ZDrovStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (control == CC_ComboBox && box && !box->editable) {
        // Goes through proxy(), so that a style wrapped around this one can still change the push
        // button.
        drawComboBoxAsButton(proxy(), box, painter, widget);
    } else if (control == CC_ScrollBar && !ZLiteStyle_LightScrollDrawer::checkStyleHint(widget)) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option))
            drawComplexControl_ScrollBar(bar, painter, widget);
    } else {
        ZLiteStyle::drawComplexControl(control, option, painter, widget);
    }
}

void ZDrovStyle::drawComplexControl_ScrollBar(const QStyleOptionSlider *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const QString themeClass = getObjectThemeClassName(widget);
    painter->fillRect(option->rect, getColorFromTheme(themeClass, attachPropState(Prop_Background, option), Qt::white));
    if (!(option->state & State_Enabled) || !(option->subControls & SC_ScrollBarSlider))
        return;

    QRect slider = subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
    const bool horizontal = option->orientation == Qt::Horizontal;
    // The slider gives up half its thickness at both ends, and drawHandleHeader paints the caps
    // there. With a slider of 200 x 10 and a scroll bar extent of 10, the body is 190 long and
    // each cap 5.
    const int cap = qRound((horizontal ? slider.height() : slider.width()) * 0.5);
    slider -= horizontal ? QMargins(cap, 0, cap, 0) : QMargins(0, cap, 0, cap);
    const QColor color = getColorFromTheme(themeClass, attachPropState(Prop_Content, option), QColor(0, 0, 0, 38));
    painter->fillRect(slider, color);
    drawHandleHeader(painter, slider, option->orientation, color);
}

void ZDrovStyle::drawHandleHeader(QPainter *painter, const QRect &slider, Qt::Orientation orientation,
                                  const QColor &color) const
{
    const int radius = pixelMetric(PM_ScrollBarExtent) / 2;
    const auto drawCap = [&](const QRect &cap, int roundFlags) {
        fillSmoothly(painter, getBoundPath(cap, radius, roundFlags), color);
    };
    if (orientation == Qt::Horizontal) {
        drawCap({slider.left() - radius, slider.top(), radius, slider.height()}, RoundLeft);
        // right() is the last pixel inside the rectangle, so the cap starts one further. An
        // overlap would show as a darker line, since the colour can be translucent.
        drawCap({slider.right() + 1, slider.top(), radius, slider.height()}, RoundRight);
    } else {
        drawCap({slider.left(), slider.top() - radius, slider.width(), radius}, RoundTop);
        drawCap({slider.left(), slider.bottom() + 1, slider.width(), radius}, RoundBottom);
    }
}
