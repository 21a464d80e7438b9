#pragma once

#include <QStringList>
#include <QVariantMap>

class QGradient;

// The skin's theme values as plain maps for the shell's web pages, and the "drovimg" addresses of its images.

/// {property: themePropertyValue} for each name; a name given twice keeps its last value.
QVariantMap themePropertyValues(const QString &themeClass, const QString &tag, const QStringList &properties);
/// The value of one property of the kind that the tag names ("font", "color", "linearGradient", "conicalGradient",
/// "radialGradient", "image", "hint"); empty when the theme has none, or for another tag.
QVariantMap themePropertyValue(const QString &themeClass, const QString &tag, const QString &property);
/// Adds the keys that every gradient has: "type", "spread", "coordinateMode" and "stops".
void gradientToVariantMap(const QGradient &gradient, QVariantMap &map);
/// "drovimg://skin/<part>/<part>...", the parts as they are.
QString skinImageUrl(const QStringList &parts);
/// "rgba(r,g,b,a)", the alpha a fraction.
QString colorText(const QColor &color);
