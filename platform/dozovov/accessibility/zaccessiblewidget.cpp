#include "zaccessiblewidget.h"

#include "dozovov/core/izaccessibledescription.h"
#include "dozovov/core/izaccessiblemenu.h"
#include "dozovov/core/izaccessiblepress.h"
#include "dozovov/theme/zliteui.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int SmallestVisibleExtent = 2;
constexpr char FocusSpokenElsewhereProperty[] = "accFocusSpokenElsewhere";
constexpr char ClickPendingProperty[] = "accClickPending";

// The roles of controls that a click or a key makes act, each with the action that a screen reader's command to
// activate one runs.
struct PressableRole
{
    QAccessible::Role role;
    const QString &(*action)();
};

constexpr PressableRole PressableRoles[] = {
    {QAccessible::PushButton, &QAccessibleActionInterface::pressAction},
    {QAccessible::ButtonDropDown, &QAccessibleActionInterface::pressAction},
    {QAccessible::ButtonDropGrid, &QAccessibleActionInterface::pressAction},
    {QAccessible::ButtonMenu, &QAccessibleActionInterface::showMenuAction},
    {QAccessible::CheckBox, &QAccessibleActionInterface::toggleAction},
    {QAccessible::RadioButton, &QAccessibleActionInterface::toggleAction},
    {QAccessible::MenuItem, &QAccessibleActionInterface::pressAction},
    {QAccessible::PageTab, &QAccessibleActionInterface::pressAction},
    {QAccessible::Link, &QAccessibleActionInterface::pressAction},
};

QString fallbackName(const QWidget *widget)
{
    const auto property = [widget](const char *name) { return widget->property(name).toString(); };
    QStringList candidates{property(ZLiteUi::Prop_TabFocusText), property(ZLiteUi::Prop_Text),
                           property(ZLiteUi::Prop_PlaceHolderText), accToolTipText(widget->toolTip()),
                           property(ZLiteUi::Prop_TooltipText)};
    if (widget->focusPolicy() != Qt::NoFocus)
        candidates << widget->objectName() << property(ZLiteUi::Prop_QtSpyName);
    candidates.removeAll(QString());
    return candidates.value(0);
}

} // namespace

void accClickLater(QAbstractButton *button)
{
    // A second request before the turn is the same press: the button is clicked once, as under the pointer.
    if (!button || button->property(ClickPendingProperty).toBool())
        return;
    button->setProperty(ClickPendingProperty, true);
    // A check box or a radio button takes the keys as under the pointer, where its window lets it.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
        button->setFocus(Qt::OtherFocusReason);
    // The button looks pressed until then, as under the pointer.
    button->setDown(true);
    const QPointer<QAbstractButton> guarded = button;
    QTimer::singleShot(0, button, [guarded] {
        guarded->setProperty(ClickPendingProperty, QVariant());
        guarded->setDown(false);
        // A button that has been turned off or taken from sight since, as one of a dialog that the keys answered
        // first, is not clicked: its dialog would be answered a second time.
        if (guarded->isEnabled() && guarded->isVisible())
            guarded->click();
    });
}

QString accToolTipText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

bool accWindowIsActive(const QWidget *window)
{
    const QWindow *focus = QGuiApplication::focusWindow();
    if (!window || !focus)
        return false;
    if (focus == window->windowHandle())
        return true;
    // A pop-up of the window takes the keyboard and leaves the window active.
    return (focus->flags() & Qt::Popup) == Qt::Popup && window->isActiveWindow();
}

void accMarkFocusSpokenElsewhere(QWidget *widget)
{
    if (widget)
        widget->setProperty(FocusSpokenElsewhereProperty, true);
}

bool accIsFocusSpokenElsewhere(const QObject *object)
{
    return object && object->property(FocusSpokenElsewhereProperty).toBool();
}

void accSetFocusUnspoken(QWidget *widget, Qt::FocusReason reason)
{
    if (!widget)
        return;
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    widget->setFocus(reason);
    QAccessible::installUpdateHandler(previous);
}

