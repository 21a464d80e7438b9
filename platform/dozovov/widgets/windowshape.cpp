#include "windowshape.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QPainter>
#include <QWidget>

namespace zlite {

void maskIfOpaque(QWidget *window, const QPainterPath &shape)
{
    if (ZLiteStyle::supportsTranslucentWindows() || window->size().isEmpty())
        return;
    // A pixel that the shape covers only in part would come out darkened, so it is left out.
    constexpr int LeastCoverage = 200;
    QImage coverage(window->size(), QImage::Format_Alpha8);
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, Qt::black);
    painter.end();

    QVector<QRect> spans;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar *row = coverage.constScanLine(y);
        int left = 0;
        int right = coverage.width() - 1;
        while (left <= right && row[left] < LeastCoverage)
            ++left;
        while (right > left && row[right] < LeastCoverage)
            --right;
        if (left > right)
            continue;
        QRect *last = spans.isEmpty() ? nullptr : &spans.last();
        if (last && last->left() == left && last->right() == right && last->bottom() == y - 1)
            last->setBottom(y);
        else
            spans.append(QRect(QPoint(left, y), QPoint(right, y)));
    }
    QRegion region;
    region.setRects(spans.constData(), spans.size());
    window->setMask(region);
}

void maskCornersIfOpaque(QWidget *window, int radius)
{
    maskIfOpaque(window, ZDrawHelper::getBoundPath(window->rect(), radius, ZDrawHelper::RoundAll));
}

} // namespace zlite
