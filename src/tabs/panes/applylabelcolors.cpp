/*
 * Writes a label's state colours into a copy of its current palette and sets that back, so roles
 * not named here keep their colours.
 */
#include "applylabelcolors.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zlitelabel.h"

namespace {

const QColor DefaultDisabled(160, 160, 160);

} // namespace

void applyLabelColors(ZLiteLabel *label, const QColor &normal, const QColor &hover, const QColor &pressed,
                      const QColor &disabled)
{
    if (!label)
        return;
    label->setProperty(ZDrawHelper::ObjectThemeClassName, "ZDrovDocTabStatusPane");
    QPalette palette = label->palette();
    // A clickable label of the kit takes its hovered text from Link and its pressed text from LinkVisited.
    const QColor hovered = hover.isValid() ? hover : normal;
    // Falls back to the normal colour, not to the hovered one: if only hover is valid, Highlight
    // and Link change while LinkVisited keeps its colour.
    const QColor down = pressed.isValid() ? pressed : normal;
    if (normal.isValid()) {
        palette.setColor(QPalette::Text, normal);
        palette.setColor(QPalette::WindowText, normal);
    }
    if (hovered.isValid()) {
        palette.setColor(QPalette::Highlight, hovered);
        palette.setColor(QPalette::Link, hovered);
    }
    if (down.isValid())
        palette.setColor(QPalette::LinkVisited, down);
    // Comes after WindowText was set for all groups, which would overwrite the disabled colour.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled.isValid() ? disabled : DefaultDisabled);
    label->setPalette(palette);
}
