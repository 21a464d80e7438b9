#include "zaccessiblebutton.h"

#include "dozovov/core/izaccessiblepress.h"
#include "dozovov/theme/zliteui.h"
#include "mnemonics.h"

#include <QPushButton>

ZAccessibleButton::ZAccessibleButton(QWidget *widget)
    : ZAccessibleWidget(widget, QAccessible::Pane)
{
    addControllingSignal(QStringLiteral("clicked()"));
}

bool ZAccessibleButton::servesClass(const QString &className)
{
    return className == QLatin1String("QPushButton") || className == QLatin1String("QAbstractButton");
}

QString ZAccessibleButton::text(QAccessible::Text kind) const
{
    if (!button())
        return {};
    QString text;
    if (kind == QAccessible::Name)
        text = name();
    else if (kind == QAccessible::Accelerator)
        text = accelerator();
    return text.isEmpty() ? ZAccessibleWidget::text(kind) : text;
}

QAccessible::Role ZAccessibleButton::role() const
{
    if (const QAccessible::Role declared = declaredRole(); declared != QAccessible::NoRole)
        return declared;
    if (hasMenu())
        return QAccessible::ButtonMenu;
    return QAccessible::PushButton;
}

QAccessible::State ZAccessibleButton::state() const
{
    QAccessible::State state = ZAccessibleWidget::state();
    if (const QAbstractButton *button = this->button()) {
        state.checkable = button->isCheckable();
        state.checked = button->isChecked();
        state.pressed = button->isDown();
        state.defaultButton = pushButton() && pushButton()->isDefault();
        state.hasPopup = hasMenu() || canShowOwnMenu();
    }
    return state;
}

QStringList ZAccessibleButton::actionNames() const
{
    if (!button())
        return {};
    // A declared role says whether the button is pressed and how, as it does for any widget.
    if (declaredRole() != QAccessible::NoRole)
        return ZAccessibleWidget::actionNames();
    QStringList names;
    if (canBePressed())
        names << (hasMenu() ? showMenuAction() : button()->isCheckable() ? toggleAction() : pressAction());
    if (canShowOwnMenu() && !names.contains(showMenuAction()))
        names << showMenuAction();
    // The button's own press stands for the one that a pressable role would give it.
    return names + QAccessibleWidget::actionNames();
}

void ZAccessibleButton::doAction(const QString &name)
{
    if (!button() || !button()->isEnabled())
        return;
    if (name == showMenuAction() && canShowOwnMenu()) {
        showMenuLater();
        return;
    }
    if (declaredRole() != QAccessible::NoRole) {
        ZAccessibleWidget::doAction(name);
        return;
    }
    const bool pressing = name == pressAction() || name == showMenuAction() || name == toggleAction();
    if (pressing && IZAccessiblePress::get(button())) {
        if (canBePressed())
            pressLater();
        return;
    }
    if (name == pressAction() || name == showMenuAction()) {
        if (hasMenu())
            pushButton()->showMenu();
        else
            accClickLater(button());
    } else if (name == toggleAction() && button()->isCheckable()) {
        // The only action that a checkable button offers, and unknown to the base class.
        accClickLater(button());
    } else {
        QAccessibleWidget::doAction(name);
    }
}

QStringList ZAccessibleButton::keyBindingsForAction(const QString &name) const
{
    if (name != pressAction() || !button())
        return {};
    return {button()->shortcut().toString(QKeySequence::PortableText)};
}

// A button of the suite's own may say that a press would do nothing now.
bool ZAccessibleButton::canBePressed() const
{
    const IZAccessiblePress *press = IZAccessiblePress::get(button());
    return button()->isEnabled() && (!press || press->canAccessiblePress());
}

QAbstractButton *ZAccessibleButton::button() const
{
    return qobject_cast<QAbstractButton *>(object());
}

QPushButton *ZAccessibleButton::pushButton() const
{
    return qobject_cast<QPushButton *>(object());
}

bool ZAccessibleButton::hasMenu() const
{
    return pushButton() && pushButton()->menu();
}

QString ZAccessibleButton::name() const
{
    QString name = button()->property(ZLiteUi::Prop_TabFocusText).toString();
    if (name.isEmpty())
        name = button()->accessibleName();
    return name.isEmpty() ? accStripAmp(button()->text()) : name;
}

QString ZAccessibleButton::accelerator() const
{
    if (pushButton() && pushButton()->isDefault())
        return QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
    return accHotKey(button()->text());
}
