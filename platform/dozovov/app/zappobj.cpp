/*
 * Checks, loads and runs one app from its parsed description. load() queues the listed files, and
 * loadStep() hashes them piece by piece on the event loop until finishLoad() loads the library and
 * keeps the object that its entry function makes, which run() then calls. The state goes from Idle
 * to Loading, then to Loaded on success or back to Idle on failure or cancel, after which load()
 * can be tried again. Because load() does nothing outside Idle, at most one step is queued at a
 * time.
 */
#include "zappobj.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/plugin/zlibraries.h"
#include "os/programs.h"
#include "zrt/dirs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// A load hashes this much per turn of the event loop, so that the progress moves and a cancel is heard.
constexpr qint64 HashStepBytes = 256 * 1024;
// What the app's library exports.
constexpr char InstanceEntry[] = "createAppInstance";

using CreateAppInstance = QObject *();

void logLoad(const QString &appId, const QString &message)
{
    ZxLoggerLite::writeWarning("ZAppObj", QStringLiteral("%1: %2").arg(appId, message));
}

} // namespace

struct ZAppObj::Private
{
    QString appId;
    QString folder;
    QVariantMap description;

    enum class State { Idle, Loading, Loaded } state = State::Idle;
    bool cancelRequested = false;
    // Turns null by itself if the object is deleted elsewhere while the state stays Loaded, so
    // run() tests this pointer and not the state.
    QPointer<QObject> instance;

    // The load in progress: the files left to check, the one being hashed, and the bytes done of all.
    QList<QPair<QString, QByteArray>> pending;
    std::unique_ptr<QFile> file;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 totalBytes = 0;
    qint64 doneBytes = 0;

    QString library() const { return description.value(QStringLiteral("library")).toString(); }
};

ZAppObj::ZAppObj(const QString &appId, const QVariantMap &description, const QString &folder, QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->appId = appId;
    d->folder = folder;
    d->description = description;
}

ZAppObj::~ZAppObj()
{
    delete d;
}

QString ZAppObj::appId() const
{
    return d->appId;
}

QString ZAppObj::name() const
{
    return d->description.value(QStringLiteral("name")).toString();
}

QVariant ZAppObj::appProperty(const QString &name, const QVariant &defaultValue) const
{
    return d->description.value(QStringLiteral("properties")).toMap().value(name, defaultValue);
}

QVariantMap ZAppObj::entry() const
{
    return d->description.value(QStringLiteral("entry")).toMap();
}

QMap<QString, QByteArray> ZAppObj::files() const
{
    // In this flat installation the app's library lies with every other module's; its own files lie in its folder.
    const QString libraryFile = d->library().isEmpty() ? QString() : zrt::getLibFileName(d->library());
    QMap<QString, QByteArray> paths;
    const QVariantMap listed = d->description.value(QStringLiteral("files")).toMap();
    for (auto item = listed.begin(); item != listed.end(); ++item) {
        const QString folder = item.key() == libraryFile ? os::modulesDir() : d->folder;
        // loadStep() compares the digest as text with toHex(), which writes lower-case digits, so
        // "AB12" in the description must become "ab12" here.
        paths.insert(QDir(folder).filePath(item.key()), item->toString().toLatin1().toLower());
    }
    return paths;
}

// An app that lists no files counts as available. Contents are not compared until the load.
bool ZAppObj::isAvailable() const
{
    const QMap<QString, QByteArray> listed = files();
    return std::all_of(listed.keyBegin(), listed.keyEnd(),
                       [](const QString &path) { return QFileInfo(path).isFile(); });
}

bool ZAppObj::isLoaded() const
{
    return d->state == Private::State::Loaded;
}

bool ZAppObj::isLoading() const
{
    return d->state == Private::State::Loading;
}

bool ZAppObj::isRunnable() const
{
    return isLoaded();
}

