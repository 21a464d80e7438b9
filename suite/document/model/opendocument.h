#pragma once

#include "files/autobackup.h"
#include "files/document.h"
#include "os/namedmutex.h"

#include <QPointer>

#include <memory>

class DocumentView;
class DocumentWindow;

/// A document that has a tab in the shell, with all that goes with it.
struct OpenDocument
{
    OpenDocument(const QString &name, BackupStore &backups)
        : document(name)
        , backup(document, backups)
    {
    }

    Document document;
    AutoBackup backup;
    /// Keeps the processes of other shells from giving a new document the same name, and so the same backup.
    std::unique_ptr<os::NamedMutex> nameClaim;

    qint64 id = 0;
    DocumentWindow *window = nullptr;
    QPointer<DocumentView> view;
    QString announcedTitle;
};
