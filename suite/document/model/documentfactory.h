#pragma once

#include "model/opendocument.h"

struct Component;

/// Makes the documents that the shell asks for, from files, templates and backups.
class DocumentFactory
{
public:
    struct Result
    {
        /// Null on failure.
        std::unique_ptr<OpenDocument> opened;
        QString error = {};
    };

    DocumentFactory(const Component &component, BackupStore &backups);

    /// An empty document, or with \a templatePath a copy of that file.
    Result create(const QString &templatePath = {});
    /// Unsaved changes that an earlier process left come back, unless the file has been written since. A document that
    /// the user may only view (\a viewOnly) is shown read-only, and the changes stay in their backup for a later open
    /// that may edit it; so they do for one that is to show the file as it is saved (\a fromBackup false).
    Result open(const QString &path, bool viewOnly = false, bool fromBackup = true);
    /// Gives neither a document nor an error when there is no file and no backup.
    Result recover(const QString &recoveryId, bool viewOnly = false);

private:
    /// Null while another document has the name.
    std::unique_ptr<OpenDocument> claimName(const QString &name);
    Result recoverUntitled(const QString &recoveryId);

    const Component &m_component;
    BackupStore &m_backups;
};
