/*
 * Gives ZDrovStyle method bodies that paint nothing of their own: each one runs DROV_UNIMPLEMENTED
 * first and then either forwards its arguments or simply ends. The generic style entry points
 * forward to ZLiteStyle, so elements arriving there get that class's look and geometry. The
 * methods for single controls leave the painter untouched, and the area getters leave the caller's
 * rectangles as they came in. Several members, drawPrimitive and drawControl_Splitter among them,
 * are also defined in neighbouring files of this directory, and a program can link only one
 * non-inline definition of each.
 */
#include "style/metrics/zdrovstyle.h"

#include "dozovov/theme/zdrawhelper.h"
#include "util/unimplemented.h"

// Radius and corner flags go to getBoundPath unconverted, so callers must pass them in the form
// that helper takes; no scaling happens on the way.
QPainterPath ZDrovStyle::getTabPath(const QRect &rect, int radius, int cornerFlags)
{
    DROV_UNIMPLEMENTED();
    return ZDrawHelper::getBoundPath(rect, radius, cornerFlags);
}

// The base class is named in the call on purpose: a plain drawPrimitive would dispatch back to
// this override and recurse without end. The same holds for the other forwarding overrides below.
void ZDrovStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    DROV_UNIMPLEMENTED();
    ZLiteStyle::drawPrimitive(element, option, painter, widget);
}

// No element is picked out here, so this body does not route anything to the drawControl_ methods
// further down; whatever the base does with an element is what appears.
void ZDrovStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    DROV_UNIMPLEMENTED();
    ZLiteStyle::drawControl(element, option, painter, widget);
}

// Painting and subControlRect must keep going to the same class. If one of them gets its own
// geometry, the other has to follow, or a part would be drawn in one place and measured in
// another.
void ZDrovStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    DROV_UNIMPLEMENTED();
    ZLiteStyle::drawComplexControl(control, option, painter, widget);
}

// The base's rectangle is returned without adjustment, so it matches what the forwarded
// drawControl paints.
QRect ZDrovStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    DROV_UNIMPLEMENTED();
    return ZLiteStyle::subElementRect(element, option, widget);
}

QRect ZDrovStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    DROV_UNIMPLEMENTED();
    return ZLiteStyle::subControlRect(control, option, subControl, widget);
}

// The mode is passed on as it is, so disabled and selected icons get the base's treatment with no
// theme colour mixed in.
QPixmap ZDrovStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    DROV_UNIMPLEMENTED();
    return ZLiteStyle::generatedIconPixmap(mode, pixmap, option);
}

// Unlike the other single-control methods here, this one still paints, because it calls the base
// version with the same arguments.
void ZDrovStyle::drawControl_Splitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    DROV_UNIMPLEMENTED();
    ZLiteStyle::drawControl_Splitter(option, painter, widget);
}

// The parameters are unnamed because the body reads none of them, so a null option or painter is
// not dereferenced here.
void ZDrovStyle::drawControl_ZMinimizeButton(const ZDrovStyleOptionWindowTitleButton *, QPainter *,
                                             const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZRestoreMaximizeButton(const ZDrovStyleOptionRestoreMaximizeButton *, QPainter *,
                                                    const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZCloseButton(const ZDrovStyleOptionWindowTitleButton *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovTab(const ZDrovStyleTab *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovHeaderAvatar(const ZDrovStyleOptionDrovHeaderAvatar *, QPainter *,
                                               const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovStartPageAvatar(const ZDrovStyleOptionDrovStartPageAvatar *, QPainter *,
                                                  const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovStartPageHeaderAvatar(const ZDrovStyleOptionDrovStartPageHeaderAvatar *, QPainter *,
                                                        const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovStartPageEntryWidget(const ZDrovStyleOptionStartPageEntryWidget *, QPainter *,
                                                       const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovHeaderBarShadowLineWidget(const QStyleOption *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovNewDocsTab(const ZDrovStyleOptionNewDocsTab *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovShadowButton(const ZDrovStyleOptionShadowButton *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovTabFileListButton(const ZStyleOptionLiteButton *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovPlexaFakeTab(const ZDrovStyleTab *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovStartPageEntryExtendWidget(const ZDrovStyleOptionEntryExtendWidget *, QPainter *,
                                                             const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZDrovStandaloneWindowButton(const ZDrovStyleOptionWindowTitleButton *, QPainter *,
                                                         const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawControl_ZTempleteShopFakeTab(const ZDrovStyleTab *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

// There is no call to the base here, so a scroll bar request that reaches this method leaves on
// screen whatever was painted before it.
void ZDrovStyle::drawComplexControl_ScrollBar(const QStyleOptionSlider *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawFatStyleTab(const ZDrovStyleTab *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawHandleHeader(QPainter *, const QRect &, Qt::Orientation, const QColor &) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawIndicatorItemViewItemDrop(const QStyleOption *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::drawPanelMenu(const QStyleOption *, QPainter *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

// The three rectangles are in-out references and come back unchanged. A caller has to initialise
// them first; a default QRect stays null, with width and height 0.
void ZDrovStyle::getZDrovTabArea(QRect &, QRect &, QRect &, const ZDrovStyleTab *, const QWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::getZDrovHeaderAvatarArea(QRect &, QRect &, const ZDrovStyleOptionDrovHeaderAvatar *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::getZDrovNewDocsTabArea(QRect &, QRect &, const QString &, const ZDrovStyleOptionNewDocsTab *) const
{
    DROV_UNIMPLEMENTED();
}

// Callers see their own starting values in all three rectangles, and no return value tells them
// that nothing was laid out.
void ZDrovStyle::getZDrovStartPageEntryWidgetArea(QRect &, QRect &, QRect &,
                                                  const ZDrovStyleOptionStartPageEntryWidget *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStyle::getZDrovStartPageHeaderAvatarArea(QRect &, QRect &, const QString &,
                                                   const ZDrovStyleOptionDrovStartPageHeaderAvatar *) const
{
    DROV_UNIMPLEMENTED();
}
