#pragma once

#include "zappentrybase.h"

#include <QHash>
#include <QStringList>

class ZAppEntry;

/// A group of entries. A change to the category applies to all of them.
class ZCategory : public ZAppEntryBase
{
    Q_OBJECT

public:
    using ZAppEntryBase::ZAppEntryBase;

    void invalidate(IJSONValue *change) override;
    bool parse(const QJsonObject &object) override;
    bool parse(IJSONValue *object) override;
    /// False when neither the category nor one of its entries has the id.
    bool invalidateById(const QString &id, IJSONValue *change);

    /// False when the id is taken.
    bool add(ZAppEntry *entry);
    QStringList getEntriesList() const { return m_entries; }
    ZAppEntry *getEntry(const QString &id) const { return m_entryMap.value(id); }

private:
    QStringList m_entries;
    QHash<QString, ZAppEntry *> m_entryMap;
};
