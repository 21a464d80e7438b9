/*
 * Paints one fat tab in its basic form, and picks between that and the revised form.
 * ZDrovStyle::drawFatStyleTab() has the style work out the tab's areas, then makes a FatTabPainter
 * for this one drawing. The basic form works from back to front: shadow, box, then either a logo
 * alone or icon, state icon and title. The state icon takes its room from the text area before the
 * title is measured against it. Colours are looked up under a theme class made from the widget's
 * class name and the tab's suffix.
 */
#include "fattabpainter.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zrtlhelper.h"
#include "drawing_p.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "style/metrics/styleconditions.h"
#include "util/settings/zdrovutils.h"
#include "util/system/filenames.h"
#include "zrt/zcmc.h"

using namespace drawing;
using namespace ZDrawHelper;

namespace {

constexpr int ShadowBlur = 6;
constexpr int ShadowDrop = 1;
constexpr int ShadowMargin = 4;
// Unscaled, like a width that replaces this one; drawBasicLogo() scales the result.
constexpr QSize BasicLogoSize(86, 24);

const QString FatPrefix = QStringLiteral("fatStyle-");
const QString RedSuffix = QStringLiteral("-red");

QString fatTabFontElementName(const ZDrovStyleTab *tab, const QWidget *widget)
{
    const QString name = classNameOf(widget);
    // A class Bar with the suffix dark gives "Bar-dark"; without a suffix it stays "Bar".
    return tab->styleSuffix.isEmpty() ? name : QStringLiteral("%1-%2").arg(name, tab->styleSuffix);
}

bool takesBrandColors(const ZDrovStyleTab *tab)
{
    // A tab with a suffix keeps its own theme class. The application is tested before its startup
    // information is asked for.
    return isStartTab(tab) && tab->styleSuffix.isEmpty() && ZDrovUtils::isNewBrandLook() && drovApp
           && drovApp->startupInfo() && !isShellIndependentMode();
}

} // namespace

void ZDrovStyle::drawFatStyleTab(const ZDrovStyleTab *option, QPainter *painter, const QWidget *widget) const
{
    // Margins larger than the tab leave an invalid box, and then nothing is drawn.
    if (!painter || !fatTabBox(option).isValid())
        return;
    FatTabPainter::Areas areas;
    getZDrovTabArea(areas.body, areas.icon, areas.text, option, widget);

    // Both forms set render hints, and the revised one also sets clips, without undoing them; this
    // scope does it for them.
    const PainterScope scope(painter);
    FatTabPainter tab(this, option, painter, widget, areas);
    if (ZDrovUtils::tabBar202308PatchEnabled())
        tab.paintRevised();
    else
        tab.paintBasic();
}

FatTabPainter::FatTabPainter(const ZDrovStyle *style, const ZDrovStyleTab *tab, QPainter *painter,
                             const QWidget *widget, const Areas &areas)
    : m_style(style)
    , m_tab(tab)
    , m_painter(painter)
    , m_widget(widget)
    , m_areas(areas)
    , m_box(fatTabBox(tab))
    , m_gap(style->pixelMetric(ZDrovStyle::PM_DrovTabIconSpacing))
    , m_fontClass(fatTabFontElementName(tab, widget))
    , m_themeClass(takesBrandColors(tab) ? m_fontClass + "-StartPage-Ardo365" : m_fontClass)
{
}

bool FatTabPainter::isChecked() const
{
    return m_tab->state & QStyle::State_Sunken;
}

bool FatTabPainter::isRedStartTab() const
{
    return isStartTab(m_tab) && zrt::zcmc::support("PdfDrovStyleStandAlone");
}

QColor FatTabPainter::fatTabBackgroundColor() const
{
    // A palette colour overrides the theme, including the red variant of the start tab.
    if (m_tab->paletteBackground)
        return m_tab->palette.color(QPalette::Window);
    // Picks the fallback colour: white for a checked or hovered tab, otherwise a veil of alpha 15
    // out of 255, about 6 %.
    const bool lit = m_tab->state & (QStyle::State_Sunken | QStyle::State_MouseOver);
    const QString property = attachPropState(FatPrefix + Prop_Background, m_tab);
    return getColorFromTheme(m_themeClass, isRedStartTab() ? property + RedSuffix : property,
                             lit ? QColor(Qt::white) : QColor(13, 13, 13, 15));
}

QRect FatTabPainter::visual(const QRect &rect) const
{
    // Mirrors within the tab's box. Apply it once, at the moment of drawing: the layout steps
    // compare and cut unmirrored rectangles.
    return ZRTLHelper::toVisualRect(rect, m_box);
}

QRect FatTabPainter::stateIconRect(int right) const
{
    const int side = m_style->pixelMetric(ZDrovStyle::PM_DrovTabIconSize);
    QRect rect = centeredOn({side, side}, m_areas.body);
    // right() is inclusive: with a side of 16 and a right of 99, the icon covers 84 to 99.
    rect.moveRight(right);
    return rect;
}

