#include "windowshape.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "os/x11/windows.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace zlite {

namespace {

// The rows of pixels that the shape covers, each row's run from its first covered pixel to its last, with equal runs of
// neighbouring rows joined.
QRegion coveredPixels(const QImage &coverage, int leastCoverage)
{
    QVector<QRect> spans;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar *row = coverage.constScanLine(y);
        int left = 0;
        int right = coverage.width() - 1;
        while (left <= right && row[left] < leastCoverage)
            ++left;
        while (right > left && row[right] < leastCoverage)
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
    return region;
}

// The toolkit's units that the pixels touch, each unit being `ratio` pixels wide.
QRegion unitsTouched(const QRegion &pixels, qreal ratio)
{
    QRegion units;
    for (const QRect &part : pixels) {
        const QPoint topLeft(int(std::floor(part.left() / ratio)), int(std::floor(part.top() / ratio)));
        const QPoint end(int(std::ceil((part.right() + 1) / ratio)), int(std::ceil((part.bottom() + 1) / ratio)));
        units += QRect(topLeft, end - QPoint(1, 1));
    }
    return units;
}

// The toolkit takes a window's mask in its own units and hands it to the screen unit by unit: where a unit spans more
// than one pixel, the window's edge would step a whole unit past or short of the shape. The window keeps the units
// that the shape touches, which the toolkit tests the pointer against and sets again whenever it makes the window
// anew; this keeper sets the pixels themselves after it, and again before each show. A window that moves to a screen
// of another scale is cut again there, from the shape it was given.
class ScreenShape : public QObject
{
public:
    explicit ScreenShape(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("screenShape"));
        window->installEventFilter(this);
    }

    static ScreenShape *of(QWidget *window)
    {
        auto *keeper = window->findChild<ScreenShape *>(QStringLiteral("screenShape"), Qt::FindDirectChildrenOnly);
        return keeper ? keeper : new ScreenShape(window);
    }

    void cut(const std::function<void(QPainter *)> &paint, int leastCoverage)
    {
        m_paint = paint;
        m_leastCoverage = leastCoverage;
        recut();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
            if (m_window && m_window->isWindow() && m_window->devicePixelRatioF() != m_ratio)
                recut();
        }
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            apply();
        return false;
    }

private:
    void recut()
    {
        QWidget *window = m_window;
        if (!window || !m_paint || window->size().isEmpty())
            return;
        // A child's mask only clips what the toolkit paints, in its own units.
        m_ratio = window->isWindow() ? window->devicePixelRatioF() : 1;
        // The window's size on the screen, or a pixel more where the toolkit rounds it down: the screen cuts the shape
        // to the window.
        QImage coverage(int(std::ceil(window->width() * m_ratio)), int(std::ceil(window->height() * m_ratio)),
                        QImage::Format_Alpha8);
        coverage.fill(0);
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(m_ratio, m_ratio);
        m_paint(&painter);
        painter.end();

        m_pixels = coveredPixels(coverage, m_leastCoverage);
        window->setMask(m_ratio == 1 ? m_pixels : unitsTouched(m_pixels, m_ratio));
        apply();
    }

    void apply() const
    {
        if (m_window && m_ratio != 1 && m_window->testAttribute(Qt::WA_WState_Created) && !m_window->mask().isEmpty())
            os::setWindowShape(m_window->winId(), m_pixels);
    }

    QPointer<QWidget> m_window;
    std::function<void(QPainter *)> m_paint;
    int m_leastCoverage = 0;
    qreal m_ratio = 1;
    QRegion m_pixels;
};

} // namespace

void cutToShape(QWidget *window, const std::function<void(QPainter *)> &paint, int leastCoverage)
{
    ScreenShape::of(window)->cut(paint, leastCoverage);
}

void maskIfOpaque(QWidget *window, const QPainterPath &shape)
{
    if (ZLiteStyle::supportsTranslucentWindows())
        return;
    // A pixel that the shape covers only in part would come out darkened, so it is left out.
    constexpr int LeastCoverage = 200;
    cutToShape(
        window, [shape](QPainter *painter) { painter->fillPath(shape, Qt::black); }, LeastCoverage);
}

void maskCornersIfOpaque(QWidget *window, int radius)
{
    maskIfOpaque(window, ZDrawHelper::getBoundPath(window->rect(), radius, ZDrawHelper::RoundAll));
}

void PointerPlate::follow(QWidget *window, const QRect &plate)
{
    if (plate == m_given || !window->testAttribute(Qt::WA_TranslucentBackground) || !window->internalWinId()
        || !ZLiteStyle::supportsTranslucentWindows())
        return;
    m_given = plate;
    const qreal ratio = window->devicePixelRatioF();
    const QRect pixels(QPoint(qRound(plate.x() * ratio), qRound(plate.y() * ratio)),
                       QSize(qRound(plate.width() * ratio), qRound(plate.height() * ratio)));
    os::setPointerArea(window->internalWinId(), pixels);
}

} // namespace zlite
