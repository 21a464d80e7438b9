#pragma once

#include "zaccessiblewidget.h"

// A list, a table or a tree as assistive clients see it. The toolkit's own interface of an item view tells nothing of
// its state: a list that the keys reach would not be told as one that takes them, nor as the one that has them, and a
// hidden list would be told as showing. This one answers for the view as for any widget, its name included, and leaves
// the items, their cells and the view's table to the toolkit's interface, which it holds.
class ZAccessibleList : public ZAccessibleWidget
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

private:
    ZAccessibleList(QWidget *widget, QAccessibleInterface *items);

    QAccessibleInterface *items() const;

    QAccessible::Id m_itemsId = 0;
};
