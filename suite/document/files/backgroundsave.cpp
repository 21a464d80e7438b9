#include "backgroundsave.h"

#include "files/autobackup.h"
#include "files/awayfromwindows.h"
#include "files/backupstore.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>

namespace {

Document::Reading readInBackground(const QString &path)
{
    Document::Reading reading;
    awayFromWindows([&reading, &path] { reading = Document::Reading::of(path); });
    return reading;
}

} // namespace

FileResult openInBackground(Document &document, const QString &path)
{
    return document.open(path, readInBackground(path));
}

FileResult useTemplateInBackground(Document &document, const QString &path)
{
    return document.useTemplate(readInBackground(path));
}

void askInBackground(BackupStore &store, const std::function<void()> &call)
{
    const auto done = std::make_shared<std::atomic<bool>>(false);
    QEventLoop wait;
    store.later([&call, &wait, done] {
        call();
        // Told before it is done: the loop is there until then.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
        *done = true;
    });
    serveWhileWaiting(wait);
    // The application is on its way out, and ends once the call is done.
    if (!*done)
        store.awaitWrites();
}

SaveLook takeTurnInBackground(const QString &path, Document::FileLook *look, const std::function<void()> &beforeLook)
{
    SaveLook found;
    found.quitting = !awayFromWindows([&] {
        // Made here too: the turn is named by the file that the path leads to.
        auto turn = std::make_unique<SaveTurn>(path);
        if (!turn->take())
            return;
        found.turn = std::move(turn);
        if (!look)
            return;
        if (beforeLook)
            beforeLook();
        found.changed = look->make();
    });
    return found;
}

Document::Version beginSave(Document &document, const QString &path, AutoBackup &backup)
{
    Document::Version version = document.newVersion(path);
    if (path == document.path() && version.text())
        backup.flushBeforeSave(version.text());
    else if (path == document.path())
        backup.flush();
    return version;
}

FileResult saveInBackground(Document &document, Document::Version version, BackupStore &store)
{
    struct Written
    {
        Document::Version version;
        FileResult result;
        std::atomic<bool> done = false;
    };
    const auto written = std::make_shared<Written>();
    written->version = std::move(version);

    QEventLoop wait;
    store.later([written, &wait] {
        written->result = written->version.write();
        // Told before it is done: the loop is there until then.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
        written->done = true;
    });
    serveWhileWaiting(wait);
    // The application is on its way out, and ends once the file is written.
    if (!written->done)
        store.awaitWrites();
    if (written->result)
        document.takeVersion(written->version);
    return written->result;
}

FileResult saveInBackground(Document &document, const QString &path, BackupStore &store, AutoBackup &backup)
{
    return saveInBackground(document, beginSave(document, path, backup), store);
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
