#include "zaccessiblebutton.h"

#include <algorithm>
#include <iterator>

#include "dozovov/core/izaccessiblepress.h"
#include "dozovov/theme/zliteui.h"
#include "mnemonics.h"

#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The menu that a tool button shows, its own or its default action's.
QMenu *toolButtonMenu(const QToolButton *button)
{
    if (!button)
        return nullptr;
    if (QMenu *menu = button->menu())
        return menu;
    return button->defaultAction() ? button->defaultAction()->menu() : nullptr;
}

// Shows the menu of \a button from the event loop: the menu runs a loop of its own, which would hold up the client
// that asked for it until the menu closed.
void showMenuLaterOf(QAbstractButton *button)
{
    const QPointer<QAbstractButton> guarded = button;
    QTimer::singleShot(0, button, [guarded] {
        if (!guarded || !guarded->isEnabled() || !guarded->isVisible())
            return;
        if (auto *push = qobject_cast<QPushButton *>(guarded.data()); push && push->menu())
            push->showMenu();
        else if (auto *tool = qobject_cast<QToolButton *>(guarded.data()); tool && toolButtonMenu(tool))
            tool->showMenu();
    });
}

} // namespace

ZAccessibleButton::ZAccessibleButton(QWidget *widget)
    : ZAccessibleWidget(widget, QAccessible::Pane)
{
    addControllingSignal(QStringLiteral("clicked()"));
}

bool ZAccessibleButton::servesClass(const QString &className)
{
    static const QLatin1String Served[] = {QLatin1String("QPushButton"), QLatin1String("QCheckBox"),
                                           QLatin1String("QRadioButton"), QLatin1String("QToolButton"),
                                           QLatin1String("QAbstractButton")};
    return std::find(std::begin(Served), std::end(Served), className) != std::end(Served);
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
    if (qobject_cast<const QCheckBox *>(object()))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton *>(object()))
        return QAccessible::RadioButton;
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
        if (const auto *box = qobject_cast<const QCheckBox *>(button); box && box->isTristate())
            state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        state.pressed = button->isDown();
        state.defaultButton = pushButton() && pushButton()->isDefault();
        state.hasPopup = hasMenu() || hasMenuBeside() || canShowOwnMenu();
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
    if ((canShowOwnMenu() || (hasMenuBeside() && button()->isEnabled())) && !names.contains(showMenuAction()))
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
    if (name == showMenuAction() && hasMenuBeside()) {
        showMenuLaterOf(button());
    } else if (name == pressAction() || name == showMenuAction()) {
        if (hasMenu())
            showMenuLaterOf(button());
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
    if (!button() || (name != pressAction() && (name != toggleAction() || !button()->isCheckable())))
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

// A push button's menu, and that of a tool button that shows it at once, is what its press does.
bool ZAccessibleButton::hasMenu() const
{
    if (pushButton())
        return pushButton()->menu();
    const auto *tool = qobject_cast<const QToolButton *>(object());
    return toolButtonMenu(tool) && tool->popupMode() == QToolButton::InstantPopup;
}

// A tool button that is pressed on its own and shows its menu from its arrow or a held press.
bool ZAccessibleButton::hasMenuBeside() const
{
    const auto *tool = qobject_cast<const QToolButton *>(object());
    return toolButtonMenu(tool) && tool->popupMode() != QToolButton::InstantPopup;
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
