/*
 * Paints regular tabs and two fake tabs. A regular tab builds its theme class from the widget, the
 * lock state and the page type, gets its layout from getZDrovTabArea, and is then painted in
 * layers from the background up to the separator. The fake tabs use one fixed theme class and work
 * out their own body and label, but share the shape, shadow and slide block helpers. Icons, texts
 * and separators are laid out from left to right and mirrored by toVisualRect just before
 * painting, so a rectangle must not be mirrored earlier as well.
 */
#include "drawing_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/theme/zrtlhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "startup/core/zdrovstartup.h"
#include "style/metrics/styleconditions.h"
#include "util/settings/zdrovutils.h"
#include "util/system/filenames.h"
#include "zrt/zcmc.h"

using namespace drawing;
using namespace ZDrawHelper;
using ZRTLHelper::toVisualRect;

namespace {

constexpr int StateIconInset = 7;
constexpr int StateIconTopWithoutCloseButton = 14;
constexpr int FakeTabRadius = 3;
constexpr int FakeTabIconGap = 4; // Not scaled.

// Both fake tabs look up their theme under this name, whatever widget they are drawn for.
const QString FakeTabClass = QStringLiteral("ZDrovTab");

QString ofdSuffix()
{
    return zrt::zcmc::support("UseNonfinanceOFDIcon") ? "-Ofd-Nonfinance" : "-Ofd";
}

QString startTabSuffix()
{
    if (!isShellIndependentMode())
        return ZDrovUtils::isNewBrandLook() ? "-Ardo365" : "";

    using Type = ZDrovStartup::IndependentAppType;
    // Built once, on the first call. Ofd is absent because ofdSuffix chooses between two names at
    // run time; any other type not listed gives an empty suffix.
    static const QMap<Type, QString> suffixes = {
        {Type::Writer, "-Ardo"}, {Type::Spreadsheet, "-Calq"}, {Type::Presentation, "-Slyd"},
        {Type::Pdf, "-Marrel"},  {Type::FlowChart, "-Flow"},   {Type::MindMap, "-Mind"},
    };
    const Type type = drovApp->startupInfo()->getIndependentAppType();
    if (type == Type::Ofd)
        return ofdSuffix();
    const bool official = type == Type::Writer && drovApp->isOfficialIndepentComponent();
    // An official Writer component gives "-Ardo-Official", and pageSuffix puts "-StartPage" in
    // front of it.
    return suffixes.value(type) + (official ? "-Official" : "");
}

QString pageSuffix(int pageType)
{
    switch (pageType) {
    case ZDrovPluginWidget::pageStartPage:
        return "-StartPage" + startTabSuffix();
    case ZDrovPluginWidget::pageArdo:
        return "-Ardo";
    case ZDrovPluginWidget::pageCalq:
        return "-Calq";
    case ZDrovPluginWidget::pageSlyd:
        return "-Slyd";
    case ZDrovPluginWidget::pageMarrel:
        return "-Marrel";
    case ZDrovPluginWidget::pageOfd:
        return ofdSuffix();
    default:
        return {};
    }
}

bool isInMaximizedWindow(const QWidget *widget)
{
    const ZDrovMainWindow *window = widget ? ZDrovApplication::findRelativeDrovMainWindow(widget) : nullptr;
    return window && window->isMaximized();
}

ZDrawBackGroundExArgs tabShape(const ZDrovStyleTab *tab, int roundFlags, int radius, bool square)
{
    ZDrawBackGroundExArgs args;
    args.roundFlags = roundFlags;
    args.radius = radius;
    args.opacity = tab->tabOpacity;
    args.shape = &ZDrovStyle::getTabPath;
    args.squareWhenMaximized = square;
    return args;
}

int outerRadius(const ZDrovStyle *style, const ZDrovStyleTab *tab, const QWidget *widget)
{
    // Sunken wins over hover: a tab in both states keeps its arcs. A radius of 0 makes
    // drawTabBackground stop before the arcs.
    const bool onlyHovered = (tab->state & QStyle::State_MouseOver) && !(tab->state & QStyle::State_Sunken);
    if (onlyHovered && !style->styleHint(ZDrovStyle::SH_DrovTabHoverOuterCorners, tab, widget))
        return 0;
    return style->pixelMetric(ZDrovStyle::PM_DrovTabOuterRadius);
}

/// The tab's shape, and the arcs outside its bottom corners that join it to the page.
void drawTabBackground(QPainter *painter, const QRect &rect, const QString &themeClass, const ZDrovStyleTab *tab,
                       int outerRadius, const ZDrawBackGroundExArgs &args)
{
    if (!painter || !rect.isValid() || !tab || tab->skipBackground)
        return;
    if (tab->paletteBackground)
        painter->fillRect(rect, tab->palette.window());
    else
        drawBackGround(painter, rect, themeClass, tab, args);

    if (outerRadius < 1 || !(tab->state & (QStyle::State_Sunken | QStyle::State_MouseOver)))
        return;
    QColor color = getColorFromTheme(themeClass, attachPropState(Prop_Background, tab),
                                     getColorFromTheme(themeClass, Prop_Background, Qt::white));
    // The arcs fade with a hovered tab: alpha 255 at an opacity of 0.5 becomes 127. The bounds
    // keep the value in the range that setAlpha accepts. For a sunken tab the arcs keep the full
    // colour.
    if (!(tab->state & QStyle::State_Sunken))
        color.setAlpha(qBound(0, int(color.alpha() * tab->tabOpacity), 255));
    for (const Qt::Corner corner : {Qt::BottomRightCorner, Qt::BottomLeftCorner})
        fillSmoothly(painter, getOutterCornerArcPath(rect, outerRadius, corner), color);
}

// With a shadow, paint may be run on another painter than the one passed in, so callers must paint
// on the painter that they receive and not on a captured one.
void drawWithShadow(QPainter *painter, const QString &themeClass, const ZDrovStyleTab *tab,
                    const std::function<void(QPainter *)> &paint)
{
    if (tab->drawShadow)
        drawShadowPixmap(painter, themeClass, tab->rect, paint);
    else
        paint(painter);
}

void drawTitle(QPainter *painter, const QRect &rect, const QString &themeClass, const ZDrovStyleTab *tab)
{
    const QFont font = stateFont(themeClass, tab);
    QString title = tab->text;
    Qt::TextElideMode elideMode = Qt::ElideMiddle;
    if (isDocumentPageType(tab->pageType)) {
        // Measured with the suffix still on. A title 80 wide in a rectangle of 60 loses its suffix
        // and is elided if it is still too long; in a rectangle of 90 it is drawn whole. A new
        // document loses its suffix either way.
        const bool fits = QFontMetrics(font).horizontalAdvance(title) <= rect.width();
        if (tab->newDocument || !fits)
            title = chopLastSuffix(title);
        if (tab->pageType == ZDrovPluginWidget::pageUserCenter)
            elideMode = Qt::ElideRight;
        else if (fits)
            elideMode = Qt::ElideNone;
    }
    const QString officialClass = themeClass + "_Official";
    const Qt::Alignment alignment = isStartTab(tab) ? Qt::AlignHCenter : ZRTLHelper::toVisualAlignment(Qt::AlignLeft);
    drawText(painter, toVisualRect(rect, tab->rect), title, alignment | Qt::AlignVCenter, font,
             tab->officialView && hasThemeClass(officialClass) ? officialClass : themeClass, tab, elideMode);
}

/// Like a badge, on the top right corner of the content.
QRect stateIconRect(const ZDrovStyle *style, const ZDrovStyleTab *tab, const QRect &body)
{
    const QRect &button = tab->closeButtonRect;
    const QRect content = body - style->marginsMetric(ZDrovStyle::MM_DrovTabContent, tab);
    // The right edge is measured from the close button if there is one, otherwise from the
    // content. With the button's left at 180, a scale of 1 and a shift of 2, the edge lies at 175
    // and the icon also rises by 2.
    const int right = int((button.isValid() ? button.left() : content.right()) - ZLiteStyle::dpiScaled(StateIconInset));
    const int top = button.isValid() ? button.top() + style->pixelMetric(ZDrovStyle::PM_DrovTabStateIconTop)
                                     : ZLiteStyle::scaled(StateIconTopWithoutCloseButton);
    const int shift = style->pixelMetric(ZDrovStyle::PM_DrovTabStateIconShift);
    QRect rect(QPoint(), smallIconSize());
    rect.moveTopRight({right + shift, top - shift});
    return rect;
}

void drawStateIcon(QPainter *painter, const QRect &rect, const ZDrovStyleTab *tab)
{
    // Opacity, composition mode and rotation are meant for this icon alone; the slide block and
    // the separator are painted next with the same painter and must not inherit them.
    const PainterScope scope(painter);
    painter->setOpacity(tab->stateIconOpacity);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Whole turns need no transform: 720 gives 0, while 450 gives 90.
    if (const int angle = tab->stateIconRotation % 360) {
        // QRect::center() rounds to a whole pixel, which would make a turning icon wobble: a side
        // of 16 starting at 0 has its centre at 8 here, but at 7 there.
        const QPointF center = QRectF(rect).center();
        painter->translate(center);
        painter->rotate(angle);
        painter->translate(-center);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    }
    drawIcon(painter, rect, tab->stateIcon, tab);
}

void drawSlideBlock(QPainter *painter, QRect rect, const ZDrovStyleTab *tab)
{
    static const QString themeClass = QStringLiteral("ZSlideBlock");
    if (const int height = scaledHint(themeClass, "Height"); height > 0) {
        rect.setTop(rect.bottom() - height);
        drawBackGround(painter, rect, themeClass, tab);
    }
}

// mirrorBounds is the rectangle within which the line changes sides in a right-to-left layout: the
// whole tab for a regular tab, the body for the fake tab that draws one.
void drawSeparator(QPainter *painter, const QRect &body, const QRect &mirrorBounds, const QString &themeClass,
                   const ZDrovStyleTab *tab, const ZDrovStyle *style)
{
    if (!tab->drawSeparator || (tab->state & (QStyle::State_Selected | QStyle::State_Sunken | QStyle::State_MouseOver)))
        return;
    QRect area = body;
    const QSize size(ZLiteStyle::scaled(1), style->pixelMetric(ZDrovStyle::PM_DrovTabSeparatorHeight));
    painter->fillRect(toVisualRect(zuiopt::cutRectRight(area, size), mirrorBounds),
                      getColorFromTheme(themeClass, Prop_Separator, Qt::gray));
}

QRect fakeTabBody(const ZDrovStyle *style, const ZDrovStyleTab *tab)
{
    return tab->rect.adjusted(0, style->pixelMetric(ZDrovStyle::PM_DrovTabTopOffset), 0, 0)
           - style->marginsMetric(ZDrovStyle::MM_DrovTabBackground);
}

void drawFakeTabLabel(QPainter *painter, const QRect &body, const QRect &mirrorBounds, const ZDrovStyleTab *tab,
                      const ZDrovStyle *style)
{
    QRect text = body - style->marginsMetric(ZDrovStyle::MM_DrovTabContent);
    if (!tab->icon.isNull()) {
        // An icon without text is centred in the whole body. With text it takes a strip at the
        // left: if the icon is 16 wide and the content starts at 10, the text starts at 30.
        const QRect area = tab->text.isEmpty() ? body : zuiopt::cutRectLeft(text, smallIconSize().width());
        drawIcon(painter, toVisualRect(zuiopt::calcCenterRect(area, smallIconSize()), mirrorBounds), tab->icon, tab);
        zuiopt::cutRectLeft(text, FakeTabIconGap);
    }
    drawText(painter, toVisualRect(text, mirrorBounds), tab->text,
             ZRTLHelper::toVisualAlignment(Qt::AlignLeft | Qt::AlignVCenter), stateFont(FakeTabClass, tab),
             FakeTabClass, tab, Qt::ElideMiddle);
}

} // namespace

