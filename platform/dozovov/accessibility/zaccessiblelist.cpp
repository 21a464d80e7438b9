#include "zaccessiblelist.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QTreeView>

#include <algorithm>
#include <iterator>

namespace {

// The classes whose views the toolkit serves with an interface of its own for their items.
const QLatin1String ItemViewClasses[] = {QLatin1String("QListView"), QLatin1String("QTableView"),
                                         QLatin1String("QTreeView")};

// Set while the toolkit's interface of a view is being made, which asks the factories again.
bool makingItems = false;

// An item of a view, a cell or a header as the toolkit tells it, with what its view's state means for it: the toolkit
// tells an item of a list that is off as one that the keys reach, one of a hidden list as showing, and the current item
// as the one that has the keys while another control has them.
class ToldItem : public QAccessibleInterface
{
public:
    ToldItem(QAbstractItemView *view, QAccessibleInterface *item)
        : m_view(view)
        , m_itemId(QAccessible::uniqueId(item))
    {
    }

    QAccessible::Id itemId() const { return m_itemId; }
    QAccessibleInterface *item() const { return QAccessible::accessibleInterface(m_itemId); }

    bool isValid() const override
    {
        const QAccessibleInterface *item = this->item();
        return m_view && item && item->isValid();
    }
    QObject *object() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->object() : nullptr;
    }
    QWindow *window() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->window() : nullptr;
    }
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->relations(match) : QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }
    QAccessibleInterface *focusChild() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->focusChild() : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->childAt(x, y) : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->parent() : nullptr;
    }
    QAccessibleInterface *child(int index) const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->child(index) : nullptr;
    }
    int childCount() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->childCount() : 0;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->text(kind) : QString();
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (QAccessibleInterface *item = this->item())
            item->setText(kind, text);
    }
    QRect rect() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->rect() : QRect();
    }
    QAccessible::Role role() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        const QAccessibleInterface *item = this->item();
        if (!item || !m_view)
            return {};
        QAccessible::State state = item->state();
        if (!m_view->isVisible())
            state.invisible = true;
        if (!m_view->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
            state.selectable = false;
        }
        if (state.invisible || state.disabled || !m_view->hasFocus())
            state.focused = false;
        return state;
    }
    QColor foregroundColor() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override
    {
        const QAccessibleInterface *item = this->item();
        return item ? item->backgroundColor() : QColor();
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        QAccessibleInterface *item = this->item();
        return item ? item->interface_cast(type) : nullptr;
    }

private:
    QPointer<QAbstractItemView> m_view;
    QAccessible::Id m_itemId = 0;
};

// The toolkit's item that \a told tells, or \a told itself when it is one of the toolkit's: the toolkit's interfaces
// take only their own.
const QAccessibleInterface *toolkitItem(const QAccessibleInterface *told)
{
    const auto *item = dynamic_cast<const ToldItem *>(told);
    return item ? item->item() : told;
}

} // namespace

QAccessibleInterface *ZAccessibleList::create(const QString &className, QObject *object)
{
    if (makingItems || !qobject_cast<QAbstractItemView *>(object)
        || std::find(std::begin(ItemViewClasses), std::end(ItemViewClasses), className) == std::end(ItemViewClasses))
        return nullptr;
    // The toolkit's interface is made and kept by its cache as for the view itself; the view's own entry there is
    // this one's once it is returned.
    makingItems = true;
    QAccessibleInterface *items = QAccessible::queryAccessibleInterface(object);
    makingItems = false;
    if (!items)
        return nullptr;
    return new ZAccessibleList(static_cast<QWidget *>(object), items);
}

ZAccessibleList::ZAccessibleList(QWidget *widget, QAccessibleInterface *items)
    : ZAccessibleWidget(widget, items->role())
    , m_itemsId(QAccessible::uniqueId(items))
{
}

ZAccessibleList::~ZAccessibleList()
{
    for (const QAccessible::Id told : qAsConst(m_told)) {
        if (QAccessible::accessibleInterface(told))
            QAccessible::deleteAccessibleInterface(told);
    }
    // The cache may have dropped it first, as it drops every interface as the application ends.
    if (QAccessible::accessibleInterface(m_itemsId))
        QAccessible::deleteAccessibleInterface(m_itemsId);
}

QAccessibleInterface *ZAccessibleList::items() const
{
    return QAccessible::accessibleInterface(m_itemsId);
}

QAccessibleTableInterface *ZAccessibleList::itemsTable() const
{
    QAccessibleInterface *items = this->items();
    return items ? items->tableInterface() : nullptr;
}

QAccessibleInterface *ZAccessibleList::told(QAccessibleInterface *item) const
{
    if (!item)
        return nullptr;
    // The toolkit lets go of its items only as its model changes, where those here are dropped with them; a look-up
    // costs nothing more for a long list.
    const QAccessible::Id itemId = QAccessible::uniqueId(item);
    if (QAccessibleInterface *known = QAccessible::accessibleInterface(m_told.value(itemId)))
        return known;
    auto *view = qobject_cast<QAbstractItemView *>(object());
    if (!view)
        return item;
    // The toolkit's tree makes a new item each time that one is asked for and keeps none: the item told at that place
    // before stays the one told, so that a reader finds the same item again, and the new one is let go.
    const int place = qobject_cast<QTreeView *>(view) ? items()->indexOfChild(item) : -1;
    if (place >= 0) {
        if (auto *known = static_cast<ToldItem *>(QAccessible::accessibleInterface(m_treePlaces.value(place)))) {
            const QAccessibleInterface *knownItem = known->item();
            if (knownItem && knownItem->role() == item->role() && items()->indexOfChild(knownItem) == place) {
                QAccessible::deleteAccessibleInterface(itemId);
                return known;
            }
        }
    }
    auto *toldItem = new ToldItem(view, item);
    const QAccessible::Id toldId = QAccessible::registerAccessibleInterface(toldItem);
    m_told.insert(itemId, toldId);
    if (place >= 0)
        m_treePlaces.insert(place, toldId);
    return toldItem;
}

