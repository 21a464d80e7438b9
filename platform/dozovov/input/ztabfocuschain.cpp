/*
 * Works out the keyboard order on demand: entries() yields the raw widgets, and collectFocusable()
 * walks down from each to those that Tab can reach, handing over to a nested chain where it meets
 * one. The neighbour searches and update() both start from that flattened list.
 * handleKeyNavigateEvent() climbs from the receiver to its window and updates each chain on the
 * way, so the toolkit's order follows widgets that were shown, hidden or enabled since.
 */
#include "ztabfocuschain.h"

#include "ztabfocushostchain.h"

#include <QKeyEvent>
#include <QLayout>
#include <QWidget>

namespace {

void collectLayoutWidgets(const QLayout *layout, QList<QWidget *> &widgets)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget())
            widgets.append(item->widget());
        else if (item->layout())
            collectLayoutWidgets(item->layout(), widgets);
    }
}

void collectFocusable(QWidget *widget, QList<QWidget *> &found)
{
    // Visibility is judged relative to the window, so an order can be worked out before the window
    // is shown. A hidden or disabled widget takes everything below it out as well.
    if (!widget->isVisibleTo(widget->window()) || !widget->isEnabled())
        return;
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
        found.append(widget);
    // The nested chain decides alone: children that it does not list are not reached, even when it
    // yields nothing.
    if (const ZTabFocusChain *chain = ZTabFocusChain::of(widget)) {
        found += chain->focusableWidgetsInChain();
        return;
    }
    for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            collectFocusable(child, found);
    }
}

QWidget *parentInWindow(const QWidget *widget)
{
    return widget->isWindow() ? nullptr : widget->parentWidget();
}

} // namespace

ZTabFocusChain::ZTabFocusChain(QWidget *owner, bool cyclic)
    : QObject(owner)
    , m_cyclic(cyclic)
{
}

ZTabFocusChain *ZTabFocusChain::of(const QWidget *owner)
{
    return owner ? owner->findChild<ZTabFocusChain *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget *ZTabFocusChain::owner() const
{
    return static_cast<QWidget *>(parent());
}

void ZTabFocusChain::load(const QList<QWidget *> &widgets)
{
    m_entries.clear();
    add(widgets);
}

void ZTabFocusChain::add(const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets)
        add(widget);
}

void ZTabFocusChain::add(QWidget *widget, QWidget *before)
{
    if (!widget || widget == owner())
        return;
    // This keeps a widget from being listed twice. It also drops entries whose widgets have been
    // destroyed, so a null `before` matches nothing and the widget goes to the end.
    remove(widget);
    const int index = m_entries.indexOf(before);
    m_entries.insert(index < 0 ? m_entries.size() : index, widget);
}

void ZTabFocusChain::insertAfter(QWidget *widget, QWidget *after)
{
    // The widget must go before the successor of `after` is looked up, as it may be that successor
    // itself. With A, B, C, insertAfter(B, A) leaves A, C, finds C at index 1 and inserts B before
    // it.
    remove(widget);
    const int index = m_entries.indexOf(after);
    add(widget, index < 0 ? nullptr : m_entries.value(index + 1).data());
}

void ZTabFocusChain::remove(QWidget *widget)
{
    m_entries.removeAll(widget);
    m_entries.removeAll(nullptr);
}

void ZTabFocusChain::setContainerLayoutCollectMode(bool on, QLayout *layout)
{
    m_layout = on ? layout : nullptr;
}

void ZTabFocusChain::rewindFromContainerLayout()
{
    if (m_layout)
        update(true);
}

void ZTabFocusChain::setNavigationRegion(const QString &name)
{
    m_region = name;
}

QString ZTabFocusChain::navigationRegion() const
{
    return m_region;
}

void ZTabFocusChain::update(bool force)
{
    const QList<QWidget *> widgets = focusableWidgetsInChain();
    // Guarded pointers turn null when a widget is destroyed, so a new widget at the same address
    // is not mistaken for the old one.
    const QList<QPointer<QWidget>> order(widgets.begin(), widgets.end());
    if (!force && order == m_appliedOrder)
        return;
    m_appliedOrder = order;
    for (int i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

QList<QWidget *> ZTabFocusChain::entries() const
{
    QList<QWidget *> widgets;
    // The stored entries are kept but unused in this mode, and they count again once the layout is
    // unset or destroyed.
    if (m_layout) {
        collectLayoutWidgets(m_layout, widgets);
        return widgets;
    }
    for (QWidget *widget : m_entries) {
        if (widget)
            widgets.append(widget);
    }
    return widgets;
}

QList<QWidget *> ZTabFocusChain::focusableWidgetsInChain() const
{
    QList<QWidget *> found;
    for (QWidget *entry : entries()) {
        // A page or a tab may have moved to another window since it was added.
        if (entry->window() == owner()->window())
            collectFocusable(entry, found);
    }
    return found;
}

QWidget *ZTabFocusChain::firstFocusableWidget() const
{
    return focusableWidgetsInChain().value(0);
}

QWidget *ZTabFocusChain::lastFocusableWidget() const
{
    const QList<QWidget *> widgets = focusableWidgetsInChain();
    return widgets.value(widgets.size() - 1);
}

QWidget *ZTabFocusChain::findNextFocusableWidget(QWidget *from, QWidget *root)
{
    return findNeighbour(from, root, 1);
}

QWidget *ZTabFocusChain::findPrevFocusableWidget(QWidget *from, QWidget *root)
{
    return findNeighbour(from, root, -1);
}

QWidget *ZTabFocusChain::findNeighbour(QWidget *from, QWidget *root, int step)
{
    if (!from)
        return nullptr;
    const auto *host = qobject_cast<ZTabFocusHostChain *>(of(from->window()));
    const bool stayInRegion = host && host->navRegionTabRetrictionMode();

    // `root` itself is still searched. From the last of three widgets in an inner chain, index 2 +
    // 1 finds nothing, so the climb goes on to an outer chain, whose flattened list holds the same
    // widget and may have a successor.
    for (QWidget *widget = from; widget; widget = widget == root ? nullptr : parentInWindow(widget)) {
        const ZTabFocusChain *chain = of(widget);
        if (!chain)
            continue;
        const QList<QWidget *> widgets = chain->focusableWidgetsInChain();
        const int index = widgets.indexOf(from);
        if (index < 0)
            continue;
        if (QWidget *neighbour = widgets.value(index + step))
            return neighbour;
        // Wrapping ends the climb, so outer chains are not asked. A chain with a single widget
        // returns `from` itself.
        if (chain->m_cyclic || (stayInRegion && !chain->m_region.isEmpty()))
            return step > 0 ? widgets.first() : widgets.last();
    }
    return nullptr;
}

bool ZTabFocusChain::isForwardNavKeyType(int type)
{
    return type == NavKeyDown || type == NavKeyRight || type == NavKeyTab || type == NavKeyNextRegion;
}

void ZTabFocusChain::handleKeyNavigateEvent(QObject *receiver, QEvent *event)
{
    if (!receiver || !receiver->isWidgetType() || !event || event->type() != QEvent::KeyPress)
        return;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return;
    for (auto *widget = static_cast<QWidget *>(receiver); widget; widget = parentInWindow(widget)) {
        if (ZTabFocusChain *chain = of(widget))
            chain->update();
    }
}
