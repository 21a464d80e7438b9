#pragma once

#include <QVariantMap>

// The records of opens under way, kept in the settings so that the next run can report those that never ended.

QVariantMap storedOpenFileRecord(const QString &key);
void storeOpenFileRecord(const QString &key, const QVariantMap &record);
void removeStoredOpenFileRecord(const QString &key);
void removeAllStoredOpenFileRecords();

/// The keys of the records that earlier runs left behind. Records without a time are removed on the way.
QStringList collectStaleOpenFileRecordKeys();
/// Whether the record holds nothing but what the suite writes. Shortens its free texts.
bool validateStoredOpenFileRecord(QVariantMap &record);
