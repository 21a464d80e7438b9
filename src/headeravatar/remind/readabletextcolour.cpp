/*
 * Finds text and background colours that read well together, measured by the contrast ratio of
 * their luminances. readableTextColour keeps the wanted colour or falls back to black or white,
 * judged by its worst background; readableBackground leaves the text alone and shifts the
 * background in steps. Both lay translucent backgrounds over the base first, because the contrast
 * itself takes no account of alpha.
 */
#include "readabletextcolour.h"

#include <QtMath>

#include <algorithm>

namespace {

double linear(double channel)
{
    // Undoes the sRGB curve, which is linear near black and a power above it: a channel of 0.5
    // gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor laidOver(const QColor &top, const QColor &base)
{
    const double alpha = top.alphaF();
    const auto mix = [alpha](double over, double under) { return over * alpha + under * (1 - alpha); };
    return QColor::fromRgbF(mix(top.redF(), base.redF()), mix(top.greenF(), base.greenF()),
                            mix(top.blueF(), base.blueF()));
}

double leastContrast(const QColor &text, const QList<QColor> &backgrounds, const QColor &base)
{
    // 21 is the highest ratio there is, (1 + 0.05) / (0 + 0.05), so with no backgrounds a valid
    // wanted colour passes.
    double least = 21;
    for (const QColor &background : backgrounds)
        least = std::min(least, contrastRatio(text, laidOver(background, base)));
    return least;
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second)
{
    const auto [darker, lighter] = std::minmax(luminance(first), luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

QColor readableTextColour(const QColor &wanted, const QList<QColor> &backgrounds, const QColor &base, double least)
{
    if (wanted.isValid() && leastContrast(wanted, backgrounds, base) >= least)
        return wanted;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return leastContrast(black, backgrounds, base) >= leastContrast(white, backgrounds, base) ? black : white;
}

QColor readableBackground(const QColor &plate, const QColor &base, const QColor &text, double least)
{
    const QColor seen = laidOver(plate, base);
    if (contrastRatio(text, seen) >= least)
        return plate;
    const QColor away = luminance(text) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    constexpr int Steps = 20;
    for (int step = 1; step <= Steps; ++step) {
        const double share = double(step) / Steps;
        // Mixing starts from the flattened colour, so the result is opaque. Each step moves it 5 %
        // further, and the first that reads is the nearest.
        const QColor mixed = QColor::fromRgbF(seen.redF() * (1 - share) + away.redF() * share,
                                              seen.greenF() * (1 - share) + away.greenF() * share,
                                              seen.blueF() * (1 - share) + away.blueF() * share);
        if (contrastRatio(text, mixed) >= least)
            return mixed;
    }
    return away;
}
