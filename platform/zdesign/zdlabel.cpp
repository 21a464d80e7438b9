/*
 * Converts font and line sizes from design units to scaled pixels before they reach the label;
 * changing the weight keeps the font's other properties.
 */
#include "zdlabel.h"

#include "zdesignstyle.h"

namespace zd {

void ZDLabel::setPixelSize(int size)
{
    QFont sized = font();
    sized.setPixelSize(qRound(ZDesignStyle::uiFontDpiScaled(size)));
    setFont(sized);
}

void ZDLabel::setBold(bool bold)
{
    QFont weighted = font();
    weighted.setBold(bold);
    setFont(weighted);
}

void ZDLabel::setFixedLineHeight(int height)
{
    ZLiteLabel::setFixedLineHeight(int(ZDesignStyle::uiFontDpiScaled(height)));
}

} // namespace zd
