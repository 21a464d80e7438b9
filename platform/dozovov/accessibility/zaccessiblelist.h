#pragma once

#include "zaccessiblewidget.h"

#include <QHash>

// A list, a table or a tree as assistive clients see it. The toolkit's own interface of an item view tells nothing of
// its state: a list that the keys reach would not be told as one that takes them, nor as the one that has them, and a
// hidden list would be told as showing. This one answers for the view as for any widget, its name included, and takes
// the items, their cells and the view's table from the toolkit's interface, which it holds. Each item is told through
// an interface of its own, which adds what the view's state means for it: the items of a list that is off take no
// keys, and those of a hidden list do not show.
class ZAccessibleList : public ZAccessibleWidget, public QAccessibleTableInterface
{
public:
    // Makes the interface for the item view \a object, which the toolkit names \a className; null for any other class
    // or while the toolkit's own interface is being made.
    static QAccessibleInterface *create(const QString &className, QObject *object);
    ~ZAccessibleList() override;

    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The view's table, as the toolkit's tells it, with its cells told as the items are.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    ZAccessibleList(QWidget *widget, QAccessibleInterface *items);

    QAccessibleInterface *items() const;
    QAccessibleTableInterface *itemsTable() const;
    // The interface that tells \a item, one of the toolkit's, made once for it and kept while it is.
    QAccessibleInterface *told(QAccessibleInterface *item) const;
    // Drops the interfaces of items that the toolkit has let go.
    void dropGoneItems() const;

    QAccessible::Id m_itemsId = 0;
    // The toolkit's item's id to the id of the interface that tells it.
    mutable QHash<QAccessible::Id, QAccessible::Id> m_told;
    // For a tree, the place of each item among the view's children to the id of the interface that tells it.
    mutable QHash<int, QAccessible::Id> m_treePlaces;
};