void ZAppObj::load(int, int)
{
    if (d->state != Private::State::Idle)
        return;
    d->state = Private::State::Loading;
    d->cancelRequested = false;
    d->pending.clear();
    d->file.reset();
    d->hash.reset();
    d->totalBytes = 0;
    d->doneBytes = 0;
    const QMap<QString, QByteArray> listed = files();
    for (auto item = listed.begin(); item != listed.end(); ++item) {
        d->pending.append({item.key(), item.value()});
        d->totalBytes += QFileInfo(item.key()).size();
    }
    // Even the first step waits for the event loop, so load() itself emits no signal and a caller
    // may still connect right after calling it.
    QTimer::singleShot(0, this, &ZAppObj::loadStep);
}

void ZAppObj::cancelLoad()
{
    if (isLoading())
        d->cancelRequested = true;
}

void ZAppObj::loadStep()
{
    // Tested before anything else, so that a cancel made while the last file's progress is
    // reported still keeps the library from being loaded.
    if (d->cancelRequested) {
        d->file.reset();
        d->state = Private::State::Idle;
        emit loadCanceled();
        return;
    }

    if (!d->file) {
        if (d->pending.isEmpty()) {
            finishLoad(true);
            return;
        }
        d->file = std::make_unique<QFile>(d->pending.first().first);
        // One hasher serves all files in turn; without the reset a digest would also cover the
        // previous file.
        d->hash.reset();
        if (!d->file->open(QIODevice::ReadOnly)) {
            logLoad(d->appId, QStringLiteral("cannot read %1").arg(d->file->fileName()));
            finishLoad(false);
            return;
        }
    }

    const QByteArray bytes = d->file->read(HashStepBytes);
    // An empty read at the end is normal for a file of 0 bytes, whose digest is then checked as
    // usual; before the end it means a read error.
    if (bytes.isEmpty() && !d->file->atEnd()) {
        logLoad(d->appId, QStringLiteral("cannot read %1").arg(d->file->fileName()));
        finishLoad(false);
        return;
    }
    d->hash.addData(bytes);
    d->doneBytes += bytes.size();
    if (d->file->atEnd()) {
        const auto [path, expected] = d->pending.takeFirst();
        d->file.reset();
        if (d->hash.result().toHex() != expected) {
            logLoad(d->appId, QStringLiteral("%1 is not the file that was shipped").arg(path));
            finishLoad(false);
            return;
        }
    }
    // A single file of 600 KiB takes steps of 256, 256 and 88 KiB and reports about 0.43, 0.85 and
    // 1. The minimum caps the fraction if a file has grown since load() measured it, and a total
    // of 0 bytes reports 1 instead of dividing by zero.
    emit loadProgress(d->totalBytes > 0 ? double(qMin(d->doneBytes, d->totalBytes)) / double(d->totalBytes) : 1.0);
    QTimer::singleShot(0, this, &ZAppObj::loadStep);
}

void ZAppObj::finishLoad(bool succeeded)
{
    d->file.reset();
    d->pending.clear();
    if (succeeded) {
        ZLibraries *libraries = ZLibraries::getInstance();
        CreateAppInstance *create = d->library().isEmpty() || !libraries->load(d->library(), os::modulesDir())
                                        ? nullptr
                                        : libraries->resolve<CreateAppInstance>(d->library(), InstanceEntry);
        d->instance = create ? create() : nullptr;
        if (!d->instance)
            logLoad(d->appId, QStringLiteral("its library %1 makes no instance").arg(d->library()));
        succeeded = d->instance != nullptr;
    }
    // Set before the signal, so that a handler can already call run() after a success or load()
    // again after a failure.
    d->state = succeeded ? Private::State::Loaded : Private::State::Idle;
    if (succeeded)
        emit loadSuccess();
    else
        emit loadFailed();
}

bool ZAppObj::run(ZAppContext &context)
{
    if (!d->instance)
        return false;
    bool ran = false;
    // The call goes by name: the instance needs an invokable run that takes a ZAppContext and
    // returns bool, or invokeMethod gives false. The direct connection ensures that the result is
    // filled in before it is returned.
    if (!QMetaObject::invokeMethod(d->instance, "run", Qt::DirectConnection, Q_RETURN_ARG(bool, ran),
                                   Q_ARG(ZAppContext, context))) {
        logLoad(d->appId, QStringLiteral("its instance cannot run"));
        return false;
    }
    return ran;
}

QObject *ZAppObj::instanceObject() const
{
    return d->instance;
}
