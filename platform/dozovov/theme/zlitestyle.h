#pragma once

#include <QMargins>
#include <QProxyStyle>

class QGradient;
class QStyleOptionButton;
class QStyleOptionComboBox;
class QStyleOptionMenuItem;
class QStyleOptionSlider;
class QStyleOptionSpinBox;

/// Draws Qt's own widgets from the current theme, and scales lengths for the display.
class ZLiteStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// The menu is drawn by drawPrimitive_MenuPanel.
    static constexpr auto SH_LiteMenu = StyleHint(0xF0000003);
    /// The gap between the icon and the text of a menu item.
    static constexpr auto PM_LiteMenuIconSpacing = PixelMetric(0xF000001A);
    static constexpr auto PM_LiteFocusBorderWidth = PixelMetric(0xF0000025);
    /// A ZLiteButton, from a ZStyleOptionLiteButton.
    static constexpr auto CE_LiteButton = ControlElement(0xF0000002);
    /// The size of a push button around its contents, without a least width.
    static constexpr auto CT_LiteButton = ContentsType(0xF0000002);

    enum ZMarginsMetric {
        MM_MenuItemIcon = 15, ///< Around the icon column of a menu item.
    };

    explicit ZLiteStyle(QStyle *baseStyle = nullptr);

    /// The display scale, 1.0 at 96 dots per inch: from QT_DPI_TARGET (dots per inch) or else from the screen.
    static double dpi();
    static double dpiScaled(double length);
    static QSize dpiScaledSize(const QSize &size);
    static QSize dpiScaledSize(int width, int height);
    static QPoint dpiScaledPoint(const QPoint &point);
    static QPoint dpiScaledPoint(int x, int y);
    static QMargins dpiScaledMargins(const QMargins &margins);
    static QMargins dpiScaledMargins(int left, int top, int right, int bottom);
    /// The truncated dpiScaled, which is what nearly every caller wants.
    static int scaled(double length) { return int(dpiScaled(length)); }

    /// The user's text size, on top of the display scale.
    static void setUIFontScaleFactor(double factor);
    static double uiFontScaleFactor();
    static double uiFontDpiScaled(double length);
    static QSize uiFontDpiScaledSize(const QSize &size);
    static QSize uiFontDpiScaledSize(int width, int height);

    /// Whether a window can have transparent parts on this desktop.
    static bool supportsTranslucentWindows();
    /// Makes a widget a pop-up of the style. With `shadow`, the outer `margin` pixels show a shadow of the opacity
    /// `shadowAlpha` (0 to 255), or are cut off where windows cannot be translucent. -1 leaves a value as it is.
    static void stylizePopup(QWidget *popup, QStyle *style, bool shadow = true, int margin = -1, int shadowAlpha = -1,
                             int windowFlags = -1, const QPoint &shadowOffset = {});
    /// A strip along the top or bottom edge of the rectangle, with square end pieces. `thickness` is at 100 %.
    static void drawShadowBorder(QPainter *painter, const QGradient &middle, const QGradient &left,
                                 const QGradient &right, double opacity, bool atBottom, const QRect &rect, int inset,
                                 int thickness);
    /// Logs, at debug level, who asked for an icon.
    static void recordIconName(const QString &name, const QString &user);

    virtual void setStyleToApp();
    QMargins marginsMetric(ZMarginsMetric metric, const QStyleOption *option, const QWidget *widget) const;

    void polish(QWidget *widget) override;
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;
    QPalette standardPalette() const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

protected:
    virtual void drawControl_Splitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawPrimitive_MenuPanel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;

private:
    int menuIconColumnWidth(const QStyleOptionMenuItem *item, const QWidget *widget) const;
    QSize menuItemSize(const QStyleOptionMenuItem *item, const QSize &contents, const QWidget *widget) const;
    void drawMenuItem(const QStyleOptionMenuItem *item, QPainter *painter, const QWidget *widget) const;
    QRect scrollBarRect(const QStyleOptionSlider *bar, SubControl subControl, const QWidget *widget) const;
    void drawScrollBar(const QStyleOptionSlider *bar, QPainter *painter, const QWidget *widget) const;
    void drawSpinBox(const QStyleOptionSpinBox *box, QPainter *painter, const QWidget *widget) const;
    void drawComboBox(const QStyleOptionComboBox *box, QPainter *painter, const QWidget *widget) const;
    void drawCheckBox(const QStyleOptionButton *button, bool radio, QPainter *painter, const QWidget *widget) const;
};
