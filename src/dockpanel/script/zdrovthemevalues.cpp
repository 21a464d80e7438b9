/*
 * Reads values from the theme and turns them into maps that can be passed to script.
 * themePropertyValue picks the reader by tag, and themePropertyValues does so for a list of
 * properties. A value that the theme lacks, like an unknown tag, gives an empty map rather than an
 * error. Images are not copied into the map but named by a "drovimg" address.
 */
#include "zdrovthemevalues.h"

#include "dozovov/theme/zdrawhelper.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

#include <QFont>
#include <QGradient>
#include <QMetaEnum>

namespace {

constexpr char SkinImageScheme[] = "drovimg";
// What the theme answers for a hint that it does not have.
constexpr int NoHint = -999;
constexpr int DecimalDigits = 6;

QString number(double value)
{
    return QString::number(value, 'g', DecimalDigits);
}

QVariantMap point(const QPointF &p)
{
    return {{"x", p.x()}, {"y", p.y()}};
}

template <typename Enum>
QString keyOf(Enum value)
{
    // valueToKey gives null for a value without a name, which becomes an empty string here.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

QVariantMap fontValue(const QString &themeClass, const QString &property)
{
    const QFont font = ZDrawHelper::getFontFromTheme(themeClass, property, QFont(), false, false, false);
    // The mask tells which attributes were set explicitly. Only those go into the map, so a
    // missing key means that the theme leaves the attribute open, not that it is off.
    const uint set = font.resolve();
    const auto flag = [](bool on) { return QString(on ? "1" : "0"); };
    QVariantMap map;
    if (set & QFont::FamilyResolved)
        map.insert("family", font.family());
    if (set & QFont::StyleHintResolved)
        map.insert("styleHint", QString::number(font.styleHint()));
    if (set & QFont::WeightResolved)
        map.insert("weight", QString::number(font.weight()));
    if (set & QFont::StyleResolved)
        map.insert("style", QString::number(font.style()));
    if (set & QFont::UnderlineResolved)
        map.insert("underline", flag(font.underline()));
    if (set & QFont::StrikeOutResolved)
        map.insert("strikeOut", flag(font.strikeOut()));
    if (set & QFont::FixedPitchResolved)
        map.insert("fixedPitch", flag(font.fixedPitch()));
    // A QFont holds its size in points or in pixels and answers -1 for the other. A font of 12
    // pixels gives pointSizeF "-1" and pixelSize "12", so the reader must take the positive one.
    if (set & QFont::SizeResolved) {
        map.insert("pointSizeF", number(font.pointSizeF()));
        map.insert("pixelSize", QString::number(font.pixelSize()));
    }
    return map;
}

QVariantMap colorValue(const QString &themeClass, const QString &property)
{
    const bool frosted = zrt::zcmc::support("ThemeColorFrostedGlassValue");
    QColor color = ZDrawHelper::getColorFromTheme(themeClass, property, QColor(), frosted);
    // The start page's own background where the deployment keeps web pages white.
    if (!zrt::zcmc::support("WebPageGrayBackground") && !ZDrovUtils::isNotIntranetVersion()
        && themeClass.compare("ZDrovStartPageMidCenterWidget", Qt::CaseInsensitive) == 0
        && property.compare("background", Qt::CaseInsensitive) == 0)
        color = ZDrawHelper::getColorFromTheme(themeClass, "zstartpage-" + property, QColor(), true);
    // The start page's colour replaces the first one even when it is invalid; the result is then
    // empty, with no return to the ordinary background.
    if (!color.isValid())
        return {};
    return {{"value", colorText(color)}};
}

QVariantMap gradientValue(const QString &themeClass, const QString &tag, const QString &property)
{
    const QGradient gradient = ZDrawHelper::getGradientFromTheme(themeClass, property, QGradient());
    // The default passed in has no type, so a property that the theme lacks stops here.
    if (gradient.type() == QGradient::NoGradient)
        return {};
    QVariantMap map;
    gradientToVariantMap(gradient, map);
    // The tag, not the gradient's own type, says which points are read.
    if (tag == "linearGradient") {
        // Qt keeps the points of all gradient kinds in the QGradient base, so they are still there
        // although the theme returns the plain base type.
        const auto &linear = static_cast<const QLinearGradient &>(gradient);
        map.insert("start", point(linear.start()));
        map.insert("finalStop", point(linear.finalStop()));
    } else if (tag == "conicalGradient") {
        const auto &conical = static_cast<const QConicalGradient &>(gradient);
        map.insert("center", point(conical.center()));
        map.insert("angle", conical.angle());
    } else {
        // themePropertyValue lets only three tags through, so what is left here is
        // "radialGradient".
        const auto &radial = static_cast<const QRadialGradient &>(gradient);
        map.insert("center", point(radial.center()));
        map.insert("focalPoint", point(radial.focalPoint()));
        map.insert("radius", radial.radius());
    }
    return map;
}

} // namespace

QString colorText(const QColor &color)
{
    // The colour parts are whole numbers from 0 to 255, while alpha is a fraction with up to six
    // significant digits. Red with an alpha of 128 gives "rgba(255,0,0,0.501961)", as 128 / 255 is
    // 0.50196.
    return QString("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(number(color.alphaF()));
}

QVariantMap themePropertyValues(const QString &themeClass, const QString &tag, const QStringList &properties)
{
    QVariantMap values;
    for (const QString &property : properties)
        values.insert(property, themePropertyValue(themeClass, tag, property));
    // Each property asked for gets a key, with an empty map where the theme has nothing. A
    // property listed twice appears once.
    return values;
}

QVariantMap themePropertyValue(const QString &themeClass, const QString &tag, const QString &property)
{
    if (tag == "font")
        return fontValue(themeClass, property);
    if (tag == "color")
        return colorValue(themeClass, property);
    if (tag == "linearGradient" || tag == "conicalGradient" || tag == "radialGradient")
        return gradientValue(themeClass, tag, property);
    if (tag == "image") {
        if (ZDrawHelper::getImageFromTheme(themeClass, property, QImage()).isNull())
            return {};
        return {{"path", skinImageUrl({"prop", themeClass, property})}};
    }
    if (tag == "hint") {
        const int hint = ZDrawHelper::getHintFromTheme(themeClass, property, NoHint);
        // A hint of 0 is a real value and is passed on as "0"; only the marker itself counts as
        // absent.
        if (hint == NoHint)
            return {};
        return {{"value", QString::number(hint)}};
    }
    return {};
}

void gradientToVariantMap(const QGradient &gradient, QVariantMap &map)
{
    map.insert("type", keyOf(gradient.type()));
    map.insert("spread", keyOf(gradient.spread()));
    map.insert("coordinateMode", keyOf(gradient.coordinateMode()));
    QVariantList stops;
    for (const QGradientStop &stop : gradient.stops()) {
        // Positions are text, unlike the points, angle and radius, which go into the map as
        // numbers. A stop without a valid colour keeps its place in the list but has no "color"
        // key.
        QVariantMap entry{{"position", number(stop.first)}};
        if (stop.second.isValid())
            entry.insert("color", colorText(stop.second));
        stops.append(entry);
    }
    map.insert("stops", stops);
}

QString skinImageUrl(const QStringList &parts)
{
    QString url = QString("%1://skin").arg(SkinImageScheme);
    // Parts are joined as they are, without escaping. A "/" inside a part would add a path
    // segment, and a theme image address must have exactly three.
    for (const QString &part : parts)
        url += '/' + part;
    return url;
}
