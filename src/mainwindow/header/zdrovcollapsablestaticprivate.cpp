/*
 * Keeps a registry of collapsable widgets: a map from widget to interface for lookup, and a list
 * that holds their order. The static functions reach it through one shared instance and cope with
 * its being gone.
 */
#include "zdrovcollapsablestaticprivate.h"

#include <QCoreApplication>
#include <QWidget>

// The application is the parent and deletes the registry. On quitting, the map is emptied and
// registering stops, so lookups give null from then on.
ZDrovCollapsableStaticPrivate::ZDrovCollapsableStaticPrivate()
    : QObject(QCoreApplication::instance())
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        m_enabled = false;
        m_interfaces.clear();
    });
}

QPointer<ZDrovCollapsableStaticPrivate> ZDrovCollapsableStaticPrivate::instance()
{
    // Made on the first call, which needs an existing application object. The QPointer turns null
    // once the registry is deleted.
    static const QPointer<ZDrovCollapsableStaticPrivate> registry = new ZDrovCollapsableStaticPrivate;
    return registry;
}

void ZDrovCollapsableStaticPrivate::registerCollapsable(QWidget *widget, IZDrovCollapsable *collapsable)
{
    const auto registry = instance();
    // A widget already known keeps its first interface and its place in the order.
    if (!registry || !registry->m_enabled || !widget || !collapsable || registry->m_interfaces.contains(widget))
        return;
    registry->m_interfaces.insert(widget, collapsable);
    registry->m_widgets.append(widget);
}

void ZDrovCollapsableStaticPrivate::unregisterCollapsable(QWidget *widget)
{
    if (const auto registry = instance()) {
        registry->m_interfaces.remove(widget);
        registry->m_widgets.removeAll(widget);
    }
}

IZDrovCollapsable *ZDrovCollapsableStaticPrivate::collapsableOf(const QWidget *widget)
{
    const auto registry = instance();
    return registry ? registry->m_interfaces.value(widget) : nullptr;
}

QList<QPointer<QWidget>> ZDrovCollapsableStaticPrivate::collapsables()
{
    const auto registry = instance();
    return registry ? registry->m_widgets : QList<QPointer<QWidget>>();
}

void ZDrovCollapsableStaticPrivate::moveCollapsableToFront(QWidget *widget)
{
    // After this check the instance is known to exist, so it is used below without another test.
    if (!collapsableOf(widget))
        return;
    QList<QPointer<QWidget>> &widgets = instance()->m_widgets;
    widgets.removeAll(widget);
    widgets.prepend(widget);
}
