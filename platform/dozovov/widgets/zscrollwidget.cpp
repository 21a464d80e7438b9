/*
 * Scrolls the content by moving it inside a frame that may be smaller. A changed size hint reaches
 * the frame as a LayoutRequest and runs updateLayout(), which settles the arrows, then the
 * content's size, then its position, as each rests on the one before. Arrow clicks, the wheel and
 * ensureWidgetVisible() go through scrollTo(), and updateFrameGeomtry() keeps the position in
 * range.
 */
#include "zscrollwidget.h"

#include "dozovov/input/zxgesturesink.h"
#include "dozovov/theme/zlitestyle.h"
#include "zscrollwidgetarrow.h"

#include <QBoxLayout>
#include <QScopedValueRollback>
#include <QWheelEvent>

namespace {

// For one click of an arrow or one notch of the wheel.
int scrollStep()
{
    return ZLiteStyle::scaled(120);
}

} // namespace

ZScrollWidget::ZScrollWidget(Qt::Orientation orientation, bool scrollsByWheel, QWidget *parent, QWidget *content,
                             int margin)
    : ZScrollWidget(orientation, scrollsByWheel, parent, content,
                    new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom),
                    margin)
{
}

ZScrollWidget::ZScrollWidget(Qt::Orientation orientation, bool scrollsByWheel, QWidget *parent, QWidget *content,
                             QBoxLayout *layout, int margin)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_scrollsByWheel(scrollsByWheel)
    , m_margin(margin)
    , m_prevArrow(new ZScrollWidgetArrow(orientation, this))
    , m_frame(new QWidget(this))
    , m_nextArrow(new ZScrollWidgetArrow(orientation, this))
    , m_content(content)
{
    const QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    setSizePolicy(orientation == Qt::Horizontal ? policy : policy.transposed());
    m_content->setParent(m_frame);
    // The frame has no layout of its own, so Qt posts a LayoutRequest to it when the content's
    // hints change.
    m_frame->installEventFilter(this);
    m_prevArrow->hide();
    m_nextArrow->hide();

    layout->setContentsMargins({});
    layout->setSpacing(ZScrollWidgetArrow::spaceSize());
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_prevArrow);
    layout->addWidget(m_frame, 1);
    layout->addWidget(m_nextArrow);
    setLayout(layout);

    // Positions run from 0 downwards, so going back adds a step and going forward subtracts one.
    connect(m_prevArrow, &QAbstractButton::clicked, this, [this] { scrollBy(scrollStep()); });
    connect(m_nextArrow, &QAbstractButton::clicked, this, [this] { scrollBy(-scrollStep()); });
}

ZxGestureSink *ZScrollWidget::gestureSink() const
{
    return ZxGestureSink::find(this);
}

void ZScrollWidget::setArrowWidgetOffset(const QPoint &offset)
{
    if (std::exchange(m_arrowOffset, offset) != offset)
        layout()->invalidate();
}

void ZScrollWidget::checkArrowDisplay()
{
    // Showing an arrow lays out every ancestor, which may resize this widget once more. Where the arrows change the
    // room that the ancestors give it, deciding again in there would show and hide them until the stack runs out.
    if (m_checkingArrows)
        return;
    // Measured against the whole widget, not the frame: the arrows take room from the frame, which
    // could then seem too small only because they show.
    const bool overflows = extent(m_content->minimumSizeHint()) > extent(size());
    if (!m_updatesArrows || overflows == m_arrowsShown)
        return;
    const QScopedValueRollback<bool> checking(m_checkingArrows, true);

    m_arrowsShown = overflows;
    const int margin = overflows ? m_margin : 0;
    if (m_orientation == Qt::Vertical)
        layout()->setContentsMargins(0, margin, 0, 0);
    else
        layout()->setContentsMargins(isRightToLeft() ? 0 : margin, 0, isRightToLeft() ? margin : 0, 0);
    m_prevArrow->setVisible(overflows);
    m_nextArrow->setVisible(overflows);
    // Laid out before the signal, so that its receivers find the frame at its new size.
    layout()->activate();
    emit scrollStateChanged(overflows);
}