void ZAccessibleList::dropGoneItems() const
{
    // The toolkit's tree keeps none of its items, which are let go here once their rows are.
    const bool tree = qobject_cast<const QTreeView *>(object());
    for (auto entry = m_told.begin(); entry != m_told.end();) {
        QAccessibleInterface *item = QAccessible::accessibleInterface(entry.key());
        if (item && tree && !item->isValid()) {
            QAccessible::deleteAccessibleInterface(entry.key());
            item = nullptr;
        }
        if (item && QAccessible::accessibleInterface(entry.value())) {
            ++entry;
            continue;
        }
        if (QAccessible::accessibleInterface(entry.value()))
            QAccessible::deleteAccessibleInterface(entry.value());
        entry = m_told.erase(entry);
    }
    for (auto entry = m_treePlaces.begin(); entry != m_treePlaces.end();) {
        if (QAccessible::accessibleInterface(entry.value()))
            ++entry;
        else
            entry = m_treePlaces.erase(entry);
    }
}

QAccessible::Role ZAccessibleList::role() const
{
    if (const QAccessible::Role declared = declaredRole(); declared != QAccessible::NoRole)
        return declared;
    const QAccessibleInterface *items = this->items();
    return items ? items->role() : QAccessible::List;
}

QAccessible::State ZAccessibleList::state() const
{
    QAccessible::State state = ZAccessibleWidget::state();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(object())) {
        state.multiSelectable = view->selectionMode() == QAbstractItemView::MultiSelection
                                || view->selectionMode() == QAbstractItemView::ExtendedSelection;
        state.extSelectable = view->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    return state;
}

int ZAccessibleList::childCount() const
{
    const QAccessibleInterface *items = this->items();
    return items ? items->childCount() : 0;
}

QAccessibleInterface *ZAccessibleList::child(int index) const
{
    const QAccessibleInterface *items = this->items();
    return items ? told(items->child(index)) : nullptr;
}

int ZAccessibleList::indexOfChild(const QAccessibleInterface *child) const
{
    const QAccessibleInterface *items = this->items();
    const QAccessibleInterface *item = toolkitItem(child);
    return items && item ? items->indexOfChild(item) : -1;
}

QAccessibleInterface *ZAccessibleList::childAt(int x, int y) const
{
    const QAccessibleInterface *items = this->items();
    return items ? told(items->childAt(x, y)) : nullptr;
}

QAccessibleInterface *ZAccessibleList::focusChild() const
{
    QAccessibleInterface *items = this->items();
    return items ? told(items->focusChild()) : nullptr;
}

void *ZAccessibleList::interface_cast(QAccessible::InterfaceType type)
{
    // The changes of the view's model, which the toolkit hands to the view's table, go on to the items' table.
    if (type == QAccessible::TableInterface)
        return itemsTable() ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
    return ZAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *ZAccessibleList::caption() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->caption() : nullptr;
}

QAccessibleInterface *ZAccessibleList::summary() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->summary() : nullptr;
}

QAccessibleInterface *ZAccessibleList::cellAt(int row, int column) const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? told(table->cellAt(row, column)) : nullptr;
}

int ZAccessibleList::selectedCellCount() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->selectedCellCount() : 0;
}

QList<QAccessibleInterface *> ZAccessibleList::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (const QAccessibleTableInterface *table = itemsTable()) {
        for (QAccessibleInterface *cell : table->selectedCells())
            cells << told(cell);
    }
    return cells;
}

QString ZAccessibleList::columnDescription(int column) const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->columnDescription(column) : QString();
}

QString ZAccessibleList::rowDescription(int row) const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->rowDescription(row) : QString();
}

int ZAccessibleList::columnCount() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->columnCount() : 0;
}

int ZAccessibleList::rowCount() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->rowCount() : 0;
}

int ZAccessibleList::selectedColumnCount() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->selectedColumnCount() : 0;
}

int ZAccessibleList::selectedRowCount() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->selectedRowCount() : 0;
}

QList<int> ZAccessibleList::selectedColumns() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->selectedColumns() : QList<int>();
}

QList<int> ZAccessibleList::selectedRows() const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table ? table->selectedRows() : QList<int>();
}

bool ZAccessibleList::isColumnSelected(int column) const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table && table->isColumnSelected(column);
}

bool ZAccessibleList::isRowSelected(int row) const
{
    const QAccessibleTableInterface *table = itemsTable();
    return table && table->isRowSelected(row);
}

bool ZAccessibleList::selectRow(int row)
{
    QAccessibleTableInterface *table = itemsTable();
    return table && table->selectRow(row);
}

bool ZAccessibleList::selectColumn(int column)
{
    QAccessibleTableInterface *table = itemsTable();
    return table && table->selectColumn(column);
}

bool ZAccessibleList::unselectRow(int row)
{
    QAccessibleTableInterface *table = itemsTable();
    return table && table->unselectRow(row);
}

bool ZAccessibleList::unselectColumn(int column)
{
    QAccessibleTableInterface *table = itemsTable();
    return table && table->unselectColumn(column);
}

void ZAccessibleList::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // The toolkit's table lets go of the items that the change moved or removed; their interfaces here go with them.
    if (QAccessibleTableInterface *table = itemsTable())
        table->modelChange(event);
    dropGoneItems();
}
