/*
 * Lays out items in rows from left to right and starts a new row when the next item would pass the
 * right edge. Measuring and placing share doLayout, so the height reported for a width agrees with
 * the rows that setGeometry then makes. The layout owns its items until takeAt hands them out.
 */
#include "zdrovflowlayout.h"

#include <QStyle>
#include <QWidget>

ZDrovFlowLayout::ZDrovFlowLayout(int horizontalSpacing, int verticalSpacing)
    : m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
{
}

ZDrovFlowLayout::~ZDrovFlowLayout()
{
    qDeleteAll(m_items);
}

void ZDrovFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ZDrovFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// The caller owns the returned item. Null for an index out of range is what ends the usual loop of
// taking item 0 until nothing is left.
QLayoutItem *ZDrovFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int ZDrovFlowLayout::count() const
{
    return m_items.size();
}

Qt::Orientations ZDrovFlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

// Without this Qt would not ask heightForWidth, and the rows after the first would get no room.
bool ZDrovFlowLayout::hasHeightForWidth() const
{
    return true;
}

int ZDrovFlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

QSize ZDrovFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const int margin = contentsMargins().left();
    return size + QSize(2 * margin, 2 * margin);
}

QSize ZDrovFlowLayout::sizeHint() const
{
    return minimumSize();
}

void ZDrovFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

// A spacing of 0 or more is used as it is. A negative one is looked up in the parent widget's
// style or the enclosing layout.
int ZDrovFlowLayout::spacingOf(int spacing, QLayoutItem *item, Qt::Orientation orientation) const
{
    if (spacing >= 0)
        return spacing;
    QObject *owner = parent();
    if (owner && owner->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(owner);
        spacing = widget->style()->pixelMetric(orientation == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing
                                                                             : QStyle::PM_LayoutVerticalSpacing,
                                               nullptr, widget);
    } else if (auto *layout = qobject_cast<QLayout *>(owner)) {
        spacing = layout->spacing();
    }
    // A style answers -1 when it has no single spacing for layouts; the item's own style is then
    // asked for the gap between two push buttons.
    if (spacing == -1 && item->widget())
        spacing = item->widget()->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
    return spacing;
}

int ZDrovFlowLayout::doLayout(const QRect &rect, bool measureOnly) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        const int spaceX = spacingOf(m_horizontalSpacing, item, Qt::Horizontal);
        const int spaceY = spacingOf(m_verticalSpacing, item, Qt::Vertical);
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // With an area 100 wide, items of 40 and a spacing of 10, the third would end at 140 and
        // wraps. The check of lineHeight keeps an item wider than the area from leaving an empty
        // row before it.
        if (nextX - spaceX > area.right() && lineHeight > 0) {
            x = area.x();
            y += lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!measureOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // y already includes the top margin, so an empty layout measures just its top and bottom
    // margins.
    return y + lineHeight - rect.y() + margins.bottom();
}
