/*
 * Holds each download from the request until it is run or dropped. createTask() checks the
 * request, makes sure that the transfer's library loads, and files the parameters under a new
 * number; takeTask() and dropTask() remove them again, so a number runs at most once. One mutex
 * guards the map and the counter, and it is not held while the library loads.
 */
#include "zdownloadmgr.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "os/programs.h"
#include "zdownloadnetcode.h"
#include "zdownloadparams.h"

#include <QUrl>

#include <atomic>

namespace {

constexpr char LogTag[] = "ZDownloadMgr";

// The scheme and host must be written out: "example.com/a.zip" parses as a bare path and is
// refused.
bool isWebAddress(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

} // namespace

ZDownloadMgr *ZDownloadMgr::defaultInstance()
{
    // Never destroyed: tasks may still ask from static destructors.
    static auto *manager = new ZDownloadMgr;
    return manager;
}

TASKID ZDownloadMgr::createTask(const ZDownloadParams &params)
{
    // The address may carry a signed query: the log names only what is wrong.
    if (!isWebAddress(params.url())) {
        ZxLoggerLite::writeWarning(
            LogTag, QStringLiteral("%1 asked for an address that is not http or https").arg(params.caller()));
        return InvalidTaskId;
    }
    if (params.savePath().isEmpty()) {
        ZxLoggerLite::writeWarning(LogTag,
                                   QStringLiteral("%1 asked for a download without a path").arg(params.caller()));
        return InvalidTaskId;
    }
    if (!netCode())
        return InvalidTaskId;

    const QMutexLocker locker(&m_mutex);
    // Numbers are never reused, and never reach the one that means none.
    const TASKID id = ++m_lastId;
    m_pending.insert(id, params);
    return id;
}

// Finding, copying and erasing share one lock, so of two tasks attached to the same number only
// one gets the download. The other gets false, with its params untouched.
bool ZDownloadMgr::takeTask(TASKID id, ZDownloadParams *params)
{
    const QMutexLocker locker(&m_mutex);
    const auto found = m_pending.find(id);
    if (found == m_pending.end())
        return false;
    *params = found.value();
    m_pending.erase(found);
    return true;
}

void ZDownloadMgr::dropTask(TASKID id)
{
    const QMutexLocker locker(&m_mutex);
    m_pending.remove(id);
}

const ZDownloadNetCode *ZDownloadMgr::netCode()
{
    static std::atomic<const ZDownloadNetCode *> code{nullptr};
    if (const ZDownloadNetCode *found = code.load())
        return found;

    const QString library = QString::fromLatin1(ZDownloadNetLibrary);
    ZLibraries *libraries = ZLibraries::getInstance();
    const auto entry = libraries->load(library)
                           ? libraries->resolve<const ZDownloadNetCode *()>(library, ZDownloadNetCodeEntry)
                           : nullptr;
    const ZDownloadNetCode *found = entry ? entry() : nullptr;
    // A failure is not stored, so the next call tries to load the library again.
    if (!found) {
        ZxLoggerLite::writeError(
            LogTag, QStringLiteral("the transfer in %1 cannot be loaded").arg(os::libraryFileName(library)));
        return nullptr;
    }
    code.store(found);
    return found;
}