void ZScrollWidget::scrollTo(int position)
{
    m_position = position;
    updateFrameGeomtry();
}

void ZScrollWidget::ensureWidgetVisible(QWidget *widget)
{
    if (!widget || !m_content->isAncestorOf(widget))
        return;
    const QRect place = mirrored({widget->mapTo(m_content, {}), widget->size()}, m_content);
    const int start = m_orientation == Qt::Horizontal ? place.left() : place.top();
    // The highest position that still shows the widget's end. With a frame of 100 and a widget of
    // 40 at 150, this is -90, so a position of 0 becomes -90 and the widget fills 60 to 100.
    const int latest = extent(m_frame->size()) - start - extent(place.size());
    // The start of a widget that is longer than the frame matters more than its end.
    if (const int wanted = qMax(-start, qMin(m_position, latest)); wanted != m_position)
        scrollTo(wanted);
}

void ZScrollWidget::updateLayout()
{
    updateGeometry();
    // Whether the content fits is known only once the parent has answered the new hint.
    if (QLayout *outer = parentWidget() ? parentWidget()->layout() : nullptr)
        outer->activate();
    checkArrowDisplay();
    syncContentSize();
    updateFrameGeomtry();
}

void ZScrollWidget::updateFrameGeomtry()
{
    // A frame of 100 over content of 300 gives -200, the furthest position. Content that fits
    // gives 0, which brings the position back to the start.
    const int end = qMin(0, extent(m_frame->size()) - extent(m_content->size()));
    m_position = qBound(end, m_position, 0);
    const QPoint corner = m_orientation == Qt::Horizontal ? QPoint(m_position, 0) : QPoint(0, m_position);
    // The position counts from the leading edge; mirroring turns it into a left coordinate for
    // right-to-left.
    m_content->move(mirrored({corner, m_content->size()}, m_frame).topLeft());
    m_prevArrow->setEnabled(m_position < 0);
    m_nextArrow->setEnabled(m_position > end);
}

void ZScrollWidget::syncContentSize()
{
    // Content that fits fills the frame; content that does not keeps its minimum and overflows.
    m_content->resize(m_frame->size().expandedTo(m_content->minimumSizeHint()));
}

QRect ZScrollWidget::mirrored(const QRect &rect, const QWidget *within) const
{
    return QStyle::visualRect(layoutDirection(), within->rect(), rect);
}

QSize ZScrollWidget::sizeHint() const
{
    return m_content->sizeHint();
}

QSize ZScrollWidget::minimumSizeHint() const
{
    const QSize content = m_content->minimumSizeHint();
    // Zero along the scrolling direction lets a parent squeeze the widget below its content's
    // minimum.
    return m_orientation == Qt::Horizontal ? QSize(0, content.height()) : QSize(content.width(), 0);
}

bool ZScrollWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame && event->type() == QEvent::LayoutRequest) {
        updateLayout();
    } else if (watched == m_frame && event->type() == QEvent::Resize) {
        syncContentSize();
        updateFrameGeomtry();
    }
    return QWidget::eventFilter(watched, event);
}

void ZScrollWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    checkArrowDisplay();
}

void ZScrollWidget::wheelEvent(QWheelEvent *event)
{
    // Ignored, the event goes on to the parent, which may scroll instead.
    if (!m_scrollsByWheel || !m_arrowsShown) {
        event->ignore();
        return;
    }
    const QPoint turn = event->angleDelta();
    // Multiplying first keeps partial notches: a turn of 60 gives half a step, where dividing
    // first would give 0.
    scrollBy((turn.y() != 0 ? turn.y() : turn.x()) * scrollStep() / QWheelEvent::DefaultDeltasPerStep);
}
