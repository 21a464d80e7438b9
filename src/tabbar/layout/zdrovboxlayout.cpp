/*
 * Extends the box layout with moving an item to another index, at once or as a slide. During a
 * slide the order of the items stays as it was: the animation updates the progress in m_move, and
 * setGeometry() draws the items away from their resting places. Only when the animation stops does
 * finishMove() change the order, so indexes keep their old meaning until then.
 */
#include "zdrovboxlayout.h"

#include <QVariantAnimation>
#include <QWidget>

#include <utility>

namespace {

constexpr int MoveAnimationMs = 200;

QRect shifted(QRect rect, double distance, bool horizontal)
{
    if (horizontal)
        rect.moveLeft(int(rect.left() + distance));
    else
        rect.moveTop(int(rect.top() + distance));
    return rect;
}

} // namespace

void ZDrovBoxLayout::insertWidget(int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (!widget) {
        qWarning("ZDrovBoxLayout: Cannot add a null widget to %s/%ls", metaObject()->className(),
                 qUtf16Printable(objectName()));
        return;
    }
    if (widget == parentWidget()) {
        qWarning("ZDrovBoxLayout: Cannot add parent widget %s/%ls to its child layout %s/%ls",
                 widget->metaObject()->className(), qUtf16Printable(widget->objectName()), metaObject()->className(),
                 qUtf16Printable(objectName()));
        return;
    }

    // Comes before the index check, because it takes the widget out of a layout that already holds
    // it, which can lower count() here.
    addChildWidget(widget);
    if (index < 0 || index > count())
        index = count();
    if (QLayoutItem *item = createWidgetItem(widget)) {
        item->setAlignment(alignment);
        insertItem(index, item);
        setStretch(index, stretch);
    }
}

QLayoutItem *ZDrovBoxLayout::createWidgetItem(QWidget *widget)
{
    return new QWidgetItemV2(widget);
}

void ZDrovBoxLayout::moveItem(int from, int to, bool animated)
{
    if (from == to)
        return;
    // A running slide can only get a new target for the same item, and goes on from its present
    // progress. Other requests are dropped.
    if (isSliding()) {
        if (animated && from == m_move.from && to != m_move.to) {
            m_move.to = to;
            invalidate();
        }
        return;
    }
    if (!itemAt(from))
        return;

    m_move = {from, to, 0.0, {}};
    if (animated)
        ensureMoveAnimation();
    if (animated && isMoveAnimationEnabled())
        m_animation->start();
    else
        finishMove();
}

void ZDrovBoxLayout::completeMove()
{
    // stop() changes the state, which runs finishMove() before this call returns.
    if (isSliding())
        m_animation->stop();
}

QLayoutItem *ZDrovBoxLayout::takeAt(int index)
{
    if (!isSliding())
        return QBoxLayout::takeAt(index);
    // Finishing the move changes the order, so index may now name another item. The caller gets
    // null and has to look the item up again.
    completeMove();
    return nullptr;
}

void ZDrovBoxLayout::setGeometry(const QRect &rect)
{
    QBoxLayout::setGeometry(rect);
    if (!isSliding())
        return;

    // Kept from the first pass of a move, as the fixed places from which each frame is offset.
    if (m_move.geometries.isEmpty()) {
        for (int index = 0; index < count(); ++index)
            m_move.geometries.append(itemAt(index)->geometry());
    }
    const int last = qMin(count(), m_move.geometries.size()) - 1;
    // A negative target counts from the end: with 5 items, -1 becomes 4, the same place that
    // finishMove() works out.
    const int to = qMin(m_move.to < 0 ? m_move.to + count() : m_move.to, last);
    if (m_move.from <= last && to >= 0 && to != m_move.from)
        placeSlidingItems(m_move.from, to);
}

// Directions come from the rectangles and not from the indexes, which makes a mirrored layout no special case.
void ZDrovBoxLayout::placeSlidingItems(int from, int to)
{
    const bool horizontal = direction() == LeftToRight || direction() == RightToLeft;
    const QRect source = m_move.geometries.at(from);
    const QRect target = m_move.geometries.at(to);
    const auto along = [horizontal](const QPoint &point) { return horizontal ? point.x() : point.y(); };

    const int offset = along(target.center() - source.center());
    const bool onwards = offset == 0 ? from < to : offset > 0;
    const int travel =
        along(onwards ? target.bottomRight() - source.bottomRight() : target.topLeft() - source.topLeft());
    // With spacing 10 and widths 100, 60 and 80, moving item 0 to 2 gives it a travel of 160, and
    // the others a gap of -110. They end at 0, 70 and 160, the places they have after the
    // reordering.
    const int gap = (spacing() + (horizontal ? source.width() : source.height())) * (onwards ? -1 : 1);

    for (int index = qMin(from, to); index <= qMax(from, to); ++index) {
        const int distance = index == from ? travel : gap;
        itemAt(index)->setGeometry(shifted(m_move.geometries.at(index), distance * m_move.progress, horizontal));
    }
}

bool ZDrovBoxLayout::isSliding() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void ZDrovBoxLayout::ensureMoveAnimation()
{
    if (m_animation)
        return;
    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::InSine);
    m_animation->setDuration(MoveAnimationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::stateChanged, this, &ZDrovBoxLayout::onMoveAnimationStateChanged);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &ZDrovBoxLayout::onMoveAnimationValueChanged);
}

bool ZDrovBoxLayout::isMoveAnimationEnabled() const
{
    return m_animation && m_animation->duration() > 0;
}

void ZDrovBoxLayout::onMoveAnimationStateChanged(QAbstractAnimation::State newState)
{
    if (newState == QAbstractAnimation::Running)
        emit moveAnimationBegin(m_move.from, m_move.to);
    else
        finishMove();
}

void ZDrovBoxLayout::onMoveAnimationValueChanged(const QVariant &value)
{
    if (!value.isValid())
        return;
    m_move.progress = value.toReal();
    invalidate();
}

void ZDrovBoxLayout::finishMove()
{
    // Reset first, because a receiver of the signal may start the next move.
    const Move move = std::exchange(m_move, {});
    // Read before takeAt(), which drops the stretch together with the item.
    const int itemStretch = stretch(move.from);
    QLayoutItem *item = takeAt(move.from);
    if (!item)
        return;
    // One item is out by now, so -1 with 5 items gives -1 + 4 + 1 = 4, the end.
    const int index = qBound(0, move.to < 0 ? move.to + count() + 1 : move.to, count());
    insertItem(index, item);
    setStretch(index, itemStretch);
    emit moveAnimationFinished(move.from, move.to);
}
