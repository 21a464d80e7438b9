/*
 * Lays the shown items out in one row and animates those that change places. Sizes are computed on
 * demand from the items and cached until something resets them. setGeometry() places the items
 * directly, while moveItem() gives them slides, kept in a hash by item; during a slide the
 * destination, not the momentary geometry, counts as the item's place. As slides end they leave
 * the hash, and when it has stayed empty for the detection time, slideFinished() is emitted.
 */
#include "zdrovsubtabbarlayout.h"

#include "dozovov/theme/zrtlhelper.h"
#include "util/settings/zdrovutils.h"
#include "zdrovsubtabbarbase.h"
#include "zdrovtabanim.h"

namespace {
constexpr int DetectionMs = 50;
} // namespace

ZDrovSubTabBarLayout::ZDrovSubTabBarLayout(QWidget *parent)
    : QLayout(parent)
{
    m_detectionTimer.setSingleShot(true);
    m_detectionTimer.setInterval(DetectionMs);
    connect(&m_detectionTimer, &QTimer::timeout, this, &ZDrovSubTabBarLayout::onAniamDetectionTimeout);
}

ZDrovSubTabBarLayout::~ZDrovSubTabBarLayout()
{
    qDeleteAll(m_animations);
    qDeleteAll(m_items);
}

void ZDrovSubTabBarLayout::setSpacing(int spacing)
{
    // QLayout treats a negative spacing as unset and answers spacing() from the style, so the real
    // value is kept here for fat tabs.
    m_spacing = spacing;
    QLayout::setSpacing(spacing);
}

int ZDrovSubTabBarLayout::itemSpacing() const
{
    return ZDrovUtils::usingFatTabBar() ? m_spacing : spacing();
}

void ZDrovSubTabBarLayout::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    insertItem(index, new QWidgetItem(widget));
}

void ZDrovSubTabBarLayout::insertItem(int index, QLayoutItem *item)
{
    m_items.insert(index < 0 || index > count() ? count() : index, item);
    m_sizes.reset();
}

QLayoutItem *ZDrovSubTabBarLayout::takeAt(int index)
{
    if (!itemAt(index))
        return nullptr;
    // A slide left running would go on placing an item that is no longer in the row.
    dropSlide(itemAt(index));
    m_sizes.reset();
    return m_items.takeAt(index);
}

void ZDrovSubTabBarLayout::setDelayResizing(bool delay)
{
    if (ZDrovUtils::tabBarDelayResizingEnabled() && std::exchange(m_delayResizing, delay) != delay)
        invalidate();
}

bool ZDrovSubTabBarLayout::setWidening(QWidget *widget, int extra)
{
    // A null widget and an extra of 0 or less are stored alike, so clearing twice returns false
    // the second time.
    if (!widget || extra <= 0) {
        widget = nullptr;
        extra = 0;
    }
    if (m_widened == widget && m_widening == extra)
        return false;
    m_widened = widget;
    m_widening = extra;
    invalidate();
    return true;
}

int ZDrovSubTabBarLayout::wideningOf(QLayoutItem *item) const
{
    // The first test matters for items without a widget: their null would otherwise match an empty
    // m_widened.
    return m_widened && item->widget() == m_widened ? m_widening : 0;
}

// Sizes

void ZDrovSubTabBarLayout::invalidate()
{
    m_sizes.reset();
    QLayout::invalidate();
}

const ZDrovSubTabBarLayout::Sizes &ZDrovSubTabBarLayout::sizes() const
{
    if (!m_sizes)
        m_sizes = recalculate();
    return *m_sizes;
}

ZDrovSubTabBarLayout::Sizes ZDrovSubTabBarLayout::recalculate() const
{
    // rowSize() caps the width before it adds the margins, so the maximum has to be capped once
    // more.
    return {rowSize(&QLayoutItem::sizeHint), rowSize(&QLayoutItem::minimumSize),
            rowSize(&QLayoutItem::maximumSize).boundedTo({QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX})};
}

QSize ZDrovSubTabBarLayout::rowSize(QSize (QLayoutItem::*sizeOf)() const) const
{
    QSize row(0, 0);
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // Three shown tabs of 100 with a spacing of -10 make 100 + 90 + 90 = 280, before the
        // margins.
        const QSize size = (item->*sizeOf)() + QSize(wideningOf(item), 0);
        const int gap = item == m_items.first() ? 0 : itemSpacing();
        row = {qMin(row.width() + gap + size.width(), QLAYOUTSIZE_MAX), qMax(row.height(), size.height())};
    }
    // Negative gaps can outweigh very narrow items, so the row is kept from falling below zero
    // before the margins are added.
    return row.expandedTo({0, 0}).grownBy(contentsMargins());
}

void ZDrovSubTabBarLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Running slides would otherwise pull the items back towards places from the previous layout.
    stopAnimations();

    QList<QLayoutItem *> shown;
    std::copy_if(m_items.cbegin(), m_items.cend(), std::back_inserter(shown),
                 [](const QLayoutItem *item) { return !item->isEmpty(); });
    const auto *strip = qobject_cast<ZDrovSubTabBarBase *>(parentWidget());
    // In a strip the room beside it counts as well, so the row may become wider than the rect.
    const int available = strip ? strip->availableWidth() : rect.width();
    const bool fits = available >= sizeHint().width();
    const int surplus = qMax(0, available - minimumSize().width());

    QPoint corner = rect.marginsRemoved(contentsMargins()).topLeft();
    for (int index = 0; index < shown.size(); ++index) {
        QLayoutItem *item = shown.at(index);
        // The surplus over the minimum is shared out to the pixel, the remainder going to the
        // first items. A surplus of 20 for three tabs gives 7, 7 and 6.
        const int extra = surplus / shown.size() + (index < surplus % shown.size() ? 1 : 0);
        const QSize size =
            (fits ? item->sizeHint() : item->minimumSize() + QSize(extra, 0)) + QSize(wideningOf(item), 0);
        // The corner runs from left to right throughout; mirroring is applied only to the finished
        // rect.
        item->setGeometry(ZRTLHelper::toVisualRect({corner, size}, rect));
        corner.rx() += size.width() + itemSpacing();
    }
}

// Slides

int ZDrovSubTabBarLayout::indexAt(const QPoint &pos) const
{
    // Where fat tabs overlap, the one with the lower index wins.
    for (int index = 0; index < count(); ++index) {
        if (!itemAt(index)->isEmpty() && targetGeometry(itemAt(index)).contains(pos))
            return index;
    }
    return -1;
}

QRect ZDrovSubTabBarLayout::targetGeometry(QLayoutItem *item) const
{
    const ZDrovTabAnim *slide = m_animations.value(item);
    return slide ? slide->destination() : item->geometry();
}

void ZDrovSubTabBarLayout::moveItem(int from, int to, bool immediate)
{
    QLayoutItem *moving = itemAt(from);
    if (from == to || !moving || !itemAt(to))
        return;

    // Each shown item on the way takes the place of the one before it. A hidden item has no place in the row, so it
    // is not slid, and a hidden item at \a to leaves the moved one the place of the last shown item on the way.
    QRect freePlace = targetGeometry(moving);
    // With A, B and C at 0, 100 and 200, moving A to the end sends B to 0 and C to 100, and leaves
    // 200 for A.
    const int step = from < to ? 1 : -1;
    for (int index = from + step; index != to + step; index += step) {
        if (QLayoutItem *item = itemAt(index); !item->isEmpty())
            animateItem(item, std::exchange(freePlace, targetGeometry(item)));
    }

    if (immediate) {
        dropSlide(moving);
        moving->setGeometry(freePlace);
    } else {
        animateItem(moving, freePlace);
    }
    m_items.move(from, to);
}

void ZDrovSubTabBarLayout::animateItem(QLayoutItem *item, const QRect &rect)
{
    // An item that is already sliding keeps its animation, which starts again from where the item
    // is now.
    if (!m_animations.contains(item)) {
        m_animations.insert(item, new ZDrovTabAnim(this));
        connect(m_animations.value(item), &ZDrovTabAnim::finished, this, &ZDrovSubTabBarLayout::onAnimFinished);
    }
    m_animations.value(item)->start(item, rect);
}

void ZDrovSubTabBarLayout::stopAnimations()
{
    // keys() is a copy, which lets dropSlide() take entries out of the hash during the loop.
    for (QLayoutItem *item : m_animations.keys()) {
        // Read before the slide is dropped; afterwards targetGeometry() would return the place
        // where the item was halted.
        const QRect destination = targetGeometry(item);
        dropSlide(item);
        item->setGeometry(destination);
    }
}

void ZDrovSubTabBarLayout::dropSlide(QLayoutItem *item)
{
    ZDrovTabAnim *slide = m_animations.take(item);
    if (!slide)
        return;
    slide->stop();
    // Deletion is put off because this can run inside the slide's own finished() signal.
    slide->deleteLater();
    if (m_animations.isEmpty())
        m_detectionTimer.start();
}

void ZDrovSubTabBarLayout::onAnimFinished()
{
    auto *slide = qobject_cast<ZDrovTabAnim *>(sender());
    if (QLayoutItem *item = m_animations.key(slide))
        dropSlide(item);
    else if (m_animations.isEmpty())
        m_detectionTimer.start();
}

void ZDrovSubTabBarLayout::onAniamDetectionTimeout()
{
    // A slide begun during the wait suppresses the signal; the timer starts again when the last
    // one is dropped.
    if (m_animations.isEmpty())
        emit slideFinished();
}
