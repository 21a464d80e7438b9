#include "zaccessiblelist.h"

#include <QAbstractItemView>

#include <algorithm>
#include <iterator>

namespace {

// The classes whose views the toolkit serves with an interface of its own for their items.
const QLatin1String ItemViewClasses[] = {QLatin1String("QListView"), QLatin1String("QTableView"),
                                         QLatin1String("QTreeView")};

// Set while the toolkit's interface of a view is being made, which asks the factories again.
bool makingItems = false;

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
    // The cache may have dropped it first, as it drops every interface as the application ends.
    if (QAccessible::accessibleInterface(m_itemsId))
        QAccessible::deleteAccessibleInterface(m_itemsId);
}

QAccessibleInterface *ZAccessibleList::items() const
{
    return QAccessible::accessibleInterface(m_itemsId);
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
    return items ? items->child(index) : nullptr;
}

int ZAccessibleList::indexOfChild(const QAccessibleInterface *child) const
{
    const QAccessibleInterface *items = this->items();
    return items ? items->indexOfChild(child) : -1;
}

QAccessibleInterface *ZAccessibleList::childAt(int x, int y) const
{
    const QAccessibleInterface *items = this->items();
    return items ? items->childAt(x, y) : nullptr;
}

QAccessibleInterface *ZAccessibleList::focusChild() const
{
    QAccessibleInterface *items = this->items();
    return items ? items->focusChild() : nullptr;
}

void *ZAccessibleList::interface_cast(QAccessible::InterfaceType type)
{
    // The view's table and the changes of its model, which the toolkit hands to the view's table, are the items'.
    if (type == QAccessible::TableInterface) {
        QAccessibleInterface *items = this->items();
        return items ? items->interface_cast(type) : nullptr;
    }
    return ZAccessibleWidget::interface_cast(type);
}
