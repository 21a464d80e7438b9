#include "zlitestyle.h"

#include "dozovov/widgets/zlitebutton.h"
#include "zdrawhelper.h"

#include <QPainter>
#include <QStyleOption>

using namespace ZDrawHelper;

namespace {

QString pushButtonClass(const QStyleOption *option)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (button && (button->features & QStyleOptionButton::Flat))
        return "QToolButton";
    return button && (button->features & QStyleOptionButton::DefaultButton) ? "QPushButton-Default" : "QPushButton";
}

// Only the keyboard's focus gets a ring: a click leaves the focus on a control as well.
void drawKeyboardRing(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option)
{
    if (option->state & QStyle::State_KeyboardFocusChange)
        drawFocusBorder(painter, rect, themeClass, option, RoundAll,
                        ZLiteStyle::scaled(getHintFromTheme(themeClass, Prop_BorderRadius)));
}

QRect buttonPanelRect(const QStyleOption *option, const QWidget *widget)
{
    // A combo box that is drawn as a button overhangs itself, which would cut the outline off.
    return widget && widget->inherits("QComboBox") ? option->rect & widget->rect() : option->rect;
}

// The panel alone, without the ring of the keyboard's focus.
void drawButtonBackdrop(QPainter *painter, const QStyleOption *option, const QWidget *widget)
{
    // A click leaves the focus on the button as well; only the keyboard's focus gets the ring, and no style draws one
    // over the panel.
    ZDrawBackGroundExArgs plain;
    plain.ignoredStates.focus = true;
    drawBackGround(painter, buttonPanelRect(option, widget), pushButtonClass(option), option, plain);
}

void drawButtonPanel(QPainter *painter, const QStyleOption *option, const QWidget *widget)
{
    drawButtonBackdrop(painter, option, widget);
    drawKeyboardRing(painter, buttonPanelRect(option, widget), pushButtonClass(option), option);
}

void drawArrow(QPainter *painter, const QRect &rect, const char *name, const QStyleOption *option)
{
    const int side = ZLiteStyle::scaled(16);
    drawIcon(painter, QStyle::alignedRect(option->direction, Qt::AlignCenter, {side, side}, rect), loadIcon(name),
             option);
}

void drawField(QPainter *painter, const QStyleOption *option)
{
    ZDrawBackGroundExArgs args;
    args.ignoredStates.down = true;
    args.ignoredStates.hover = option->state & QStyle::State_HasFocus;
    drawBackGround(painter, option->rect, "QLineEdit", option, args);
}

void drawIndicator(QPainter *painter, const QStyleOption *option, bool round)
{
    const bool marked = option->state & (QStyle::State_On | QStyle::State_NoChange);
    const QString themeClass = marked ? "QCheckBox-Checked" : "QCheckBox";
    ZDrawBackGroundExArgs args;
    args.ignoredStates.down = args.ignoredStates.focus = true;
    if (round)
        args.radius = option->rect.width();
    drawBackGround(painter, option->rect, themeClass, option, args);
    if (marked) {
        const char *mark = round ? "dot" : option->state & QStyle::State_On ? "check_bold" : "minus_bold";
        drawIcon(painter, option->rect, loadIcon(mark), nullptr, false, themeClass);
    }
}

void drawProgress(QPainter *painter, const QStyleOptionProgressBar *bar)
{
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    QRect done = bar->rect;
    done.setWidth(int(done.width() * qBound<qint64>(0, qint64(bar->progress) - bar->minimum, range) / range));
    drawBackGroundPlus(painter, QStyle::visualRect(bar->direction, bar->rect, done),
                       getBrushFromTheme("QProgressBar", Prop_Content), {},
                       ZLiteStyle::scaled(getHintFromTheme("QProgressBar", Prop_BorderRadius)));
}

} // namespace

void ZLiteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
        return drawButtonPanel(painter, option, widget);
    case PE_PanelButtonTool:
        return drawBackGround(painter, option->rect, "QToolButton", option);
    case PE_FrameFocusRect:
        if (option->state & State_KeyboardFocusChange) {
            drawBorder(painter, option->rect, {}, option, RoundAll, scaled(4), -1, {}, {}, scaled(1),
                       paletteColor("focus"));
            // On a control of a strong colour of its own, as a button that a style sheet paints blue, the focus colour
            // alone vanishes: a light line inside it keeps the ring in sight.
            const int line = scaled(1);
            drawBorder(painter, option->rect.adjusted(line, line, -line, -line), {}, option, RoundAll, scaled(3), -1,
                       {}, {}, line, QColor(Qt::white));
        }
        return;
    case PE_PanelLineEdit:
        // An editor without a frame lies inside another control, which has drawn the field.
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option); frame && frame->lineWidth > 0)
            return drawField(painter, option);
        break;
    case PE_Frame:
    case PE_FrameGroupBox:
        drawBorder(painter, option->rect, {}, option, RoundAll, 0, -1, {}, {}, 1, paletteColor("line"));
        // A framed view that the keys reach, as a text to read, rings itself: nothing inside it shows the focus.
        if (element == PE_Frame && (option->state & State_HasFocus))
            drawKeyboardRing(painter, option->rect, {}, option);
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
    case PE_IndicatorRadioButton:
        return drawIndicator(painter, option, element == PE_IndicatorRadioButton);
    case PE_IndicatorArrowDown:
        return drawArrow(painter, option->rect, "chevron_down", option);
    case PE_IndicatorArrowUp:
        return drawArrow(painter, option->rect, "chevron_up", option);
    case PE_IndicatorArrowLeft:
        return drawArrow(painter, option->rect, "chevron_left", option);
    case PE_IndicatorArrowRight:
        return drawArrow(painter, option->rect, "chevron_right", option);
    case PE_PanelItemViewItem:
        if ((option->state & (State_MouseOver | State_Selected | State_Enabled)) == (State_MouseOver | State_Enabled))
            painter->fillRect(option->rect, paletteColor("hover"));
        break;
    case PE_PanelMenu:
        return drawPrimitive_MenuPanel(option, painter, widget);
    case PE_PanelTipLabel:
        return drawBackGround(painter, option->rect, "ZTipWidget", nullptr);
    case PE_FrameMenu:
    case PE_FrameDefaultButton:
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ZLiteStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (element == CE_LiteButton) {
        const auto *button = qobject_cast<const ZLiteButton *>(widget);
        if (const auto *look = qstyleoption_cast<const ZStyleOptionLiteButton *>(option); look && button)
            button->draw(painter, *look);
        return;
    }
    switch (element) {
    case CE_PushButtonLabel:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton label(*button);
            if (pushButtonClass(option) == "QPushButton-Default")
                label.palette.setColor(QPalette::ButtonText,
                                       getColorFromTheme(pushButtonClass(option), attachPropState(Prop_Text, option)));
            return QProxyStyle::drawControl(element, &label, painter, widget);
        }
        break;
    case CE_PushButtonBevel:
        // A flat button has no panel, which draws the ring of the others. The base style gives it one only while it
        // is down; it shows the pointer over it as a tool button does, or nothing would tell it from a line of text.
        // The ring comes once, over whichever panel it has: a second one would darken its soft edge.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            button && (button->features & QStyleOptionButton::Flat)) {
            if ((button->state & (State_Enabled | State_MouseOver)) == (State_Enabled | State_MouseOver)
                && !(button->state & (State_Sunken | State_On)))
                drawButtonBackdrop(painter, option, widget);
            // The panel that the base style draws while it is down or checked comes without a ring of its own.
            QStyleOptionButton panel(*button);
            panel.state &= ~State_KeyboardFocusChange;
            QProxyStyle::drawControl(element, &panel, painter, widget);
            return drawKeyboardRing(painter, option->rect, pushButtonClass(option), option);
        }
        break;
    case CE_CheckBox:
    case CE_RadioButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            return drawCheckBox(button, element == CE_RadioButton, painter, widget);
        break;
    case CE_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            return drawMenuItem(item, painter, widget);
        break;
    case CE_MenuEmptyArea:
        return;
    case CE_HeaderSection:
    case CE_HeaderEmptyArea:
        painter->fillRect(option->rect, option->palette.base());
        return painter->fillRect(option->rect.adjusted(0, option->rect.height() - 1, 0, 0), paletteColor("line"));
    case CE_ProgressBarGroove:
        return drawBackGround(painter, option->rect, "QProgressBar", nullptr);
    case CE_ProgressBarContents:
        // The base style animates a bar that has no range.
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
            bar && bar->maximum > bar->minimum && (bar->state & State_Horizontal) && !bar->invertedAppearance)
            return drawProgress(painter, bar);
        break;
    case CE_Splitter:
        return drawControl_Splitter(option, painter, widget);
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ZLiteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (control == CC_ScrollBar && bar)
        drawScrollBar(bar, painter, widget);
    else if (control == CC_ComboBox && box)
        drawComboBox(box, painter, widget);
    else if (const auto *spinBox = qstyleoption_cast<const QStyleOptionSpinBox *>(option))
        drawSpinBox(spinBox, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// As the base style draws it, but with this style's parts, which leave room for the focus ring round the box and the
// label.
void ZLiteStyle::drawCheckBox(const QStyleOptionButton *button, bool radio, QPainter *painter,
                              const QWidget *widget) const
{
    QStyleOptionButton part(*button);
    part.rect = proxy()->subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, button, widget);
    proxy()->drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter, widget);
    part.rect = proxy()->subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, button, widget);
    proxy()->drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
    drawKeyboardRing(painter,
                     proxy()->subElementRect(radio ? SE_RadioButtonFocusRect : SE_CheckBoxFocusRect, button, widget),
                     "QCheckBox", button);
}

