#include "dropdownmenustyle.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

constexpr char ItemBackground[] = "dropdown-background-dark";
constexpr char SelectedBackground[] = "dropdown-background-light";

constexpr QPoint IconOffset(7, 5);
constexpr QSize IconSize(16, 16);
constexpr QMargins TextMargins(32, 0, 2, -1);

} // namespace

DropDownMenuStyle::DropDownMenuStyle(const QString &themeClass)
    : m_themeClass(themeClass)
{
}

QColor DropDownMenuStyle::color(const QString &property) const
{
    return ZDrawHelper::getColorFromTheme(m_themeClass, property);
}

int DropDownMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        return ZLiteStyle::scaled(1);
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void DropDownMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *) const
{
    if (element != PE_FrameMenu)
        return;
    const int inset = ZLiteStyle::scaled(1);
    painter->save();
    painter->setPen(color(SelectedBackground));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -inset, -inset));
    painter->restore();
}

void DropDownMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    const bool selected = item->state & State_Selected && !(item->state & State_Sunken);
    painter->fillRect(item->rect, color(selected ? SelectedBackground : ItemBackground));

    const QRect iconRect(item->rect.topLeft() + ZLiteStyle::dpiScaledPoint(IconOffset),
                         ZLiteStyle::dpiScaledSize(IconSize));
    item->icon.paint(painter, visualRect(item->direction, item->rect, iconRect));

    const QRect textRect = item->rect - ZLiteStyle::dpiScaledMargins(TextMargins);
    const int flags = int(visualAlignment(item->direction, Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine
                      | Qt::TextDontClip | Qt::TextShowMnemonic;
    painter->save();
    painter->setFont(item->font);
    painter->setPen(color(ZDrawHelper::Prop_Text));
    painter->drawText(visualRect(item->direction, item->rect, textRect), flags, item->text);
    painter->restore();
}
