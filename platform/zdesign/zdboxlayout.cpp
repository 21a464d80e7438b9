/*
 * Translates the design's distance presets into scaled pixels and applies them to a box layout's
 * spacing and margins.
 */
#include "zdboxlayout.h"

#include "zdesignstyle.h"

namespace zd {

int presetDistance(ZDAutoLayoutType preset)
{
    // Indexed by the enum's value: MediumDistance is 2 and picks 12.
    constexpr int Distances[] = {0, 8, 12, 16};
    return ZDesignStyle::scaled(Distances[preset]);
}

ZDBoxLayout::ZDBoxLayout(Direction direction, QWidget *parent)
    : QBoxLayout(direction, parent)
{
    setSpacingPreset(SmallDistance);
    setMarginPreset(NoDistance);
}

void ZDBoxLayout::setSpacingPreset(ZDAutoLayoutType preset)
{
    setSpacing(presetDistance(preset));
}

void ZDBoxLayout::setMarginPreset(ZDAutoLayoutType preset)
{
    // Adding a number to QMargins widens all four sides.
    setContentsMargins(QMargins() + presetDistance(preset));
}

} // namespace zd