void ZLiteStyle::drawControl_Splitter(const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    drawBackGround(painter, option->rect, "QSplitterHandle", option);
}

void ZLiteStyle::drawScrollBar(const QStyleOptionSlider *bar, QPainter *painter, const QWidget *widget) const
{
    // A scroll bar tells Qt that it paints all of itself.
    painter->fillRect(bar->rect, bar->palette.window());
    if (bar->maximum == bar->minimum)
        return;
    const QRect slider = proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    drawBackGroundPlus(painter, slider.marginsRemoved(dpiScaledMargins(1, 1, 1, 1)),
                       getBrushFromTheme("QScrollBar", attachPropState(Prop_Content, bar)), {}, scaled(4));
}

void ZLiteStyle::drawComboBox(const QStyleOptionComboBox *box, QPainter *painter, const QWidget *widget) const
{
    if (box->editable)
        drawField(painter, box);
    else if (box->frame)
        drawButtonPanel(painter, box, widget);
    if (box->subControls & SC_ComboBoxArrow)
        drawArrow(painter, proxy()->subControlRect(CC_ComboBox, box, SC_ComboBoxArrow, widget), "chevron_down", box);
}

void ZLiteStyle::drawSpinBox(const QStyleOptionSpinBox *box, QPainter *painter, const QWidget *widget) const
{
    if (box->frame)
        drawField(painter, box);
    if (box->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    for (const SubControl part : {SC_SpinBoxUp, SC_SpinBoxDown}) {
        const bool up = part == SC_SpinBoxUp;
        QStyleOption button(*box);
        button.rect = proxy()->subControlRect(CC_SpinBox, box, part, widget);
        if (!(box->stepEnabled & (up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled)))
            button.state.setFlag(State_Enabled, false);
        if (box->activeSubControls == part)
            drawBackGround(painter, button.rect, "QToolButton", &button);
        drawArrow(painter, button.rect, up ? "chevron_up" : "chevron_down", &button);
    }
}
