/*
 * Gives pop-up windows their shadow and draws the panel and items of menus. A pop-up passed to
 * stylizePopup gets a child object that filters its events: a translucent window has the shadow
 * painted into the margin round its plate, an opaque one has that margin cut off at each resize.
 * Menu items are measured and drawn by separate methods that share one icon column and one set of
 * constants, so a change of layout has to reach both. Item geometry is worked out left to right
 * and mirrored just before drawing.
 */
#include "zlitestyle.h"

#include "dozovov/widgets/windowshape.h"
#include "os/x11/windows.h"
#include "zdrawhelper.h"
#include "zliteui.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int DefaultShadowAlpha = 60;
constexpr int MenuIconSide = 16;
constexpr int MenuItemHeight = 30;
constexpr int MenuSeparatorHeight = 9;
constexpr int MenuItemPadding = 10;
constexpr int MenuShortcutGap = 24;

// A null menu, or one whose property is unset or empty, gets the common item class.
QString menuItemClass(const QWidget *menu)
{
    const QString named = menu ? menu->property(ZLiteUi::Prop_MenuItemThemeClass).toString() : QString();
    return named.isEmpty() ? QStringLiteral("ZMenuWidgetItem") : named;
}

/// Paints the shadow in the margin of a pop-up before the pop-up paints itself, or cuts the margin off.
class PopupShadow : public QObject
{
public:
    // The pop-up is the parent, so it deletes this filter along with itself and m_popup stays
    // valid throughout.
    PopupShadow(QWidget *popup, int margin, int alpha, const QPoint &offset)
        : QObject(popup)
        , m_popup(popup)
        , m_margin(margin)
        , m_alpha(alpha)
        , m_offset(offset)
    {
        setObjectName(Name);
        popup->installEventFilter(this);
    }

    static constexpr char Name[] = "popupShadow";

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Read at each event, not kept from construction, so a change of the attribute later on
        // still picks the right branch.
        const bool translucent = m_popup->testAttribute(Qt::WA_TranslucentBackground);
        if (event->type() == QEvent::Paint && translucent) {
            paint();
            m_pointerPlate.follow(m_popup, m_popup->rect().adjusted(m_margin, m_margin, -m_margin, -m_margin));
        } else if (event->type() == QEvent::Resize && !translucent) {
            cutToPlate();
        } else if (event->type() == QEvent::Hide) {
            m_pointerPlate.forget();
        }
        // The event must go on to the pop-up: returning true after a paint would leave the shadow
        // without its contents.
        return false;
    }

private:
    // At a scale that splits the toolkit's units, the plate's edge falls within a pixel of the screen, which the
    // margin's part would show dark: only the pixels that the plate covers are kept.
    void cutToPlate()
    {
        constexpr int LeastCoverage = 200;
        // A pop-up of 200 by 100 with a margin of 10 has its plate at (10, 10), 180 by 80.
        const QRect plate = m_popup->rect().adjusted(m_margin, m_margin, -m_margin, -m_margin);
        zlite::cutToShape(
            m_popup, [plate](QPainter *painter) { painter->fillRect(plate, Qt::black); }, LeastCoverage);
    }

    void paint()
    {
        ZDrawHelper::ZDrawShadowArgs args;
        args.radius = ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(ZDrawHelper::getObjectThemeClassName(m_popup),
                                                                       ZDrawHelper::Prop_BorderRadius));
        // The blur gives up what the offset takes, so the shifted shadow still ends within the
        // margin: with a margin of 10 and an offset of (0, 4) it is 6, and 6 + 4 reaches the edge.
        args.blur = m_margin - qMax(qAbs(m_offset.x()), qAbs(m_offset.y()));
        args.offsetX = m_offset.x();
        args.offsetY = m_offset.y();
        args.margin = m_margin;
        args.rect = m_popup->rect();
        args.color = QColor(0, 0, 0, m_alpha);
        // Lives only within this call, since the pop-up opens a painter of its own next and a
        // widget takes one at a time.
        QPainter painter(m_popup);
        ZDrawHelper::drawShadowBorder(&painter, args);
    }

    QWidget *m_popup;
    int m_margin;
    int m_alpha;
    QPoint m_offset;
    zlite::PointerPlate m_pointerPlate;
};

