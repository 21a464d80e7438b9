/*
 * Draws a themed plate behind a small padded label.
 */
#include "zdtag.h"

#include "zdesignstyle.h"

#include <QPainter>

namespace zd {

ZDTag::ZDTag(const QString &text, QWidget *parent)
    : ZDLabel(text, parent)
{
    setPixelSize(12);
    setContentsMargins(ZDesignStyle::dpiScaledMargins(6, 2, 6, 2));
}

void ZDTag::paintEvent(QPaintEvent *event)
{
    {
        // This painter must end before the label's paintEvent opens its own on the same widget.
        QPainter painter(this);
        drawThemedPlate(&painter, rect());
    }
    ZDLabel::paintEvent(event);
}

} // namespace zd
