/*
 * Keeps a category's entries twice, as ids in the order of adding and as a hash from id to entry.
 * Parsing fills both through add(), and changes find their entry in the hash.
 */
#include "zcategory.h"

#include "zappentry.h"

void ZCategory::invalidate(IJSONValue *change)
{
    ZAppEntryBase::invalidate(change);
    for (ZAppEntry *entry : m_entryMap.values())
        entry->invalidate(change);
}

bool ZCategory::parse(const QJsonObject &object)
{
    ZAppEntryBase::parse(object);
    return parseItems<ZAppEntry>(this, object, "entry");
}

bool ZCategory::parse(IJSONValue *object)
{
    ZAppEntryBase::parse(object);
    return parseItems<ZAppEntry>(this, object, "entry");
}

bool ZCategory::invalidateById(const QString &id, IJSONValue *change)
{
    // The category's own id wins over an equal entry id, and its invalidate() then reaches the
    // entries too.
    ZAppEntryBase *target = id == this->id() ? static_cast<ZAppEntryBase *>(this) : getEntry(id);
    if (target)
        target->invalidate(change);
    return target != nullptr;
}

bool ZCategory::add(ZAppEntry *entry)
{
    if (m_entryMap.contains(entry->id()))
        return false;
    m_entries << entry->id();
    m_entryMap.insert(entry->id(), entry);
    return true;
}