QIcon menuItemIcon(const QStyleOptionMenuItem *item)
{
    // An icon of the item's own wins over the mark; drawMenuItem then shows the checked state as a
    // plate behind it.
    if (item->checked && item->icon.isNull())
        return ZDrawHelper::loadIcon(item->checkType == QStyleOptionMenuItem::Exclusive ? "dot" : "check");
    return item->icon;
}

} // namespace

// Without a compositor, X11 does not blend a window's transparent pixels with what lies beneath.
bool ZLiteStyle::supportsTranslucentWindows()
{
    return os::isCompositorPresent();
}

void ZLiteStyle::stylizePopup(QWidget *popup, QStyle *style, bool shadow, int margin, int shadowAlpha, int windowFlags,
                              const QPoint &shadowOffset)
{
    if (!popup)
        return;
    // QWidget::setStyle takes no ownership, so the caller must keep the style alive as long as the
    // pop-up uses it.
    if (style && style != popup->style())
        popup->setStyle(style);
    // -1 leaves the flags alone. Setting them hides a visible widget, so this belongs before the
    // pop-up is shown.
    if (windowFlags != -1)
        popup->setWindowFlags(Qt::WindowFlags(QFlag(windowFlags)));
    ZDrawHelper::attachMenuShadowBorder(popup, shadow);

    // A repeated call replaces the earlier shadow instead of painting a second one over it. The
    // search goes by object name because PopupShadow has no Q_OBJECT to be found by type.
    delete popup->findChild<QObject *>(PopupShadow::Name, Qt::FindDirectChildrenOnly);
    if (shadow && margin > 0)
        new PopupShadow(popup, margin, shadowAlpha < 0 ? DefaultShadowAlpha : shadowAlpha, shadowOffset);
}

void ZLiteStyle::drawShadowBorder(QPainter *painter, const QGradient &middle, const QGradient &left,
                                  const QGradient &right, double opacity, bool atBottom, const QRect &rect, int inset,
                                  int thickness)
{
    const int side = qMin(scaled(thickness), rect.height());
    // QRect::bottom() is the last row inside, hence the + 1: for a height of 40 from 0 and a side
    // of 8, the lower strip starts at 32 and ends at 39.
    const QRect strip(rect.left() + inset, atBottom ? rect.bottom() + 1 - side : rect.top(), rect.width() - 2 * inset,
                      side);
    const auto fill = [painter](const QRect &piece, const QGradient &gradient) {
        if (gradient.type() != QGradient::NoGradient)
            painter->fillRect(piece, gradient);
    };
    painter->save();
    painter->setOpacity(painter->opacity() * opacity);
    // The middle stops short of both square ends, so no pixel is filled twice and darkened at the
    // joins.
    fill(strip.adjusted(side, 0, -side, 0), middle);
    fill({strip.left(), strip.top(), side, side}, left);
    fill({strip.right() + 1 - side, strip.top(), side, side}, right);
    painter->restore();
}

void ZLiteStyle::drawPrimitive_MenuPanel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const bool translucent = widget && widget->testAttribute(Qt::WA_TranslucentBackground);
    QString themeClass = ZDrawHelper::getObjectThemeClassName(widget);
    if (!ZDrawHelper::hasThemeClass(themeClass))
        themeClass = "QMenu";
    ZDrawHelper::ZDrawBackGroundExArgs args;
    args.radius = translucent ? -1 : 0;
    ZDrawHelper::drawBackGround(painter, option->rect, themeClass, nullptr, args);
}

