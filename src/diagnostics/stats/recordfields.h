#pragma once

#include "dozovov/stats/zdcinfoc.h"

#include <QVariantMap>

/// Writes the record's named entries into the fields of an event, as texts.
inline void addRecordFields(ZDcFields &fields, const QVariantMap &record)
{
    for (auto entry = record.cbegin(); entry != record.cend(); ++entry) {
        if (!entry.key().isEmpty())
            fields.insert(entry.key(), entry.value().toString());
    }
}
