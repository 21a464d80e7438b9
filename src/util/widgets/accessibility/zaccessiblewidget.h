#pragma once

#include <QAccessibleWidget>

// What a tooltip shows of \a text, which the toolkit reads in its automatic format: the text without its markup, so
// that a text from outside that was escaped for the tooltip is read out as it was typed.
QString accToolTipText(const QString &text);

// A widget as assistive clients see it: named by its text properties when it has no other name.
class ZAccessibleWidget : public QAccessibleWidget
{
public:
    ZAccessibleWidget(QWidget *widget, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};
