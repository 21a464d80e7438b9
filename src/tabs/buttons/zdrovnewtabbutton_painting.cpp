/*
 * Draws the new-tab button in one of three ways: official mode takes precedence over the split
 * look, and everything else goes to ZLiteButton. The official and split painters both start from
 * initStyleOption, which settles the text before any drawing. The split painter then draws its
 * frame and two parts itself, with colours, radius and border width from the theme class. The
 * mode, hover and text flags are only read here, so whoever changes them must also ask for a
 * repaint.
 */
#include "zdrovnewtabbutton.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

#include <QPainter>

namespace {

constexpr int OfficialShift = 4;
constexpr int DefaultSplitRadius = 3;
constexpr int PlusSide = 16;
constexpr int ArrowSide = 12;

QColor splitColor(const QString &themeClass, const QString &property)
{
    // Transparent is the fallback, so a property the theme does not define leaves its area
    // unpainted.
    return ZDrawHelper::getColorFromTheme(themeClass, "splitted-" + property, Qt::transparent);
}

int splitRadius(const QWidget *button, const QString &themeClass)
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(button);
    // Corners are square only when the window is maximised under a bar that is not fat; with no
    // window found, the themed radius applies.
    if (!ZDrovUtils::usingFatTabBar() && window && window->isMaximized())
        return 0;
    return ZLiteStyle::scaled(
        ZDrawHelper::getHintFromTheme(themeClass, "splitted-" + ZDrawHelper::Prop_BorderRadius, DefaultSplitRadius));
}

void paintCentred(QPainter *painter, const QIcon &icon, int side, const QRect &area)
{
    QRect box(QPoint(), ZLiteStyle::dpiScaledSize(side, side));
    box.moveCenter(area.center());
    icon.paint(painter, box);
}

} // namespace

void ZDrovNewTabButton::initStyleOption(ZStyleOptionLiteButton *option) const
{
    ZLiteButton::initStyleOption(option);
    // No text at all, because even a blank one would push the icon off the centre.
    if (!m_textShown || !zrt::zcmc::support("NewTabButtonText"))
        option->text = m_officialMode ? text() : QString();
}

void ZDrovNewTabButton::drawText(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const
{
    const double opacity = painter->opacity();
    // The fainter of the two wins: a painter at 0.5 and a morph value of 0.8 give 0.5. The old
    // opacity is put back below because the painter belongs to the caller.
    painter->setOpacity(qMin(opacity, morphValue(TextMorphName)));
    ZLiteButton::drawText(painter, rect, option);
    painter->setOpacity(opacity);
}

void ZDrovNewTabButton::paintEvent(QPaintEvent *event)
{
    if (m_officialMode)
        paintOfficial();
    else if (m_split)
        paintSplit();
    else
        ZLiteButton::paintEvent(event);
}

// The drop-down is its highlight.
void ZDrovNewTabButton::paintOfficial()
{
    ZStyleOptionLiteButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Selected);

    QPainter painter(this);
    // The shift is mirrored for right-to-left layouts, so the drawing moves towards the leading
    // edge in both.
    painter.translate(QGuiApplication::isRightToLeft() ? OfficialShift : -OfficialShift, 0);
    style()->drawControl(ZLiteStyle::CE_LiteButton, &option, &painter, this);
}

void ZDrovNewTabButton::paintSplit()
{
    using namespace ZDrawHelper;
    ZStyleOptionLiteButton option;
    initStyleOption(&option);
    const QString &themeClass = option.themeClass;

    const int border = ZLiteStyle::scaled(getHintFromTheme(themeClass, Prop_BorderWidth, 1));
    const QRect inner = option.rect.adjusted(border, border, -border, -border);
    const int radius = splitRadius(this, themeClass);
    // Taking the border off keeps the inner curve parallel to the outer one: radius 3 and border 1
    // give 2. Square corners would give -1, hence the floor of 0.
    const int innerRadius = qMax(radius - border, 0);
    const bool active = option.state & (QStyle::State_MouseOver | QStyle::State_Sunken);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    if (active) {
        const QPainterPath ring =
            getBoundPath(option.rect, radius, option.roundFlags) - getBoundPath(inner, innerRadius, option.roundFlags);
        painter.fillPath(ring, splitColor(themeClass, Prop_Border));
    }
    if (dozovov::isAccessibilityKeyboardEnabled())
        drawFocusBorder(&painter, option);

    const auto paintPart = [&](Part part, const char *iconName, int iconSide) {
        const QRect area = partRect(part, inner);
        // Comparing the two booleans mirrors the corners: the main part is rounded left in
        // left-to-right and right in right-to-left, and the arrow part the other way round.
        const int corners = (part == MainPart) == QGuiApplication::isLeftToRight() ? RoundLeft : RoundRight;
        const QString fill =
            active && m_hoveredPart == part ? attachPropState(Prop_Background, &option) : Prop_Background;
        painter.fillPath(getBoundPath(area, innerRadius, corners), splitColor(themeClass, fill));
        paintCentred(&painter, loadIcon(iconName, this), iconSide, area);
    };
    paintPart(MainPart, "symbol_cross_zd", PlusSide);
    paintPart(ArrowPart, hasClickingStyle() ? "arrow_up_small_ardo_zd" : "arrow_down_small_ardo_zd", ArrowSide);
}
