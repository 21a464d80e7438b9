#include "drawing_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/widgets/zstyleoptionlitebutton.h"

using namespace drawing;
using namespace ZDrawHelper;

namespace {

constexpr int NewDocsTabRadius = 4;
// How far the tab count keeps from the right edge of its button.
constexpr int OneDigitInset = 2;
constexpr int ManyDigitsInset = 7;

void drawUnreadDot(QPainter *painter, const QPoint &corner, const QString &themeClass)
{
    const int radius = scaledHint(themeClass, "unReadMessageRadius");
    if (radius <= 0)
        return;
    const QSize size(2 * radius, 2 * radius);
    const QPoint center = QRect(corner, size).center();
    fillEllipse(painter, QRect(center - QPoint(radius, radius), size),
                getColorFromTheme(themeClass, "unReadMessageBkColor"));
}

} // namespace

void ZDrovStyle::drawControl_ZDrovNewDocsTab(const ZDrovStyleOptionNewDocsTab *option, QPainter *painter,
                                             const QWidget *widget) const
{
    ZPerfScope perf("ZDrovStyle::drawControl_ZDrovNewDocsTab");
    if (option->state & (State_Selected | State_MouseOver)) {
        const QColor color = getColorFromTheme(classNameOf(widget) + option->backgroundClassSuffix,
                                               option->state & State_Selected ? "background-down" : "background-hover");
        QPainterPath box;
        box.addRoundedRect(option->rect, dpiScaled(NewDocsTabRadius), dpiScaled(NewDocsTabRadius));
        if (color.isValid())
            fillSmoothly(painter, box, color);
    }

    const QString textClass = classNameOf(widget) + option->textClassSuffix;
    QRect icon;
    QRect text;
    getZDrovNewDocsTabArea(icon, text, textClass, option);
    if (!option->icon.isNull())
        drawIcon(painter, icon, option->icon, option);
    drawText(painter, text, option->text, Qt::AlignCenter, stateFont(textClass, option), textClass, option,
             Qt::ElideRight);
    if (!option->unreadMark.isEmpty())
        drawUnreadDot(painter, text.topRight(), textClass);
}

void ZDrovStyle::drawControl_ZDrovTabFileListButton(const ZStyleOptionLiteButton *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    // Constructing a copy would reset its type.
    ZStyleOptionLiteButton bare;
    bare = *option;
    bare.text.clear();
    drawControl(CE_LiteButton, &bare, painter, widget);

    const QString themeClass = getObjectThemeClassName(widget);
    const int inset = scaled(option->text.size() > 1 ? ManyDigitsInset : OneDigitInset);
    drawText(painter, option->rect.adjusted(0, 0, -inset, 0), option->text, Qt::AlignCenter,
             getFontFromTheme(themeClass, Prop_Text), themeClass, option);
}
