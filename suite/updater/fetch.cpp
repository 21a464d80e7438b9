#include "fetch.h"

#include "os/logfile.h"
#include "os/userfile.h"
#include "os/wholewrite.h"
#include "updaterlog.h"
#include "zdownload/zdownloaderrorinfo.h"
#include "zdownload/zdownloadmgr.h"
#include "zdownload/zdownloadparams.h"
#include "zdownload/zdownloadtask.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace updater {
namespace {

// A transfer that brings no byte for this long is stopped.
constexpr int TransferTimeoutSeconds = 60;
constexpr qint64 MillisecondsPerSecond = 1000;
// The progress that this side hears comes a little after the bytes that the transfer counted.
constexpr qint64 ProgressLagMs = 5000;
constexpr qint64 CopyChunk = 1 << 20;

QString localPath(const QString &source)
{
    const QUrl url(source);
    return url.isLocalFile() ? url.toLocalFile() : source;
}

FetchResult copyFile(const QString &source, const QString &path, qint64 maxSize,
                     const std::function<void(int)> &percent)
{
    const QString from = localPath(source);
    QFile in;
    QString why;
    if (const os::UserFileState state = os::openUserFile(in, from, &why); state != os::UserFileState::Opened)
        return {false, false, false, false, whyUnreadable(from, state, why)};
    if (in.size() > maxSize)
        return {false, false, false, true, "larger than announced"};
    // The partial file is this copy's alone while it is filled and put in place: another run's, or a download's of the
    // same package, is left to it, and one that a run which ended left is taken over or removed.
    QFile out;
    QString partial;
    QString refusal;
    if (!os::openPartialFile(out, path, &partial, &refusal))
        return {false, false, true, false, "cannot write " + partial + ": " + refusal};
    // Removed while it is still held: once it is closed, a partial file of that name may be another writer's.
    const auto drop = [&out, &partial] {
        QFile::remove(partial);
        out.close();
    };
    qint64 copied = 0;
    int lastPercent = -1;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(CopyChunk);
        if (chunk.isEmpty() || copied + chunk.size() > maxSize) {
            drop();
            return {false, copied > 0, false, !chunk.isEmpty(),
                    chunk.isEmpty() ? "cannot read " + from : "larger than announced"};
        }
        if (!os::writeWhole(out, chunk)) {
            const QString why = out.errorString();
            drop();
            return {false, copied > 0, true, false, "cannot write " + partial + ": " + why};
        }
        copied += chunk.size();
        const int now = in.size() > 0 ? int(copied * 100 / in.size()) : 100;
        if (percent && now != lastPercent)
            percent(lastPercent = now);
    }
    // The rename replaces an older file in one step, while the partial file is still held, so that no other writer
    // takes it over on its way to its place.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        drop();
        return {false, true, true, false, "cannot move the copy into " + path};
    }
    out.close();
    return {true, true, false, false, {}};
}

// What a failed transfer did, in words: the system's own for a connection or a file, and what the server said.
QString transferWords(const ZDownloadErrorInfo &error)
{
    const QString message = error.message();
    // An acronym, such as "SSL", keeps its capitals.
    if (error.code() != ZDownloadErrorInfo::Network || message.size() < 2 || message.at(1).isUpper())
        return message;
    // The network's words begin a sentence of their own; here they follow a colon.
    return message.at(0).toLower() + message.mid(1);
}

FetchResult download(const QString &source, const QString &path, qint64 maxSize,
                     const std::function<void(int)> &percent)
{
    ZDownloadParams params;
    params.setUrl(source).setSavePath(path).setMaxSize(maxSize).setCaller("ardoupdate").setPriority(1);
    const TASKID id = ZDownloadMgr::defaultInstance()->createTask(params);
    ZDownloadTask task;
    task.setOption(ZDownloadTask::TransferTimeoutSeconds, &TransferTimeoutSeconds);
    task.attach(id);

    FetchResult result;
    QEventLoop loop;
    int lastPercent = -1;
    QElapsedTimer sinceLastByte;
    sinceLastByte.start();
    qint64 lastReceived = 0;
    QObject::connect(&task, &ZDownloadTask::onProgress, &loop, [&](TASKID, qint64 total, qint64 received) {
        result.received = result.received || received > 0;
        if (received != lastReceived) {
            lastReceived = received;
            sinceLastByte.restart();
        }
        const int now = total > 0 ? int(qMin(received, total) * 100 / total) : -1;
        if (percent && now >= 0 && now != lastPercent)
            percent(lastPercent = now);
    });
    QObject::connect(&task, &ZDownloadTask::onSuccess, &loop, [&](TASKID, const QString &) {
        result.ok = true;
        result.received = true;
        loop.quit();
    });
    QObject::connect(&task, &ZDownloadTask::onError, &loop, [&](TASKID, const ZDownloadErrorInfo &error) {
        // Nothing here cancels a download: a transfer that ends so, after its time without a byte, was stalled.
        const bool stalled =
            error.code() == ZDownloadErrorInfo::Network
            && sinceLastByte.elapsed() >= TransferTimeoutSeconds * MillisecondsPerSecond - ProgressLagMs;
        // The user reads what went wrong in words; the transfer's code and status are for the log.
        log::info(QStringLiteral("%1 failed: %2 (code %3, status %4)")
                      .arg(source, error.message())
                      .arg(int(error.code()))
                      .arg(error.httpStatus()));
        result.message =
            stalled ? QStringLiteral("no data came for %1 s, so the download was stopped").arg(TransferTimeoutSeconds)
                    : transferWords(error);
        // A file that cannot be written or came cut short had its bytes reach the machine.
        result.writeFailed = error.code() == ZDownloadErrorInfo::File;
        result.tooLarge = error.code() == ZDownloadErrorInfo::TooLarge;
        result.received = result.received || error.code() == ZDownloadErrorInfo::File
                          || error.code() == ZDownloadErrorInfo::Incomplete
                          || error.code() == ZDownloadErrorInfo::TooLarge;
        loop.quit();
    });
    task.run();
    loop.exec();
    return result;
}

} // namespace

QString whyUnreadable(const QString &path, os::UserFileState state, const QString &why)
{
    if (state == os::UserFileState::Missing)
        return path + " does not exist";
    // The opener has looked already: asking the path again could find a pipe and wait at it.
    if (QFileInfo(path).isDir())
        return path + " is a folder, not a file";
    return why.isEmpty() ? path + " cannot be read" : path + " cannot be read: " + why;
}

bool isWebAddress(const QString &source)
{
    const QString scheme = QUrl(source).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString resolveAgainst(const QString &feed, const QString &reference)
{
    if (isWebAddress(feed))
        return QUrl(feed).resolved(QUrl(reference)).toString();
    if (isWebAddress(reference) || QUrl(reference).isLocalFile())
        return reference;
    const QString path = localPath(reference);
    return QDir::isAbsolutePath(path) ? path : QFileInfo(localPath(feed)).dir().filePath(path);
}

FetchResult fetch(const QString &source, const QString &path, qint64 maxSize, const std::function<void(int)> &percent)
{
    return isWebAddress(source) ? download(source, path, maxSize, percent) : copyFile(source, path, maxSize, percent);
}

} // namespace updater
