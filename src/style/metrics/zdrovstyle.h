/*
 * Extends Qt's numbered style vocabulary with the shell's own keys for lengths, margins, sizes,
 * controls, rectangles and hints. Pixel keys, elements and hints are cast into Qt's enums and
 * travel through the ordinary QStyle virtuals, so they can be asked of a plain QStyle pointer.
 * QStyle has no call for margins or sizes by key, so those go through virtuals declared here,
 * which static functions reach after checking the style's type. Drawing is split into handlers per
 * control, and area helpers hand rectangles back through reference parameters. The class declares
 * no fields: what it answers comes from the arguments, the theme and the state of the application.
 */
#pragma once

#include "dozovov/theme/zlitestyle.h"
#include "zdrovstyleoptions.h"

// A forward declaration is enough to declare a function that returns the type by value, but code
// that calls getTabPath needs the complete type.
class QPainterPath;
class ZStyleOptionLiteButton;

/// The shell's widget style: sizes the shell's own controls by key, and draws them from the theme.
/// The metrics are in style/metrics, the drawing is in style/drawing. Lengths come scaled for the display.
class ZDrovStyle : public ZLiteStyle
{
    Q_OBJECT

public:
    // Modules pass these keys by number, so the numbers are fixed. Keys without one purpose are named by number.
    enum ZPixelMetric : quint32 {
        // Cast to PixelMetric, these keys share one virtual with Qt's own metrics, so they lie
        // above PM_CustomBase (0xF0000000), where Qt leaves room for custom styles. With the top
        // bit set they do not fit a signed 32-bit int, which is why the enum is based on quint32.
        PM_DrovTabBarSpacing = 0xF8000001,
        PM_DrovLiteCustom1A = 0xF8000002,
        PM_DrovCustom03 = 0xF8000003,
        PM_DrovTabBodyHeight = 0xF8000004,
        PM_DrovTabHeight = 0xF8000005,
        PM_DrovTabTopOffset = 0xF8000006,
        PM_DrovTabOuterRadius = 0xF8000007,
        PM_DrovHeaderBarDragInset = 0xF8000008,
        PM_DrovWidgetSpacing = 0xF8000009,
        PM_DrovSubTabBarSpacing = 0xF800000A,
        PM_DrovHeaderBarSpace = 0xF800000B,
        // The numbering skips 0xF800000C. As every key has its number written out, the gap shifts
        // none of the keys after it.
        PM_DrovTabSeparatorHeight = 0xF800000D,
        PM_DrovTabIconSize = 0xF800000E,
        PM_DrovTabStateIconWidth = 0xF800000F,
        PM_DrovTabStateIconTop = 0xF8000010,
        PM_DrovCustom11 = 0xF8000011,
        PM_DrovCustom12 = 0xF8000012,
        PM_DrovCustom13 = 0xF8000013,
        PM_DrovTabTextMinWidth = 0xF8000014,
        PM_DrovTabStateIconShift = 0xF8000015,
        PM_DrovCustom16 = 0xF8000016,
        PM_DrovTabIconSpacing = 0xF8000017,
        PM_DrovTabFocusRadius = 0xF8000018,
        PM_DrovCustom19 = 0xF8000019,
        PM_DrovCustom1A = 0xF800001A,
        PM_DrovTabMaxWidth = 0xF800001B,
        PM_DrovTabMinWidth = 0xF800001C,
        PM_DrovCustom1D = 0xF800001D,
        PM_DrovCustom1E = 0xF800001E,
        PM_DrovTabBarWidthCompressionThreshold = 0xF800001F,
        PM_DrovCustom20 = 0xF8000020,
        PM_DrovCreateNewPanelCenterPopupWidth = 0xF8000021,
        PM_DrovTabBarPanelOffset = 0xF8000022,
        PM_DrovTabBarSeparatorWidth = 0xF8000023,
        PM_DrovTabExtraTextMinWidth = 0xF8000024,
    };

    enum ZMargnsMetric {
        // These keys never pass through a Qt enum, so they need not lie in Qt's custom range.
        // Their numbers overlap those of ZSizeMetric: 0x8000001 is both MM_DrovTabContent and
        // SM_DrovMinimizeButton. Only the enum type tells them apart, so a bare number means
        // nothing without the function it is meant for.
        MM_DrovTabContent = 0x8000001,
        MM_DrovNewTabButton = 0x8000002,
        MM_DrovLiteCustom15 = 0x8000003,
        MM_DrovHeaderAvatar = 0x8000004,
        MM_DrovTabBackground = 0x8000005,
        MM_DrovStartPageEntry = 0x8000006,
        MM_DrovCustom07 = 0x8000007,
        MM_DrovNewDocsTab = 0x8000008,
        MM_DrovTabBackgroundMaximized = 0x8000009,
        MM_DrovTabBar = 0x800000A,
        MM_DrovTabContentAtMaxWidth = 0x800000B,
        MM_DrovTabContentAtMinWidth = 0x800000C,
    };