ZAccessibleWidget::ZAccessibleWidget(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QString ZAccessibleWidget::text(QAccessible::Text kind) const
{
    if (!widget())
        return {};
    if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
        if (const IZAccessibleDescription *described = IZAccessibleDescription::get(widget()))
            return described->accessibleDescriptionNow();
        // The toolkit would describe a widget by its tooltip's markup.
        return accToolTipText(widget()->toolTip());
    }
    const QString text = QAccessibleWidget::text(kind);
    return text.isEmpty() && kind == QAccessible::Name ? fallbackName(widget()) : text;
}

QAccessible::Role ZAccessibleWidget::role() const
{
    const QAccessible::Role declared = declaredRole();
    return declared == QAccessible::NoRole ? QAccessibleWidget::role() : declared;
}

QAccessible::Role ZAccessibleWidget::declaredRole() const
{
    // A widget that declares its role once its children exist has had its interface made before, and the toolkit
    // keeps that one.
    const QVariant custom = widget() ? widget()->property(ZLiteUi::Prop_CustomAccessibleRole) : QVariant();
    return custom.isValid() ? QAccessible::Role(custom.toInt()) : QAccessible::NoRole;
}

QAccessible::State ZAccessibleWidget::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (widget()->isWindow())
        state.active = accWindowIsActive(widget());
    if (!state.invisible && qMin(widget()->width(), widget()->height()) < SmallestVisibleExtent)
        state.offscreen = true;
    if (state.focusable && role() == QAccessible::NoRole && text(QAccessible::Name).isEmpty())
        state.focusable = false;
    // A control that is off takes no keys until it is on again: told as one that does, a screen reader's user would
    // look for it along the Tab order, which passes it by.
    if (state.disabled)
        state.focusable = false;
    if (canShowOwnMenu())
        state.hasPopup = true;
    return state;
}

QString ZAccessibleWidget::pressActionName() const
{
    const QAccessible::Role role = this->role();
    for (const PressableRole &pressable : PressableRoles) {
        if (pressable.role == role)
            return pressable.action();
    }
    return {};
}

// A control of the suite's own says how it is pressed; a button that declares its role is clicked.
bool ZAccessibleWidget::canBePressed() const
{
    QWidget *widget = this->widget();
    if (!widget || !widget->isEnabled() || pressActionName().isEmpty())
        return false;
    if (const IZAccessiblePress *press = IZAccessiblePress::get(widget))
        return press->canAccessiblePress();
    return qobject_cast<QAbstractButton *>(widget);
}

QStringList ZAccessibleWidget::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (canShowOwnMenu() && !names.contains(showMenuAction()))
        names.prepend(showMenuAction());
    // The press comes first: it is what a screen reader's command to activate the control runs.
    if (const QString press = pressActionName(); canBePressed() && !names.contains(press))
        names.prepend(press);
    return names;
}

void ZAccessibleWidget::doAction(const QString &name)
{
    if (name == showMenuAction() && canShowOwnMenu()) {
        showMenuLater();
        return;
    }
    if ((name != pressActionName() && name != pressAction()) || !canBePressed()) {
        QAccessibleWidget::doAction(name);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget()); button && !IZAccessiblePress::get(button)) {
        accClickLater(button);
        return;
    }
    pressLater();
}

void ZAccessibleWidget::pressLater() const
{
    // From the event loop, as a button's animated click: what the press opens, a modal window among others, does not
    // hold up the client that asked for it, and the control may have changed or gone by then.
    const QPointer<QWidget> widget = this->widget();
    QTimer::singleShot(0, widget, [widget] {
        IZAccessiblePress *press = IZAccessiblePress::get(widget);
        if (press && widget->isEnabled() && press->canAccessiblePress())
            press->accessiblePress();
    });
}

bool ZAccessibleWidget::canShowOwnMenu() const
{
    return IZAccessibleMenu::offered(widget());
}

void ZAccessibleWidget::showMenuLater() const
{
    const QPointer<QWidget> widget = this->widget();
    QTimer::singleShot(0, widget, [widget] {
        if (IZAccessibleMenu *menu = IZAccessibleMenu::offered(widget))
            menu->accessibleShowMenu();
    });
}