void ZDrovStyle::drawControl_ZDrovTab(const ZDrovStyleTab *option, QPainter *painter, const QWidget *widget) const
{
    ZPerfScope perf("ZDrovStyle::drawControl_ZDrovTab");
    // The order of the parts must match the class names in the theme. For a locked pageArdo tab
    // the name ends in "-Lock-Ardo".
    const QString themeClass = classNameOf(widget) + (option->locked ? "-Lock" : "") + pageSuffix(option->pageType);
    QRect body;
    QRect icon;
    QRect text;
    getZDrovTabArea(body, icon, text, option, widget);
    // In a maximized window the background reaches one pixel higher. body itself stays as it is,
    // so the state icon and the separator do not move.
    const QRect background = body.adjusted(0, body.isValid() && isInMaximizedWindow(widget) ? -1 : 0, 0, 0);

    const PainterScope scope(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    drawWithShadow(painter, themeClass, option, [&](QPainter *target) {
        drawTabBackground(target, background, themeClass, option, outerRadius(this, option, widget),
                          tabShape(option, option->roundFlags, option->borderRadius, option->maxNotRound));
    });
    if (!option->icon.isNull())
        drawIcon(painter, toVisualRect(icon, option->rect), option->icon, option);
    drawTabFocusFrame(painter, background, themeClass, option, this);
    drawTitle(painter, text, themeClass, option);
    if (!option->stateIcon.isNull())
        drawStateIcon(painter, toVisualRect(stateIconRect(this, option, body), option->rect), option);
    drawSlideBlock(painter, background, option);
    drawSeparator(painter, body, option->rect, themeClass, option, this);
}

void ZDrovStyle::drawControl_ZDrovPlexaFakeTab(const ZDrovStyleTab *option, QPainter *painter,
                                               const QWidget *widget) const
{
    ZPerfScope perf("ZDrovStyle::drawControl_ZDrovPlexaFakeTab");
    const bool maximized = isInMaximizedWindow(widget);
    // The theme can keep the round corners in a maximized window by setting this hint to a value
    // other than 1.
    const bool square = maximized && getHintFromTheme(FakeTabClass, "IsMaxNotRound", 1) == 1;
    const QRect body = fakeTabBody(this, option);
    const QRect background = body.adjusted(0, maximized ? -1 : 0, 0, 0);
    const ZDrawBackGroundExArgs args = tabShape(option, square ? RoundNone : RoundTop,
                                                scaledHint(FakeTabClass, Prop_BorderRadius, FakeTabRadius), square);

    drawWithShadow(painter, FakeTabClass, option, [&](QPainter *target) {
        drawTabBackground(target, background, FakeTabClass, option, outerRadius(this, option, widget), args);
    });
    drawFakeTabLabel(painter, body, body, option, this);
    drawSlideBlock(painter, background, option);
    drawSeparator(painter, body, body, FakeTabClass, option, this);
    // Takes the corners and the radius from args, so that the border follows the background's
    // outline, also when that is square.
    if ((option->state & State_HasFocus) && option->drawFocusFrame)
        drawFocusBorder(painter, option->rect, FakeTabClass, option, args.roundFlags, args.radius);
}

void ZDrovStyle::drawControl_ZTempleteShopFakeTab(const ZDrovStyleTab *option, QPainter *painter, const QWidget *) const
{
    const QRect body = fakeTabBody(this, option);
    // No widget is consulted, so this tab keeps its round top corners in a maximized window too,
    // and its radius is a constant instead of a theme hint.
    const ZDrawBackGroundExArgs args = tabShape(option, RoundTop, scaled(FakeTabRadius), false);
    drawWithShadow(painter, FakeTabClass, option,
                   [&](QPainter *target) { drawThemedBackground(target, body, FakeTabClass, option, &args); });
    drawFakeTabLabel(painter, body, option->rect, option, this);
    drawSlideBlock(painter, body, option);
}
