/*
 * Drops the records of objects that leave the bar, using the address only as a key.
 */
#include "itemproperties.h"

QString toLogString(const ItemLocation &location)
{
    return QString("{layout=%1, relativeIndex=%2}").arg(location.layout).arg(location.relativeIndex);
}

void ItemPropertiesMap::releaseItemProperties(const QObject *object)
{
    const auto record = m_records.constFind(object);
    if (record != m_records.cend() && !record->isWired() && !record->eventFilterInstalled)
        m_records.remove(object);
}

void ItemPropertiesMap::remove(const QObject *object)
{
    // Taken out before disconnecting; an unknown object yields a default record with no
    // connections, so nothing happens.
    const ItemProperties record = m_records.take(object);
    for (const QMetaObject::Connection &connection : record.connections)
        QObject::disconnect(connection);
}