    enum ZSizeMetric {
        SM_DrovMinimizeButton = 0x8000001,
        SM_DrovCloseButton = 0x8000002,
        SM_DrovRestoreMaximizeButton = 0x8000003,
        SM_DrovStandaloneWindowButton = 0x8000004,
        SM_DrovHeaderAvatar = 0x8000005,
        SM_DrovCustom06 = 0x8000006,
        SM_DrovCustom07 = 0x8000007,
        SM_DrovCustom08 = 0x8000008,
        SM_DrovCustom09 = 0x8000009,
        SM_DrovCustom0A = 0x800000A,
        SM_DrovNewDocsTab = 0x800000B,
        SM_DrovHeaderAuthTip = 0x800000C,
        SM_DrovHeaderAuthTipIconOnly = 0x800000D,
        SM_DrovCustom0E = 0x800000E,
        SM_DrovCustom0F = 0x800000F,
        SM_DrovCustom10 = 0x8000010,
        SM_DrovCustom11 = 0x8000011,
        SM_DrovCustom13 = 0x8000013,
        SM_DrovStartTabLogo = 0x8000014,
    };

    // A Qt enum cannot be extended, so the shell's elements are constants cast to its type. The
    // same numbers come back in the other groups, as 0xF8000001 does in SE_DrovHeaderAvatarIcon
    // and PM_DrovTabBarSpacing; the function that receives the number decides which is meant.
    static constexpr auto CE_DrovMinimizeButton = ControlElement(0xF8000001);
    static constexpr auto CE_DrovRestoreMaximizeButton = ControlElement(0xF8000002);
    static constexpr auto CE_DrovCloseButton = ControlElement(0xF8000003);
    static constexpr auto CE_DrovTab = ControlElement(0xF8000004);
    static constexpr auto CE_DrovHeaderAvatar = ControlElement(0xF8000005);
    static constexpr auto CE_DrovStartPageAvatar = ControlElement(0xF8000006);
    static constexpr auto CE_DrovStartPageEntryWidget = ControlElement(0xF8000007);
    static constexpr auto CE_DrovHeaderBarShadowLine = ControlElement(0xF8000008);
    static constexpr auto CE_DrovNewDocsTab = ControlElement(0xF8000009);
    static constexpr auto CE_DrovShadowButton = ControlElement(0xF800000A);
    static constexpr auto CE_DrovTabFileListButton = ControlElement(0xF800000B);
    static constexpr auto CE_DrovPlexaFakeTab = ControlElement(0xF800000C);
    static constexpr auto CE_DrovStartPageEntryExtendWidget = ControlElement(0xF800000D);
    static constexpr auto CE_DrovStandaloneWindowButton = ControlElement(0xF800000E);
    static constexpr auto CE_DrovStartPageHeaderAvatar = ControlElement(0xF800000F);
    static constexpr auto CE_DrovTemplateShopFakeTab = ControlElement(0xF8000010);

    static constexpr auto SE_DrovHeaderAvatarIcon = SubElement(0xF8000001);
    static constexpr auto SE_DrovHeaderAvatarText = SubElement(0xF8000002);
    static constexpr auto SE_DrovStartPageEntryText = SubElement(0xF8000003);
    static constexpr auto SE_DrovStartPageEntryIcon = SubElement(0xF8000004);
    static constexpr auto SE_DrovTabIcon = SubElement(0xF8000005);

    /// A hovered tab has the outer corner arcs of the current one.
    static constexpr auto SH_DrovTabHoverOuterCorners = StyleHint(0xF8000002);
    /// The start tab shows the brand logo instead of an icon and a title.
    static constexpr auto SH_DrovStartTabLogo = StyleHint(0xF8000003);

    // sizeFromContents swaps this for CT_LiteButton before it asks the base class, so such a
    // control is measured exactly as a lite button.
    static constexpr auto CT_DrovLiteCustom2 = ContentsType(0xF8000002);

    explicit ZDrovStyle(QStyle *baseStyle = nullptr);