// Both conditions describe the menu as a whole, so its items get the same column and their texts
// line up, with or without an icon.
int ZLiteStyle::menuIconColumnWidth(const QStyleOptionMenuItem *item, const QWidget *widget) const
{
    const QMargins margins = marginsMetric(MM_MenuItemIcon, item, widget);
    if (item->maxIconWidth == 0 && !item->menuHasCheckableItems)
        return margins.left();
    return margins.left() + int(uiFontDpiScaled(MenuIconSide)) + margins.right();
}

QSize ZLiteStyle::menuItemSize(const QStyleOptionMenuItem *item, const QSize &contents, const QWidget *widget) const
{
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return {contents.width(), scaled(MenuSeparatorHeight)};
    // Beyond the text, this leaves 16 for a submenu's arrow and 10 for the padding at the right,
    // before scaling.
    int width = menuIconColumnWidth(item, widget) + contents.width() + scaled(MenuIconSide + MenuItemPadding);
    if (item->text.contains('\t'))
        width += scaled(MenuShortcutGap);
    return {width, qMax(contents.height(), int(uiFontDpiScaled(MenuItemHeight)))};
}

void ZLiteStyle::drawMenuItem(const QStyleOptionMenuItem *item, QPainter *painter, const QWidget *widget) const
{
    using namespace ZDrawHelper;
    const QRect rect = item->rect;
    const int padding = scaled(MenuItemPadding);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->fillRect(rect.left() + padding, rect.center().y(), rect.width() - 2 * padding, scaled(1),
                          getColorFromTheme("ZLiteMenuItem", Prop_Separator));
        return;
    }

    // A menu marks the item under the pointer as selected.
    QStyleOption look(*item);
    // Starts from the enabled flag alone, so a disabled item under the pointer gets no highlight.
    look.state = item->state & State_Enabled;
    if ((item->state & State_Selected) && (item->state & State_Enabled)) {
        look.state |= State_MouseOver;
        drawBackGround(painter, rect, menuItemClass(widget), &look);
    }
    // In a right-to-left item 200 wide, an icon 16 wide at 10 moves to 174.
    const auto visual = [item](const QRect &part) { return visualRect(item->direction, item->rect, part); };

    const int side = int(uiFontDpiScaled(MenuIconSide));
    const int iconTop = rect.top() + (rect.height() - side) / 2;
    const QRect iconRect(rect.left() + marginsMetric(MM_MenuItemIcon, item, widget).left(), iconTop, side, side);
    if (item->checked && !item->icon.isNull())
        drawBackGroundPlus(painter, visual(iconRect).marginsAdded(dpiScaledMargins(3, 3, 3, 3)),
                           paletteColor("accent-soft"), {}, scaled(4));
    drawIcon(painter, visual(iconRect), menuItemIcon(item), &look);

    // Starts where menuItemSize assumed the text would, so the measured width fits what is drawn.
    const QRect textRect = rect.adjusted(menuIconColumnWidth(item, widget), 0, -padding, 0);
    const int flags =
        Qt::AlignVCenter | Qt::TextSingleLine
        | (proxy()->styleHint(SH_UnderlineShortcut, item, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    const auto draw = [&](const QString &text, Qt::Alignment alignment, const QString &property) {
        drawText(painter, visual(textRect), text, flags | int(visualAlignment(item->direction, alignment)), item->font,
                 menuItemClass(widget), &look, Qt::ElideNone, property);
    };
    // "Open\tCtrl+O" gives "Open" here and "Ctrl+O" at the far end of the same rectangle; a
    // submenu shows its arrow there instead.
    draw(item->text.section('\t', 0, 0), Qt::AlignLeft, Prop_Text);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        const QRect arrow(rect.right() - padding / 2 - side, iconTop, side, side);
        drawIcon(painter, visual(arrow),
                 loadIcon(item->direction == Qt::RightToLeft ? "chevron_left" : "chevron_right"), &look);
    } else {
        draw(item->text.section('\t', 1), Qt::AlignRight, "shortcut");
    }
}
