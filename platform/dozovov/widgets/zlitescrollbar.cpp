/*
 * Draws a thin scroll bar and, while its step buttons are off, gives it a style of its own that
 * lays out the parts to match. QScrollBar's mouse handling and paintEvent() both ask that style
 * where the handle is, so what is seen and what is hit stay the same. With step buttons on, layout
 * and painting go back to the ordinary style. A new bar starts in that state, so the own style is
 * installed only when the buttons are switched off.
 */
#include "zlitescrollbar.h"

#include "dozovov/theme/zlitestyle.h"

#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace {

constexpr int DefaultThickness = 8;
constexpr int MinimumHandleLength = 20;

// Lays the bar out as it is drawn, so that the pointer hits what it sees: the whole length is the groove when the
// step buttons are off.
class ScrollBarGeometry : public QProxyStyle
{
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        const auto *bar = qobject_cast<const ZLiteScrollBar *>(widget);
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar || !slider || bar->stepButtonsVisible())
            return QProxyStyle::subControlRect(control, option, sub, widget);

        const QRect whole = slider->rect;
        const bool horizontal = slider->orientation == Qt::Horizontal;
        const int length = horizontal ? whole.width() : whole.height();
        const qint64 range = qint64(slider->maximum) - slider->minimum;
        int handle = length;
        // A bar 200 long with a range of 900 and a page of 100 gets a handle of 200 * 100 / 1000 =
        // 20. An empty range leaves the handle as long as the bar.
        if (range > 0)
            handle = int(qint64(length) * slider->pageStep / (range + slider->pageStep));
        // The inner qMin keeps the bounds in order on a bar shorter than the minimum: one that is
        // 12 long gets a handle of 12.
        handle = qBound(qMin(length, ZLiteStyle::scaled(MinimumHandleLength)), handle, length);
        // The handle can travel only over the length it does not fill. In the example above that
        // is 180, so position 450 of 900 starts it at 90, with the page areas at 0 to 90 and 110
        // to 200.
        const int start = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                                  length - handle, slider->upsideDown);
        const auto along = [&](int from, int extent) {
            return horizontal ? QRect(whole.x() + from, whole.y(), extent, whole.height())
                              : QRect(whole.x(), whole.y() + from, whole.width(), extent);
        };
        switch (sub) {
        case SC_ScrollBarSlider:
            return along(start, handle);
        case SC_ScrollBarGroove:
            return whole;
        case SC_ScrollBarSubPage:
            return along(0, start);
        case SC_ScrollBarAddPage:
            return along(start + handle, length - start - handle);
        default:
            return {};
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarExtent) {
            if (const auto *bar = qobject_cast<const ZLiteScrollBar *>(widget))
                return bar->thickness();
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

ZLiteScrollBar::ZLiteScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , ZLiteThemeSupports(this)
    , m_thickness(ZLiteStyle::scaled(DefaultThickness))
{
}

void ZLiteScrollBar::setThickness(int thickness)
{
    m_thickness = qMax(1, thickness);
    updateGeometry();
    update();
}

void ZLiteScrollBar::setStepButtonsVisible(bool visible)
{
    if (visible == m_stepButtons)
        return;
    m_stepButtons = visible;
    // With its buttons the bar is the application style's own; without them it lays itself out as it draws itself.
    if (visible) {
        // The style is fetched before the reset, after which style() returns the shared one. The
        // parent check makes sure that only a style this bar created is deleted.
        QStyle *own = style();
        setStyle(nullptr);
        if (own && own->parent() == this)
            own->deleteLater();
    } else {
        auto *geometry = new ScrollBarGeometry;
        // QWidget::setStyle() does not take ownership. The parent makes the style go with the bar,
        // and is also how the branch above recognises it.
        geometry->setParent(this);
        setStyle(geometry);
    }
    updateGeometry();
    update();
}

void ZLiteScrollBar::setBackgroundFill(bool fill)
{
    m_backgroundFill = fill;
    update();
}

QSize ZLiteScrollBar::sizeHint() const
{
    const QSize base = QScrollBar::sizeHint();
    // Only the size across the bar is replaced; the length stays the style's.
    return orientation() == Qt::Horizontal ? QSize(base.width(), m_thickness) : QSize(m_thickness, base.height());
}

void ZLiteScrollBar::paintEvent(QPaintEvent *event)
{
    if (m_stepButtons) {
        QScrollBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (m_backgroundFill) {
        const QColor track = themeColor(QStringLiteral("background"));
        painter.fillRect(rect(), track.isValid() ? track : palette().color(QPalette::Window));
    }
    // With nothing to scroll there is no handle, and at most the background is drawn.
    if (maximum() <= minimum())
        return;

    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    QStyle::State state = QStyle::State_Enabled;
    if (isSliderDown())
        state |= QStyle::State_Sunken;
    else if (underMouse())
        state |= QStyle::State_MouseOver;
    QColor color = themeColor(QStringLiteral("content"), stateSuffix(state));
    // A theme may have no colour for this state: the plain content colour comes next, and the
    // palette's last.
    if (!color.isValid())
        color = themeColor(QStringLiteral("content"));
    if (!color.isValid())
        color = palette().color(QPalette::Mid);
    painter.setBrush(color);
    const qreal radius = qMin(handle.width(), handle.height()) / 2.0;
    painter.drawRoundedRect(handle, radius, radius);
}
