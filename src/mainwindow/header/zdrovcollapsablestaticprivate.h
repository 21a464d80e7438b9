#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class IZDrovCollapsable;

/// The registry of all collapsable widgets of the process. It closes when the application is about to quit.
class ZDrovCollapsableStaticPrivate : public QObject
{
    Q_OBJECT

public:
    /// Null once the application is gone.
    static QPointer<ZDrovCollapsableStaticPrivate> instance();

    static void registerCollapsable(QWidget *widget, IZDrovCollapsable *collapsable);
    static void unregisterCollapsable(QWidget *widget);
    static IZDrovCollapsable *collapsableOf(const QWidget *widget);
    /// The front is the last to collapse and the first to expand.
    static QList<QPointer<QWidget>> collapsables();
    static void moveCollapsableToFront(QWidget *widget);

private:
    ZDrovCollapsableStaticPrivate();

    bool m_enabled = true;
    QHash<const QWidget *, IZDrovCollapsable *> m_interfaces;
    QList<QPointer<QWidget>> m_widgets;
};
