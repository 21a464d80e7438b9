#pragma once

#include <QBoxLayout>

/// A box layout that can slide one of its items to another index.
class ZDrovBoxLayout : public QBoxLayout
{
    Q_OBJECT

public:
    using QBoxLayout::QBoxLayout;

    void insertWidget(int index, QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});
    void moveItem(int from, int to, bool animated);
    /// Ends a running move at once, so that every item is at its final index.
    void completeMove();
};
