/*
 * Filters the events of the application's objects and brings the target forward again when a
 * passive object is shown or activated in its place. An object is passive through its properties,
 * whose names are in one list shared by all instances. While the target is hidden or gone, events
 * pass untouched.
 */
#include "zdrovwinpassiveactivator.h"

#include "util/settings/log.h"
#include "zdrovwindowtool.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

ZDrovWinPassiveActivator::ZDrovWinPassiveActivator(QObject *parent, QObject *targetObject)
    : QObject(parent)
    , m_target(targetObject)
{
    // The filter sits on the application because the passive objects are others than the target.
    // For a target of another kind none is installed, and the object does nothing.
    if (QCoreApplication::instance() && m_target && (m_target->isWidgetType() || m_target->isWindowType()))
        QCoreApplication::instance()->installEventFilter(this);
    else
        writeLogInfo("targetObject is not QWidget or QWindow", "ZDrovWinPassiveActivator::ZDrovWinPassiveActivator");
}

QStringList &ZDrovWinPassiveActivator::activationPassiveProperties()
{
    // Callers get the list itself, so a change through the reference applies to every instance at
    // once.
    static QStringList names;
    return names;
}

void ZDrovWinPassiveActivator::addActivationPassiveProperty(const QString &name)
{
    // Refusing duplicates lets a single removeOne() take out a name added here.
    if (!name.isEmpty() && !activationPassiveProperties().contains(name))
        activationPassiveProperties().append(name);
}

void ZDrovWinPassiveActivator::removeActivationPassiveProperty(const QString &name)
{
    activationPassiveProperties().removeOne(name);
}

bool ZDrovWinPassiveActivator::isActivationPassiveObject(const QObject *object)
{
    const QStringList names = activationPassiveProperties();
    // A property that the object lacks gives an invalid variant, which counts as false. With no
    // names registered, no object is passive.
    return object && std::any_of(names.begin(), names.end(), [object](const QString &name) {
               return object->property(name.toLatin1()).toBool();
           });
}

bool ZDrovWinPassiveActivator::isActivationPassiveObjectChild(const QObject *object)
{
    // The search begins at the parent, so an object that is passive itself does not count. For a
    // passive popup with a button, the popup still gets its Enter event and the button does not.
    while (object && (object = object->parent())) {
        if (isActivationPassiveObject(object))
            return true;
    }
    return false;
}

bool ZDrovWinPassiveActivator::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (isTargetVisible() && isActivationPassiveObject(watched) && QApplication::activeWindow() != m_target)
            bringTargetBack();
        // Showing and activating are only observed; the event still reaches its receiver.
        return false;
    case QEvent::Enter:
        // Returning true here swallows the event before the child sees it.
        return isTargetVisible() && isActivationPassiveObjectChild(watched);
    default:
        return false;
    }
}

bool ZDrovWinPassiveActivator::isTargetVisible() const
{
    // The pointer becomes null when the target is destroyed. Both casts then give null, and the
    // target counts as not visible.
    if (const auto *widget = qobject_cast<QWidget *>(m_target))
        return widget->isVisible();
    const auto *window = qobject_cast<QWindow *>(m_target);
    return window && window->isVisible();
}

void ZDrovWinPassiveActivator::bringTargetBack()
{
    // With the server's time: the toolkit's own request carries the time of the last event that it read, which comes
    // before the window manager's change of the activation to the passive window, and such a request is refused.
    if (auto *widget = qobject_cast<QWidget *>(m_target))
        ZDrovWindowTool::bringToFront(widget);
    else if (auto *window = qobject_cast<QWindow *>(m_target))
        ZDrovWindowTool::bringToFront(qint64(window->winId()));
}
