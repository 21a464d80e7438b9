#include "zdrovstyle.h"

#include "dozovov/core/edition.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zstylefactory.h"
#include "styleconditions.h"
#include "zrt/zcmc.h"

#include <QWidget>

namespace {

const ZStyleFactoryItem<ZDrovStyle> factoryItem("ZDrovStyle");

constexpr int FieldPadding = 4;
constexpr int FieldMinExtraWidth = 23;

// The style lays the start tab out for a logo and paints it from the tab's icon, which the tab's delegate makes the
// brand logo only for some accounts. So the hint holds only where both agree: the look and the login that the style
// asks for, and an account that the delegate gives the logo. Without the second, a tab laid out for a logo, with no
// title, would show the small plain icon alone.
bool showsStartTabLogo()
{
    if (hasBrandedStartTab())
        return true;
    return zrt::zcmc::support("DrovStyleUse365Theme") && !isShellIndependentMode()
           && (hasLoggedInUserId() || (isAccountLogined() && dozovov::isSupported(dozovov::FeatureV7Cloud)))
           && hasStartTabLogoAccount();
}

bool isShellMenu(const QWidget *widget)
{
    const QString menuClass = ZDrovStyle::menuStyleClassName();
    return widget
           && (widget->inherits(menuClass.toLatin1()) || ZDrawHelper::getObjectThemeClassName(widget) == menuClass);
}

} // namespace

ZDrovStyle::ZDrovStyle(QStyle *baseStyle)
    : ZLiteStyle(baseStyle)
{
}

int ZDrovStyle::pixelMetric(const QStyle *style, ZPixelMetric key, const QStyleOption *option, const QWidget *widget)
{
    return style ? style->pixelMetric(PixelMetric(key), option, widget) : 0;
}

QMargins ZDrovStyle::marginsMetric(const QStyle *style, ZMargnsMetric key, const QStyleOption *option,
                                   const QWidget *widget)
{
    const auto *shell = qobject_cast<const ZDrovStyle *>(style);
    return shell ? shell->marginsMetric(key, option, widget) : QMargins();
}

QSize ZDrovStyle::sizeMetric(const QStyle *style, ZSizeMetric key, const QStyleOption *option, const QWidget *widget)
{
    const auto *shell = qobject_cast<const ZDrovStyle *>(style);
    return shell ? shell->sizeMetric(key, option, widget) : QSize(0, 0);
}

QString ZDrovStyle::menuStyleClassName()
{
    return QStringLiteral("ZDrovMenu");
}

QString ZDrovStyle::styleName() const
{
    return QStringLiteral("base");
}

int ZDrovStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    if (hint == SH_LiteMenu)
        return ZLiteStyle::styleHint(hint, option, widget, returnData) > 0 || isShellMenu(widget);
    if (hint == SH_DrovTabHoverOuterCorners)
        return 0;
    if (hint == SH_DrovStartTabLogo)
        return showsStartTabLogo();
    return ZLiteStyle::styleHint(hint, option, widget, returnData);
}

QSize ZDrovStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                                   const QWidget *widget) const
{
    if (type == CT_ScrollBar) {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (!bar)
            return {};
        const int extent = pixelMetric(PM_ScrollBarExtent);
        return bar->orientation == Qt::Horizontal ? QSize(contents.width(), extent) : QSize(extent, contents.height());
    }
    if (type == CT_ComboBox || type == CT_LineEdit) {
        const int extraWidth =
            proxy()->pixelMetric(PM_FocusFrameHMargin) * 2 + 2 + pixelMetric(PM_ScrollBarExtent, option, widget);
        return contents + QSize(FieldPadding + qMax(FieldMinExtraWidth, extraWidth), FieldPadding);
    }
    return ZLiteStyle::sizeFromContents(type == CT_DrovLiteCustom2 ? CT_LiteButton : type, option, contents, widget);
}

void ZDrovStyle::polish(QWidget *widget)
{
    if (!widget->inherits("QTipLabel")) {
        ZLiteStyle::polish(widget);
        return;
    }
    widget->setContentsMargins(dpiScaledMargins(3, 0, 4, 0));
    QPalette palette;
    palette.setColor(QPalette::ToolTipText, ZDrawHelper::getColorFromTheme("tooltip", "text", QColor(88, 88, 88)));
    widget->setPalette(palette);
}
