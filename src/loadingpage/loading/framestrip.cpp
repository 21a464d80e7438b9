/*
 * Cuts a themed strip of square frames into one pixmap per frame.
 */
#include "framestrip.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

QVector<QPixmap> cutFrameStrip(const QString &icon, const QString &themeClass, int count)
{
    if (count < 1)
        return {};
    const int side = ZLiteStyle::scaled(FrameSide);
    const QPixmap strip =
        ZDrawHelper::bindIconStyleColor(ZDrawHelper::loadIcon(icon), themeClass).pixmap(side * count, side);
    // Neighbours share a rounded edge, so no column is lost: 100 pixels in 3 frames are cut at 0,
    // 33, 67 and 100.
    const auto edge = [&](int frame) { return qRound(double(strip.width()) * frame / count); };

    QVector<QPixmap> frames(count);
    // A null strip still gives count frames, all null.
    for (int i = 0; i < count && !strip.isNull(); ++i)
        frames[i] = strip.copy(edge(i), 0, edge(i + 1) - edge(i), strip.height());
    return frames;
}
