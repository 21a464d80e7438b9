/*
 * Declares the accessible interface of buttons, which overrides the general widget's text, role,
 * state, actions and key bindings.
 */
#pragma once

#include "zaccessiblewidget.h"

// Forward declarations are enough, since the private accessors only return pointers to these
// classes.
class QAbstractButton;
class QPushButton;

// Any button as assistive clients see it.
class ZAccessibleButton : public ZAccessibleWidget
{
public:
    explicit ZAccessibleButton(QWidget *widget);

    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    QAbstractButton *button() const;
    QPushButton *pushButton() const;
    bool hasMenu() const;
    bool canBePressed() const;
    QString name() const;
    QString accelerator() const;
};