    /// 0 without a style.
    static int pixelMetric(const QStyle *style, ZPixelMetric key, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr);
    /// No margins, and a size of 0 by 0, for any other style than this one.
    static QMargins marginsMetric(const QStyle *style, ZMargnsMetric key, const QStyleOption *option = nullptr,
                                  const QWidget *widget = nullptr);
    // The type check is a qobject_cast, so a proxy style that merely wraps this one counts as
    // another style. The fallback of 0 by 0 is a valid size to QSize::isValid, whereas an unknown
    // key gives an invalid one, so the two failures can be told apart.
    static QSize sizeMetric(const QStyle *style, ZSizeMetric key, const QStyleOption *option = nullptr,
                            const QWidget *widget = nullptr);

    /// The theme class of the shell's menus.
    static QString menuStyleClassName();
    // Runs from the bottom right up, along the top and down the left. Bits 0x40 and 0x80 flare the
    // bottom left and right corners outwards; a rounding flag for the same corner wins. One flare
    // makes both bottom radii a pixel larger. For a rect of 100 by 30 at the origin, radius 4 and
    // a flared right, the path starts at (105, 30), outside the rect, and curves in to (100, 25).
    // Corners of radius 3 or less are pixel steps. With both flares the bottom stays open;
    // otherwise the path is closed. The radius is used as given, without scaling.
    static QPainterPath getTabPath(const QRect &rect, int radius, int cornerFlags);

    virtual QString styleName() const;
    /// An invalid size for an unknown key, or when the option that the key needs is missing.
    virtual QSize sizeMetric(ZSizeMetric key, const QStyleOption *option = nullptr,
                             const QWidget *widget = nullptr) const;
    // The static overload ends here, so an override in a derived style is honoured. Such an
    // override hides the static overload in the derived class unless a using declaration brings it
    // back.
    virtual QMargins marginsMetric(ZMargnsMetric key, const QStyleOption *option = nullptr,
                                   const QWidget *widget = nullptr) const;
    int pixelMetric(ZPixelMetric key, const QStyleOption *option = nullptr, const QWidget *widget = nullptr) const
    {
        // The cast picks the overload that takes Qt's enum. Without it the call would resolve to
        // this same function and never end.
        return pixelMetric(PixelMetric(key), option, widget);
    }

