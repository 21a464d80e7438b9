/*
 * Routes painting and geometry requests for the style's own elements to the methods that handle
 * them, and passes the others to ZLiteStyle. drawControl binds its arguments in a Dispatcher once,
 * after which most cases name just the drawing method. subElementRect runs an area method that
 * fills several rectangles and picks the wanted one from the results.
 */
#include "drawing_p.h"

#include "dozovov/widgets/zstyleoptionlitebutton.h"
#include "util/settings/zdrovutils.h"

namespace {

/// Calls a drawing operation with the option that it takes; any other option draws nothing.
struct Dispatcher
{
    // Option is deduced from the method's own signature, so the type checked by the cast cannot
    // differ from the type that the method takes. The cast also gives null for a null option.
    template <typename Option>
    void operator()(void (ZDrovStyle::*draw)(const Option *, QPainter *, const QWidget *) const) const
    {
        if (const auto *accepted = qstyleoption_cast<const Option *>(option))
            (style->*draw)(accepted, painter, widget);
    }

    // The order of these fields is the order of the values in drawControl's braces. The pointers
    // are borrowed for a single call and not owned.
    const ZDrovStyle *style;
    const QStyleOption *option;
    QPainter *painter;
    const QWidget *widget;
};

} // namespace

void ZDrovStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    const Dispatcher draw{this, option, painter, widget};
    switch (quint32(element)) {
    case CE_DrovMinimizeButton:
        return draw(&ZDrovStyle::drawControl_ZMinimizeButton);
    case CE_DrovRestoreMaximizeButton:
        return draw(&ZDrovStyle::drawControl_ZRestoreMaximizeButton);
    case CE_DrovCloseButton:
        return draw(&ZDrovStyle::drawControl_ZCloseButton);
    case CE_DrovTab:
        // Both branches need the same option type, or the conditional would not compile. The fake
        // tab below asks a different function for the fat look, so a change to one test does not
        // by itself carry over to the other case.
        return draw(drawing::usesFatTabs() ? &ZDrovStyle::drawFatStyleTab : &ZDrovStyle::drawControl_ZDrovTab);
    case CE_DrovHeaderAvatar:
        return draw(&ZDrovStyle::drawControl_ZDrovHeaderAvatar);
    case CE_DrovStartPageAvatar:
        return draw(&ZDrovStyle::drawControl_ZDrovStartPageAvatar);
    case CE_DrovStartPageEntryWidget:
        return draw(&ZDrovStyle::drawControl_ZDrovStartPageEntryWidget);
    case CE_DrovHeaderBarShadowLine:
        // Called directly with the plain option, so no type check happens here.
        return drawControl_ZDrovHeaderBarShadowLineWidget(option, painter, widget);
    case CE_DrovNewDocsTab:
        return draw(&ZDrovStyle::drawControl_ZDrovNewDocsTab);
    case CE_DrovShadowButton:
        return draw(&ZDrovStyle::drawControl_ZDrovShadowButton);
    case CE_DrovTabFileListButton:
        return draw(&ZDrovStyle::drawControl_ZDrovTabFileListButton);
    case CE_DrovPlexaFakeTab:
        return draw(ZDrovUtils::usingFatTabBar() ? &ZDrovStyle::drawFatStyleTab
                                                 : &ZDrovStyle::drawControl_ZDrovPlexaFakeTab);
    case CE_DrovStartPageEntryExtendWidget:
        return draw(&ZDrovStyle::drawControl_ZDrovStartPageEntryExtendWidget);
    case CE_DrovStandaloneWindowButton:
        return draw(&ZDrovStyle::drawControl_ZDrovStandaloneWindowButton);
    case CE_DrovStartPageHeaderAvatar:
        return draw(&ZDrovStyle::drawControl_ZDrovStartPageHeaderAvatar);
    case CE_DrovTemplateShopFakeTab:
        return draw(&ZDrovStyle::drawControl_ZTempleteShopFakeTab);
    default:
        return ZLiteStyle::drawControl(element, option, painter, widget);
    }
}

QRect ZDrovStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    // These start out empty, so an avatar or entry request with an option of another type returns
    // an empty rectangle.
    QRect icon;
    QRect text;
    QRect other;
    switch (quint32(element)) {
    case SE_DrovHeaderAvatarIcon:
    case SE_DrovHeaderAvatarText:
        if (const auto *avatar = qstyleoption_cast<const ZDrovStyleOptionDrovHeaderAvatar *>(option))
            getZDrovHeaderAvatarArea(icon, text, avatar);
        return element == SE_DrovHeaderAvatarIcon ? icon : text;
    case SE_DrovStartPageEntryIcon:
    case SE_DrovStartPageEntryText:
        if (const auto *entry = qstyleoption_cast<const ZDrovStyleOptionStartPageEntryWidget *>(option))
            getZDrovStartPageEntryWidgetArea(icon, text, other, entry);
        // The area method may also fill the badge rectangle in other, which is dropped because
        // only the icon and the text can be asked for.
        return element == SE_DrovStartPageEntryIcon ? icon : text;
    case SE_DrovTabIcon:
        getZDrovTabArea(other, icon, text, qstyleoption_cast<const ZDrovStyleTab *>(option), widget);
        return icon;
    default:
        return ZLiteStyle::subElementRect(element, option, widget);
    }
}
