/*
 * Paints the window's caption buttons and the standalone window button. The four ZDrovStyle
 * methods only pass their option on to one of three helpers. The caption and close helpers pick a
 * theme class, a radius and the corners to round, then share drawTitleButton; the standalone
 * helper finds its own colour and paints into a centred box of limited size. The order is the same
 * on both paths: background, icon, then the focus ring, which must lie on top.
 */
#include "drawing_p.h"

#include "dozovov/core/inputaids.h"

using namespace drawing;
using namespace ZDrawHelper;

namespace {

using TitleButton = ZDrovStyleOptionWindowTitleButton;

constexpr int DefaultRadius = 4;
constexpr int StandaloneBoxSide = 24;

void fillTitleButtonBackground(QPainter *painter, const QColor &color, const QRect &rect, int radius, int roundFlags)
{
    // An invalid colour paints nothing, so whatever lies under the button stays visible.
    if (!color.isValid())
        return;
    if (radius > 0)
        fillSmoothly(painter, getBoundPath(rect, radius, roundFlags), color);
    else
        painter->fillRect(rect, color);
}

// The first match wins, from disabled through pressed to hovered. Hover is tested before the
// window's activity, so an enabled button in an inactive window looks disabled until the mouse
// reaches it.
QIcon::Mode titleIconMode(const TitleButton *button)
{
    if (!(button->state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (button->down)
        return QIcon::Selected;
    if (button->state & QStyle::State_MouseOver)
        return QIcon::Active;
    return button->state & QStyle::State_Active ? QIcon::Normal : QIcon::Disabled;
}

void drawTitleButtonIcon(QPainter *painter, const TitleButton *button, const QRect &area)
{
    if (!button->icon.isNull())
        paintIconInMode(painter, zuiopt::calcCenterRect(area, smallIconSize()), button->icon, Qt::AlignCenter,
                        titleIconMode(button));
}

void drawTitleButton(const TitleButton *button, QPainter *painter, const QString &themeClass, int radius,
                     int roundFlags)
{
    const QColor color = getColorFromTheme(themeClass, attachPropState(Prop_Background, button));
    fillTitleButtonBackground(painter, color, button->rect, radius, roundFlags);
    drawTitleButtonIcon(painter, button, button->rect);
    if (dozovov::isAccessibilityKeyboardEnabled())
        drawFocusRing(painter, button->rect, themeClass, button, radius, roundFlags);
}

void drawCaptionTitleButton(const TitleButton *button, QPainter *painter, const QWidget *widget)
{
    const QString themeClass = classNameOf(widget);
    drawTitleButton(button, painter, themeClass, scaledHint(themeClass, "bottom-radius"), RoundBottom);
}

void drawCloseTitleButton(const TitleButton *button, QPainter *painter, const QWidget *widget)
{
    const QString themeClass = classNameOf(widget);
    // A maximized window gets square corners; otherwise only the top right corner of the button is
    // rounded.
    drawTitleButton(button, painter, themeClass, scaledHint(themeClass, Prop_BorderRadius, DefaultRadius),
                    button->windowMaximized ? RoundNone : RoundTopRight);
}

void drawStandaloneTitleButton(const TitleButton *button, QPainter *painter, const QWidget *widget)
{
    const QString themeClass = findObjectThemeClassName(widget);
    const QString stateProperty = attachPropState(Prop_Background, button);
    QColor color = getColorFromTheme(themeClass, stateProperty, Qt::lightGray);
    // Light grey in a state stands for "no colour of its own": the button keeps its plain background.
    if (stateProperty != Prop_Background && color == QColor(Qt::lightGray))
        color = getColorFromTheme(themeClass, Prop_Background, Qt::lightGray);
    const int radius = scaledHint(themeClass, Prop_BorderRadius, DefaultRadius);
    const int side = ZLiteStyle::scaled(StandaloneBoxSide);
    const QRect &rect = button->rect;
    // At a scale of 1 a button of 40 x 20 gets a box of 24 x 20, placed 8 from the left edge and 0
    // from the top. A button smaller than the box side keeps its own size.
    const QSize size = rect.size().boundedTo({side, side});
    const QRect box(rect.left() + rect.width() / 2 - size.width() / 2,
                    rect.top() + rect.height() / 2 - size.height() / 2, size.width(), size.height());

    fillTitleButtonBackground(painter, color, box, radius, RoundAll);
    // Centred on the whole button, not on the box; a pixel goes from both sides, so the centre
    // does not move.
    drawTitleButtonIcon(painter, button, rect.adjusted(1, 0, -1, 0));
    if (dozovov::isAccessibilityKeyboardEnabled())
        drawFocusRing(painter, box, themeClass, button, radius, RoundAll);
}

} // namespace

void ZDrovStyle::drawControl_ZMinimizeButton(const TitleButton *option, QPainter *painter, const QWidget *widget) const
{
    drawCaptionTitleButton(option, painter, widget);
}

void ZDrovStyle::drawControl_ZRestoreMaximizeButton(const ZDrovStyleOptionRestoreMaximizeButton *option,
                                                    QPainter *painter, const QWidget *widget) const
{
    drawCaptionTitleButton(option, painter, widget);
}

void ZDrovStyle::drawControl_ZCloseButton(const TitleButton *option, QPainter *painter, const QWidget *widget) const
{
    drawCloseTitleButton(option, painter, widget);
}

void ZDrovStyle::drawControl_ZDrovStandaloneWindowButton(const TitleButton *option, QPainter *painter,
                                                         const QWidget *widget) const
{
    drawStandaloneTitleButton(option, painter, widget);
}
