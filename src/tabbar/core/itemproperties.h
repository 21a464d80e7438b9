#pragma once

#include "zdrovtabbar2024.h"

#include <QHash>
#include <QVector>

/// A place in the tab bar.
struct ItemLocation
{
    ZDrovTabBar2024::CurrentLayout layout = ZDrovTabBar2024::NoLayout;
    /// Among all items of the layout, buttons included.
    int relativeIndex = -1;
    /// Among all tabs of the bar.
    int globalIndex = -1;

    bool isValid() const { return layout != ZDrovTabBar2024::NoLayout && relativeIndex != -1; }
};

QString toLogString(const ItemLocation &location);

/// What the tab bar knows of an object that it has placed, wired or filtered.
struct ItemProperties
{
    QVector<QMetaObject::Connection> connections;
    ZDrovTabBar2024::CurrentLayout layout = ZDrovTabBar2024::NoLayout;
    bool eventFilterInstalled = false;
    bool draggable = true;

    bool isWired() const { return !connections.isEmpty(); }
};

/// The records of those objects, by address: one can still be found and dropped while its object is being destroyed.
class ItemPropertiesMap
{
public:
    bool contains(const QObject *object) const { return m_records.contains(object); }
    /// The default record for an unknown object.
    ItemProperties value(const QObject *object) const { return m_records.value(object); }
    ItemProperties &operator[](const QObject *object) { return m_records[object]; }

    /// For an object that has left the bar: its record goes as soon as it is neither wired nor filtered.
    void releaseItemProperties(const QObject *object);
    /// Ends the object's connections as well.
    void remove(const QObject *object);

private:
    QHash<const QObject *, ItemProperties> m_records;
};
