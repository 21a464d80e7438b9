#include "zaccessiblefactory.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/accessibility/mnemonics.h"
#include "dozovov/accessibility/zaccessiblebutton.h"
#include "dozovov/accessibility/zaccessiblelist.h"
#include "dozovov/accessibility/zaccessiblewidget.h"
#include "dozovov/theme/zliteui.h"
#include "zaccessiblelabel.h"
#include "zrt/settings.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <private/qwidget_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// A dialog goes by the same word, its title read from its own label; a dialog that has no such label, as a file
// dialog, goes by its window's title, which is all that tells a screen reader's user what it asks.
class ZAccessibleDialog : public QAccessibleWidget
{
    Q_DECLARE_TR_FUNCTIONS(ZAccessibleDialog)

public:
    explicit ZAccessibleDialog(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Dialog)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget() && !widget()->windowTitle().isEmpty())
            return accStripAmp(widget()->windowTitle());
        return tr("dialog");
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.active = accWindowIsActive(widget());
        return state;
    }
};

// A main window that lies inside another window only holds pages and their dock areas: a screen reader would hear it
// as a second, nameless window around them, so there it is a container that the reader passes over.
class ZAccessibleMainWindow : public ZAccessibleWidget
{
public:
    explicit ZAccessibleMainWindow(QWidget *widget)
        : ZAccessibleWidget(widget, QAccessible::Window)
    {
    }

    QAccessible::Role role() const override
    {
        if (const QAccessible::Role declared = declaredRole(); declared != QAccessible::NoRole)
            return declared;
        return widget() && !widget()->isWindow() ? QAccessible::Client : QAccessible::Window;
    }
};

// Stands for a widget that assistive clients are not to see.
class ZAccessibleDummy : public QAccessibleWidget
{
public:
    explicit ZAccessibleDummy(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::NoRole)
    {
    }

    bool isValid() const override { return false; }
};

bool isEnabledBySettings()
{
    zrt::ZCommonSettings settings;
    settings.beginGroup(QStringLiteral("Application Settings"));
    return settings.value(QStringLiteral("AccessibilityEnable"), true).toBool();
}

// The user's settings, read as an assistive client first asks for an interface or hears of a focus: a start that none
// listens to never reads them.
bool isEnabledOnceAsked()
{
    static const bool enabled = isEnabledBySettings();
    return enabled;
}

QAccessibleInterface *createWhenEnabled(const QString &className, QObject *object)
{
    return isEnabledOnceAsked() ? ZAccessibleFactory::create(className, object) : nullptr;
}

QAccessible::UpdateHandler nextUpdateHandler = nullptr;

// Stands on the bus for nothing: it only takes an id.
class ZAccessibleIdHolder : public QAccessibleObject
{
public:
    using QAccessibleObject::QAccessibleObject;

    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
};

// The toolkit hands the id of the object that it made last, once that object has gone, to the next one that it makes,
// and a screen reader asks by that id about a focus after it has heard of it: the menu item that had the keys as its
// menu closed would be heard as the toast that came up in its place, as if the keys had gone there. An object made
// after each focus keeps the focused one's id from coming back.
void keepFocusedIdFromReuse(QAccessibleEvent *event)
{
    static QPointer<QObject> holder;
    if (!event->accessibleInterface())
        return;
    QAccessible::uniqueId(event->accessibleInterface());
    QObject *previous = holder;
    holder = new QObject(qApp);
    QAccessible::registerAccessibleInterface(new ZAccessibleIdHolder(holder));
    delete previous;
}

// The web engine tells of its document's focus as the view takes the keys, and that may reach it only after the
// control in the page that the keys went on to: a screen reader would say last the page, where the keys are not.
bool isFocusOfADocumentLeft(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus)
        return false;
    QAccessibleInterface *target = event->accessibleInterface();
    if (!target || !target->isValid() || target->role() != QAccessible::WebDocument)
        return false;
    QAccessibleInterface *focused = target->focusChild();
    return focused && focused != target && focused->isValid();
}

