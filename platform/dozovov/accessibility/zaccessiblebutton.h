#pragma once

#include "zaccessiblewidget.h"

class QAbstractButton;
class QPushButton;

// Any button as assistive clients see it.
class ZAccessibleButton : public ZAccessibleWidget
{
public:
    explicit ZAccessibleButton(QWidget *widget);

    // Whether a button of class \a className gets this interface in the toolkit's place: every kind of button, push,
    // check, radio and tool buttons, whose press the toolkit runs as a click animated for 100 ms that holds up what the
    // click closes, or, for a tool button, as a click that holds up the client until what it opens has closed.
    static bool servesClass(const QString &className);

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
    bool hasMenuBeside() const;
    bool canBePressed() const;
    QString name() const;
    QString accelerator() const;
};