    // Receives Qt's metrics and the shell's keys alike. sizeFromContents also relies on it for the
    // scroll bar's extent.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    // SH_LiteMenu holds if the base class says so or the widget is a shell menu, by Qt class or by
    // theme class. SH_DrovStartTabLogo is worked out at every call from the look, the login and
    // the kind of account, so a stored answer goes stale when the account changes. An independent
    // component or a plain account never gets the logo.
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    // Combo boxes and line edits grow by 4 in height and by 4 plus at least 23 in width. With a
    // focus margin of 2 and a scroll bar extent of 10, the extra is 2 * 2 + 2 + 10 = 16, so 23
    // wins and the field is 27 wider; an extent of 20 gives 26, and so 30. A scroll bar without a
    // slider option gets an invalid size.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override;
    // A tooltip label gets its margins and text colour here and skips the base class's polish;
    // other widgets go straight to the base. The widget must not be null. This override would hide
    // the base's overloads for the application and the palette, hence the using declaration after
    // it.
    void polish(QWidget *widget) override;
    using ZLiteStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    // The tab list button's handler calls back into this with CE_LiteButton to paint its frame and
    // icon, so that element must not lead to the same handler again, or drawing would never end.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;

protected:
    void drawControl_Splitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    virtual void drawControl_ZMinimizeButton(const ZDrovStyleOptionWindowTitleButton *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual void drawControl_ZRestoreMaximizeButton(const ZDrovStyleOptionRestoreMaximizeButton *option,
                                                    QPainter *painter, const QWidget *widget) const;
    virtual void drawControl_ZCloseButton(const ZDrovStyleOptionWindowTitleButton *option, QPainter *painter,
                                          const QWidget *widget) const;
    virtual void drawControl_ZDrovTab(const ZDrovStyleTab *option, QPainter *painter, const QWidget *widget) const;
    virtual void drawControl_ZDrovHeaderAvatar(const ZDrovStyleOptionDrovHeaderAvatar *option, QPainter *painter,
                                               const QWidget *widget) const;
    virtual void drawControl_ZDrovStartPageAvatar(const ZDrovStyleOptionDrovStartPageAvatar *option, QPainter *painter,
                                                  const QWidget *widget) const;
    virtual void drawControl_ZDrovStartPageHeaderAvatar(const ZDrovStyleOptionDrovStartPageHeaderAvatar *option,
                                                        QPainter *painter, const QWidget *widget) const;
    virtual void drawControl_ZDrovStartPageEntryWidget(const ZDrovStyleOptionStartPageEntryWidget *option,
                                                       QPainter *painter, const QWidget *widget) const;
    virtual void drawControl_ZDrovHeaderBarShadowLineWidget(const QStyleOption *option, QPainter *painter,
                                                            const QWidget *widget) const;
    // Fills a background only when the tab is selected or hovered, and selection wins when both
    // hold. The unread dot comes last, over the text, and a theme radius of 0 or less leaves it
    // out. Its square starts one pixel left of and above the text's top right corner: with radius
    // 4 the centre falls 3 pixels in, and 4 are taken off again.
    virtual void drawControl_ZDrovNewDocsTab(const ZDrovStyleOptionNewDocsTab *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual void drawControl_ZDrovShadowButton(const ZDrovStyleOptionShadowButton *option, QPainter *painter,
                                               const QWidget *widget) const;
    // Draws the button with its text cleared, then writes the count on top. A 24 pixel icon leaves
    // the count 16 by 12 pixels, at a device ratio of 1 and of 2 alike, since fractions round
    // inwards. The type shrinks a pixel at a time until the count fits, but stops at 6 even if it
    // is still too wide. The area is taken from the icon size already reduced for the focus ring,
    // so the count stays inside the box as drawn.
    virtual void drawControl_ZDrovTabFileListButton(const ZStyleOptionLiteButton *option, QPainter *painter,
                                                    const QWidget *widget) const;
    virtual void drawControl_ZDrovPlexaFakeTab(const ZDrovStyleTab *option, QPainter *painter,
                                               const QWidget *widget) const;
    virtual void drawControl_ZDrovStartPageEntryExtendWidget(const ZDrovStyleOptionEntryExtendWidget *option,
                                                             QPainter *painter, const QWidget *widget) const;
    virtual void drawControl_ZDrovStandaloneWindowButton(const ZDrovStyleOptionWindowTitleButton *option,
                                                         QPainter *painter, const QWidget *widget) const;
    virtual void drawControl_ZTempleteShopFakeTab(const ZDrovStyleTab *option, QPainter *painter,
                                                  const QWidget *widget) const;
    virtual void drawComplexControl_ScrollBar(const QStyleOptionSlider *option, QPainter *painter,
                                              const QWidget *widget) const;

private:
    int tabMaxWidth(const QStyleOption *option, const QWidget *widget) const;
    int tabMinWidth(const QStyleOption *option, const QWidget *widget) const;
    int tabBarSideMargins() const;
    int menuVerticalMargin(const QStyleOption *option, const QWidget *widget) const;
    QSize headerAvatarSize(const QStyleOption *option, const QWidget *widget) const;
    QSize newDocsTabSize(const QStyleOption *option, const QWidget *widget) const;

    void drawFatStyleTab(const ZDrovStyleTab *option, QPainter *painter, const QWidget *widget) const;
    void drawHandleHeader(QPainter *painter, const QRect &slider, Qt::Orientation orientation,
                          const QColor &color) const;
    void drawIndicatorItemViewItemDrop(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void getZDrovTabArea(QRect &bodyRect, QRect &iconRect, QRect &textRect, const ZDrovStyleTab *option,
                         const QWidget *widget) const;
    void getZDrovHeaderAvatarArea(QRect &avatarRect, QRect &textRect,
                                  const ZDrovStyleOptionDrovHeaderAvatar *option) const;
    // The theme class is the one that the handler then uses for the text's font and colour, so
    // layout and drawing work from the same theme entry. The text rectangle also places the unread
    // dot, so moving its right edge moves the dot.
    void getZDrovNewDocsTabArea(QRect &iconRect, QRect &textRect, const QString &themeClass,
                                const ZDrovStyleOptionNewDocsTab *option) const;
    void getZDrovStartPageEntryWidgetArea(QRect &iconRect, QRect &textRect, QRect &badgeRect,
                                          const ZDrovStyleOptionStartPageEntryWidget *option) const;
    void getZDrovStartPageHeaderAvatarArea(QRect &textRect, QRect &boldTextRect, const QString &themeClass,
                                           const ZDrovStyleOptionDrovStartPageHeaderAvatar *option) const;
};