// The platform tells assistive clients that a window has become active, or no longer is, from the window's own
// activation event, and then again from the toolkit's change of the window's active state: a screen reader would hear
// the window activated twice at each activation. The change of state is left out.
bool isActivationToldElsewhere(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::StateChanged)
        return false;
    if (!static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active)
        return false;
    const QObject *object = event->object();
    return object && object->isWidgetType() && static_cast<const QWidget *>(object)->isWindow();
}

// The object whose focus assistive clients heard last, and the name that they heard.
QPointer<QObject> lastToldFocus;
QString lastToldFocusName;

// The web engine tells of its document's focus right after the focus of the view that holds it, which goes by the
// page's title as the document does: a screen reader would say the page twice at one key.
bool isFocusOfADocumentToldByItsView(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus || !lastToldFocus)
        return false;
    QAccessibleInterface *target = event->accessibleInterface();
    if (!target || !target->isValid() || target->role() != QAccessible::WebDocument)
        return false;
    // The document stands below the engine's view, whose widget that takes the keys is a child of the view.
    const QAccessibleInterface *holder = target->parent();
    const QObject *view = holder ? holder->object() : nullptr;
    bool toldByTheView = false;
    for (const QObject *object = lastToldFocus; view && object && !toldByTheView; object = object->parent())
        toldByTheView = object == view;
    return toldByTheView && target->text(QAccessible::Name) == lastToldFocusName;
}

void rememberToldFocus(QAccessibleEvent *event)
{
    QAccessibleInterface *target = event->accessibleInterface();
    lastToldFocus = target && target->isValid() ? target->object() : nullptr;
    lastToldFocusName = lastToldFocus ? target->text(QAccessible::Name) : QString();
}

constexpr char ToldNameProperty[] = "accToldName";

// A screen reader hears a new name of an object as the object being renamed. Two kinds are not new to it: a name that
// a window is given before it shows, as the toolkit's tip gets its text each time it comes up, which the reader hears
// as the window shows; and a name set again as it was last told, as a widget's accessible name is told at every setting
// even when it stays the same. Either would be heard again and again as the keys come back to a control.
bool isNameToldElsewhere(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::NameChanged)
        return false;
    QObject *object = event->object();
    QAccessibleInterface *target = event->accessibleInterface();
    if (!object || !target || !target->isValid())
        return false;
    // What is kept is the name of the object itself: a child of it, or a part that an interface of its own stands for,
    // as an item of a list or an element of a web page, has a name of its own.
    const bool ownName = event->child() < 0 && QAccessible::queryAccessibleInterface(object) == target;
    const QString name = target->text(QAccessible::Name);
    if (object->isWidgetType()) {
        const auto *widget = static_cast<const QWidget *>(object);
        if (widget->isWindow() && !widget->isVisible()) {
            // The name that the reader will hear as the window shows is the one that it heard last.
            if (ownName)
                object->setProperty(ToldNameProperty, name);
            return true;
        }
    }
    if (!ownName)
        return false;
    const QVariant told = object->property(ToldNameProperty);
    if (told.isValid() && told.toString() == name)
        return true;
    object->setProperty(ToldNameProperty, name);
    return false;
}

// A control that the reader passes over, as the label that draws a dialog's title or a picture that is decoration, is
// not heard as it shows or is renamed either: the reader would say the dialog's title twice, or "image". Nor is a
// control renamed within a window that does not show yet, which the reader hears as the window shows.
bool isPassedOver(QAccessibleEvent *event)
{
    if ((event->type() != QAccessible::ObjectShow && event->type() != QAccessible::NameChanged) || event->child() >= 0)
        return false;
    const QObject *object = event->object();
    if (!object || !object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    if (!widget->isVisible())
        return event->type() == QAccessible::NameChanged && !widget->isWindow() && !widget->window()->isVisible();
    QAccessibleInterface *target = event->accessibleInterface();
    return target && target->isValid() && target->state().invisible;
}

// The dialog that a label passed over renames, as the label that draws the dialog's title takes the new title: the
// toolkit tells nothing as a window's title changes, and the reader would hear the new title from neither.
QWidget *dialogRenamedByItsTitle(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::NameChanged || event->child() >= 0)
        return nullptr;
    QObject *object = event->object();
    auto *label = qobject_cast<QLabel *>(object);
    if (!label || label->isWindow() || !label->isVisible())
        return nullptr;
    auto *dialog = qobject_cast<QDialog *>(label->window());
    QAccessibleInterface *target = event->accessibleInterface();
    if (!dialog || !target || !target->isValid() || !target->state().invisible)
        return nullptr;
    QAccessibleInterface *named = QAccessible::queryAccessibleInterface(dialog);
    const QString title = named ? named->text(QAccessible::Name) : QString();
    return !title.isEmpty() && title == target->text(QAccessible::Name) ? dialog : nullptr;
}

