#pragma once

#include <QAccessibleWidget>

// A widget as assistive clients see it: named by its text properties when it has no other name.
class ZAccessibleWidget : public QAccessibleWidget
{
public:
    ZAccessibleWidget(QWidget *widget, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
};