void FatTabPainter::drawFatTabBackground()
{
    const int radius =
        m_tab->borderRadius > 0 ? m_tab->borderRadius : m_style->pixelMetric(ZDrovStyle::PM_DrovTabFocusRadius);
    if (isChecked() && m_tab->drawShadow)
        drawShadow(radius);
    fillSmoothly(m_painter, roundedRectPath(m_box, radius), fatTabBackgroundColor());
}

void FatTabPainter::drawShadow(int radius)
{
    // Only outside the box, whose colour may be translucent.
    const QPainterPath outside = roundedRectPath(m_tab->rect, 0).subtracted(roundedRectPath(m_box, radius));
    // A box that fills the whole tab leaves no room for a shadow.
    if (outside.isEmpty())
        return;
    ZDrawShadowArgs args;
    args.radius = radius;
    args.blur = ShadowBlur;
    args.offsetY = ZLiteStyle::scaled(ShadowDrop);
    args.margin = ZLiteStyle::scaled(ShadowMargin);
    args.rect = m_tab->rect;
    args.color = getColorFromTheme(m_themeClass, FatPrefix + Prop_Shadow, QColor(13, 13, 13, 26));

    // The clip shuts out the box itself, so it must be gone before drawFatTabBackground() fills
    // that box.
    const PainterScope scope(m_painter);
    m_painter->setClipPath(outside);
    drawShadowBorder(m_painter, args);
}

void FatTabPainter::drawIcon(const QRect &rect, const QIcon &icon)
{
    if (!icon.isNull())
        ZDrawHelper::drawIcon(m_painter, visual(rect), icon, m_tab);
}

void FatTabPainter::drawText(const QRect &rect, const QString &text, Qt::Alignment alignment, const QFont &font,
                             Qt::TextElideMode elideMode, int fadeWidth)
{
    // Only the red start tab names a colour; other tabs pass an invalid QColor.
    const QColor color = isRedStartTab()
                             ? getColorFromTheme(m_themeClass, attachPropState(Prop_Text, m_tab) + RedSuffix, Qt::white)
                             : QColor();
    ZDrawHelper::drawText(m_painter, visual(rect), text, alignment, font, m_themeClass, m_tab, elideMode, Prop_Text, {},
                          color, 0, fadeWidth);
}

void FatTabPainter::paintBasic()
{
    drawFatTabBackground();
    // The logo stands for the whole content, so the state icon and the title are skipped.
    if (isStartTab(m_tab) && (hasBrandedStartTab() || hasEditionStartTab()))
        return drawBasicLogo();

    drawIcon(m_areas.icon, m_tab->icon);
    if (!m_tab->stateIcon.isNull()) {
        const QRect rect = stateIconRect(m_areas.text.right());
        // The icon's place was taken from the uncut area. With a right of 99, an icon of 16 and a
        // gap of 4, the text gives up 20 pixels and ends at 79.
        zuiopt::cutRectRight(m_areas.text, rect.width() + m_gap);
        drawIcon(rect, m_tab->stateIcon);
    }
    if (!m_tab->text.isEmpty() && !m_areas.text.isEmpty())
        drawBasicTitle();
}

void FatTabPainter::drawBasicLogo()
{
    QSize size = BasicLogoSize;
    if (zrt::zcmc::support("CustomIconWidth"))
        size.setWidth(zrt::zcmc::intValue("CustomIconWidth", "startPageIcon"));
    m_painter->setRenderHint(QPainter::Antialiasing);
    drawIcon(centeredOn(ZLiteStyle::dpiScaledSize(size), m_areas.body), m_tab->icon);
}

void FatTabPainter::drawBasicTitle()
{
    const QFont font = stateFont(m_themeClass, m_tab);
    const int room = m_areas.text.width();
    const auto fits = [&](const QString &text) { return QFontMetrics(font).horizontalAdvance(text) <= room; };

    QString title = m_tab->text;
    Qt::TextElideMode elideMode = Qt::ElideMiddle;
    if (isDocumentPageType(m_tab->pageType)) {
        // A new document's title loses its suffix even where it would fit; another one only when
        // it is too long. If "Report.docx" is too wide but "Report" is not, the short name appears
        // whole.
        if (m_tab->newDocument || !fits(title))
            title = chopLastSuffix(title);
        // The title is measured again without its suffix. One that fits needs no ellipsis, and in
        // an area no wider than the least text width the ellipsis is given up too.
        if (m_tab->pageType == ZDrovPluginWidget::pageUserCenter)
            elideMode = Qt::ElideRight;
        else if (fits(title) || room <= m_style->pixelMetric(ZDrovStyle::PM_DrovTabTextMinWidth))
            elideMode = Qt::ElideNone;
    }
    // visual() mirrors only the rectangle, so the side that the text keeps to has to be mirrored
    // separately.
    const Qt::Alignment alignment = isStartTab(m_tab) ? Qt::AlignHCenter : ZRTLHelper::toVisualAlignment(Qt::AlignLeft);
    drawText(m_areas.text, title, alignment | Qt::AlignVCenter, font, elideMode);
}