quint64 spokenTurn = 0;

// Every update that the toolkit sends assistive clients passes here, before the handler that was there or the platform.
void passOnUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus && accIsFocusSpokenElsewhere(event->object()) && isEnabledOnceAsked())
        return;
    if (QWidget *dialog = dialogRenamedByItsTitle(event)) {
        QAccessibleEvent renamed(dialog, QAccessible::NameChanged);
        passOnUpdate(&renamed);
        return;
    }
    if (isFocusOfADocumentLeft(event) || isFocusOfADocumentToldByItsView(event) || isActivationToldElsewhere(event)
        || isPassedOver(event) || isNameToldElsewhere(event))
        return;
    if (event->type() == QAccessible::Focus) {
        rememberToldFocus(event);
        keepFocusedIdFromReuse(event);
        ++spokenTurn;
    }
    if (nextUpdateHandler) {
        nextUpdateHandler(event);
        return;
    }
    if (QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *accessibility = integration->accessibility())
            accessibility->notifyAccessibilityUpdate(event);
    }
}

void installUpdateFilter()
{
    static const bool installed = [] {
        nextUpdateHandler = QAccessible::installUpdateHandler(&passOnUpdate);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

quint64 ZAccessibleFactory::spokenTurn()
{
    return ::spokenTurn;
}

quint64 ZAccessibleFactory::nextSpokenTurn()
{
    return ++::spokenTurn;
}

void ZAccessibleFactory::installWhileListened()
{
    QAccessible::installFactory(&createWhenEnabled);
    installUpdateFilter();
}

void ZAccessibleFactory::install()
{
    ZPerfScope perf("ZAccessibleFactory::install");
    if (isEnabledBySettings()) {
        QAccessible::installFactory(&ZAccessibleFactory::create);
        installUpdateFilter();
    }
}

QAccessibleInterface *ZAccessibleFactory::create(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (QWidgetPrivate::get(widget)->data.in_destructor)
        return nullptr;

    if (const QVariant custom = widget->property(ZLiteUi::Prop_CustomAccessibleRole); custom.isValid()) {
        const auto role = QAccessible::Role(custom.toInt());
        if (role == QAccessible::NoRole)
            return new ZAccessibleDummy(widget);
        // A label or a button is named as its kind is, whenever it declared its role.
        if (qobject_cast<QLabel *>(widget))
            return new ZAccessibleLabel(widget);
        if (qobject_cast<QAbstractButton *>(widget))
            return new ZAccessibleButton(widget);
        return new ZAccessibleWidget(widget, role);
    }

    // In the toolkit's place, for the window's activation as assistive clients hear of it.
    if (className == QLatin1String("QMainWindow"))
        return new ZAccessibleMainWindow(widget);
    if (className == QLatin1String("QDialog"))
        return new ZAccessibleDialog(widget);
    if (className == QLatin1String("QLabel"))
        return new ZAccessibleLabel(widget);
    if (ZAccessibleButton::servesClass(className))
        return new ZAccessibleButton(widget);
    if (QAccessibleInterface *list = ZAccessibleList::create(className, widget))
        return list;
    if (className == QLatin1String("QWidget"))
        return new ZAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}
