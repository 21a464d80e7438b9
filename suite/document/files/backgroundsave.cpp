#include "backgroundsave.h"

#include "files/autobackup.h"
#include "files/backupstore.h"
#include "files/document.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <memory>

FileResult saveInBackground(Document &document, const QString &path, BackupStore &store, AutoBackup &backup)
{
    const bool ownFile = path == document.path();
    struct Written
    {
        Document::Version version;
        FileResult result;
        std::atomic<bool> done = false;
    };
    const auto written = std::make_shared<Written>();
    written->version = document.newVersion(path);
    if (ownFile && written->version.text())
        backup.flushBeforeSave(written->version.text());
    else if (ownFile)
        backup.flush();

    QEventLoop wait;
    store.later([written, &wait] {
        written->result = written->version.write();
        // Told before it is done: the loop is there until then.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
        written->done = true;
    });
    wait.exec();
    // The application is on its way out, and ends once the file is written.
    if (!written->done)
        store.awaitWrites();
    if (written->result)
        document.takeVersion(written->version);
    return written->result;
}

void copyInBackground(const Document &document, const QString &path, BackupStore &store,
                      std::function<void(const FileResult &)> done)
{
    // The application outlives the store, whose end waits for what it writes.
    store.later([copy = document.newVersion(path), done = std::move(done)]() mutable {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done = std::move(done), written = copy.write()] { done(written); },
            Qt::QueuedConnection);
    });
}
