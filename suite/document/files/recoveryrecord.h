#pragma once

#include <QMap>
#include <QString>

namespace os {
struct FileIdentity;
}

/// An application's list of the documents that have unsaved changes, each with its backup (see docs/backup.md). The
/// processes of several shells may share it.
class RecoveryRecord
{
public:
    explicit RecoveryRecord(const QString &appName);

    /// Empty for a document that is not listed.
    QString backupOf(const QString &recoveryId) const { return load().value(recoveryId); }
    /// An empty \a backupPath takes the document off the list.
    bool setBackup(const QString &recoveryId, const QString &backupPath);

private:
    using Entries = QMap<QString, QString>;

    // A record that cannot be read to its end gives what it held before the fault, and says what is wrong in \a damage;
    // one that cannot be read at all gives nothing, and says why in \a unreadable.
    Entries load(QString *damage = nullptr, os::FileIdentity *identity = nullptr, QString *unreadable = nullptr) const;
    // Sets a damaged record aside whole and takes up what is in its place then; false when it stays in the way.
    bool setAside(const QString &damage, const os::FileIdentity &identity, Entries *entries) const;
    bool store(const Entries &entries) const;

    const QString m_path;
};
