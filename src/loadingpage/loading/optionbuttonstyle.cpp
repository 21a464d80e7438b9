/*
 * Builds the style sheets of the retry and cancel looks as text, one rule for each button state.
 * Colours pass from the theme through themeColor to rule, which adds the scaled lengths. The text
 * holds the values of the moment of the call, so a change of theme or scale needs a new call.
 */
#include "optionbuttonstyle.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

namespace {

QString colorToStyleText(const QColor &color)
{
    // name() gives "#rrggbb" and drops the alpha, so only an opaque colour may take this form.
    if (color.alpha() == 255)
        return color.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QString themeColor(const QString &property, QRgb defaultColor)
{
    return colorToStyleText(ZDrawHelper::getColorFromTheme("ZDrovWindowLoadingWidget", property, defaultColor));
}

// Lengths are whole numbers, since a style sheet takes a pixel font size only so.
QString rule(const char *state, const QString &background, const QString &text, const QString &border = {})
{
    QString body = QStringLiteral("background-color:%1; color:%2; border-radius:%3px; font-size:%4px")
                       .arg(background, text)
                       .arg(ZLiteStyle::scaled(2))
                       .arg(ZLiteStyle::scaled(14));
    if (!border.isEmpty())
        body += QStringLiteral("; border:%1px solid %2").arg(ZLiteStyle::scaled(1)).arg(border);
    // An empty state gives a plain "QPushButton" rule, which holds in every state and supplies the
    // look wherever no state rule matches.
    return QStringLiteral("QPushButton%1{ %2}").arg(QLatin1String(state), body);
}

} // namespace

QString retryButtonStyleSheet()
{
    const QString text = themeColor("btn-retry-text", 0xffffff);
    // The order matters: a pressed button is normally hovered as well, both rules match with equal
    // weight, and the later one wins.
    return rule("", themeColor("btn-retry-background", 0x5087e5), text)
           + rule(":hover", themeColor("btn-retry-background-hover", 0x5c9be4), text)
           + rule(":pressed", themeColor("btn-retry-background-down", 0x33649d), text);
}

QString cancelButtonStyleSheet()
{
    const auto stateRule = [](const char *state, const QString &suffix, QRgb background, QRgb border,
                              const QString &text) {
        // The suffix picks the theme properties of the state: "-hover" reads
        // btn-cancel-background-hover and btn-cancel-border-hover.
        return rule(state, themeColor("btn-cancel-background" + suffix, background), text,
                    themeColor("btn-cancel-border" + suffix, border));
    };
    const QString text = themeColor("btn-cancel-text", 0x666666);
    // The disabled rule comes last so that it also wins over the hover rule while the mouse is
    // over the button.
    return stateRule("", "", 0xf4f4f4, 0xcccccc, text) + stateRule(":hover", "-hover", 0xfafafa, 0xaaaaaa, text)
           + stateRule(":pressed", "-down", 0xf2f2f2, 0x808080, text)
           + stateRule(":disabled", "-disable", 0xf4f4f4, 0xe5e5e5, themeColor("btn-cancel-text-disable", 0xcccccc));
}
