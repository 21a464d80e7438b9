#include "zdrovrecentfileproxy.h"

#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/recent/zrecentfileservice.h"
#include "os/programs.h"
#include "os/thread.h"
#include "waitingrecentfiles.h"
#include "zdrovcloudfileproxy.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <limits>

namespace {

constexpr char Module[] = "zrecentfile";

// A version's copy is ".../<file id>/v<n>/<name>" and the file's own ".../<file id>/<name>".
QString fileCopyOfVersion(const QString &path)
{
    static const QRegularExpression versionFolder(QStringLiteral("\\Av[0-9]+\\z"));
    const QFileInfo copy(path);
    QDir folder = copy.dir();
    if (!versionFolder.match(folder.dirName()).hasMatch() || !folder.cdUp())
        return path;
    return folder.filePath(copy.fileName());
}
constexpr char EntryPoint[] = "start";
constexpr int LocalFileRecordType = 2;
// Files recorded later are written by then at the latest, also when their document's window never comes.
constexpr int WaitingLocalFilesDelayMs = 2000;
// How often the shell looks whether the records that it handed over are stored, and how long its quit waits for them.
constexpr int StoredLookMs = 50;
constexpr int StoredAtQuitMs = 5000;

bool usesDocumentCentre()
{
    return dozovov::isSupported(dozovov::FeatureV7Cloud);
}

bool failLoading(const QString &reason)
{
    ZxLoggerLite::writeInfo("ZDrovRecentFileProxy", reason);
    return false;
}

/// Without the module, the document centre's cache may still know the local files.
class NoService : public ZRecentFileService
{
public:
    bool isRecordLoaded(RecordType) override { return !cache()->recentRecords().isEmpty(); }

    QStringList getRecentLocalFiles(const QString &) override
    {
        QStringList paths;
        for (const RecordInfo &record : cache()->localRecords())
            paths << record.filePath;
        return paths;
    }

protected:
    static ZDrovCloudFileProxy *cache() { return ZDrovCloudFileProxy::instance(); }
};

class DocumentCentreService : public NoService
{
public:
    void loadRecentRecords(RecordType) override { cache()->getRecentRecordList(); }
    RecordInfoList recentRecords(RecordType, int, bool) override { return cache()->recentRecords(); }
    void addRecentRecord(const QVariantMap &record) override { cache()->addRecentRecord(record); }
    void removeRecentRecord(const QString &key, bool, bool) override { cache()->removeRecentRecord(key); }
};

} // namespace

ZDrovRecentFileProxy::ZDrovRecentFileProxy(QObject *parent)
    : ZRecentFileProxy(parent)
    , m_waitingLocalFiles(std::make_unique<WaitingRecentFiles>())
{
    // Those that a killed shell left, written as this shell's own would be.
    if (!m_waitingLocalFiles->isEmpty())
        awaitWaitingLocalFiles();
    if (!zrt::zcmc::value("DomainCfgs", "CfgV7Url").isEmpty()
        && (zrt::zcmc::value("MutiNetSwitch", "SwitchType") != "passive" || usesDocumentCentre())) {
        ZDrovCloudFileProxy *cache = ZDrovCloudFileProxy::instance();
        // The lists shown catch up when the document centre's records arrive or change.
        connect(cache, &ZDrovCloudFileProxy::recordsChanged, this, &ZDrovRecentFileProxy::sigRecentFileListChanged);
        cache->init();
        return;
    }
    const auto module = service();
    module->initialize(false);
    module->setAnnouncing(true);
    if (const ZRecentFileProxy *source = module->signalSource())
        relaySignalsOf(source);
}

ZDrovRecentFileProxy::~ZDrovRecentFileProxy()
{
    backEnd()->shutDown();
}

bool ZDrovRecentFileProxy::_tryLoadService()
{
    if (m_loaded)
        return true;
    if (!QFileInfo::exists(os::libraryPath(Module)))
        return failLoading(QString("can't found [%1]").arg(Module));
    if (!ZLibraries::getInstance()->load(Module))
        return false;
    const auto start = ZLibraries::getInstance()->resolve<void()>(Module, EntryPoint);
    if (!start)
        return failLoading(QString("can't get [%1] [%2] func").arg(Module, EntryPoint));
    start();

    m_service = zrt::service::getServiceLayer()->get<ZRecentFileService>(ZRecentFileService::ServiceName);
    m_loaded = !m_service.expired();
    return m_loaded || failLoading(QString("can't get [%1] [%2] service").arg(Module, ZRecentFileService::ServiceName));
}

std::shared_ptr<ZRecentFileService> ZDrovRecentFileProxy::service()
{
    const auto module = _tryLoadService() ? m_service.lock() : nullptr;
    return module ? module : std::make_shared<NoService>();
}

std::shared_ptr<ZRecentFileService> ZDrovRecentFileProxy::backEnd()
{
    return usesDocumentCentre() ? std::make_shared<DocumentCentreService>() : service();
}

bool ZDrovRecentFileProxy::isModuleActive()
{
    return backEnd()->isModuleActive();
}

void ZDrovRecentFileProxy::activateModule()
{
    backEnd()->activateModule();
}

void ZDrovRecentFileProxy::loadRecentRecords(RecordType type)
{
    backEnd()->loadRecentRecords(type);
}

void ZDrovRecentFileProxy::loadRecentRecordsWithArgs(RecordType type, const QVariantMap &arguments)
{
    service()->loadRecentRecordsWithArgs(type, arguments);
}

bool ZDrovRecentFileProxy::isRecordLoaded(RecordType type)
{
    return backEnd()->isRecordLoaded(type);
}

RecordInfoList ZDrovRecentFileProxy::recentRecords(RecordType type, int limit, bool existingOnly)
{
    return backEnd()->recentRecords(type, limit, existingOnly);
}

QStringList ZDrovRecentFileProxy::getRecentLocalFiles()
{
    return backEnd()->getRecentLocalFiles(QCoreApplication::applicationName());
}

bool ZDrovRecentFileProxy::containsRecord(const QString &key)
{
    return backEnd()->containsRecord(key);
}

void ZDrovRecentFileProxy::addRecentRecord(const QVariantMap &record)
{
    backEnd()->addRecentRecord(record);
}

bool ZDrovRecentFileProxy::updateRecentRecord(const QVariantMap &record)
{
    return backEnd()->updateRecentRecord(record);
}

void ZDrovRecentFileProxy::recordOpenedLocalFile(const QString &appName, const QString &path)
{
    // Files opened before this one stay below it, as they would have been recorded at once; this one, which may be
    // among them, is written once, here.
    const bool waited = m_waitingLocalFiles->remove({appName, path});
    const bool earlier = writeWaitingLocalFiles();
    // One that the list cannot take now waits on, after those before it that wait on too: one that did not wait is
    // noted as the others are, so that it is tried again with the next file recorded, as the shell quits and by the
    // next start.
    if (!writeLocalFileRecord(appName, path)) {
        if (waited) {
            m_waitingLocalFiles->keep(m_waitingLocalFiles->take() << WaitingRecentFiles::File{appName, path});
        } else {
            m_waitingLocalFiles->append(appName, {path});
            awaitWaitingLocalFiles();
        }
    }
    // Their note goes once the list holds them all, this one too.
    m_noteToBeWritten = m_noteToBeWritten || waited || earlier;
    noteWrittenOnceStored();
}

void ZDrovRecentFileProxy::recordAtQuit()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (m_recordsAtQuit || !app)
        return;
    m_recordsAtQuit = true;
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
        recordWaitingLocalFiles();
        noteWrittenOnceStored(StoredAtQuitMs);
    });
}

void ZDrovRecentFileProxy::noteWrittenOnceStored(int waitMs)
{
    if (m_handedOver.isEmpty() && !m_noteToBeWritten)
        return;
    if (!os::handover::await(waitMs)) {
        if (!m_storedTimer) {
            m_storedTimer = new QTimer(this);
            m_storedTimer->setSingleShot(true);
            m_storedTimer->setInterval(StoredLookMs);
            connect(m_storedTimer, &QTimer::timeout, this, [this] { noteWrittenOnceStored(); });
            recordAtQuit();
        }
        if (!m_storedTimer->isActive())
            m_storedTimer->start();
        return;
    }
    if (m_storedTimer)
        m_storedTimer->stop();
    // One that the list did not take after all, as behind a lock that cannot be had, waits on and is noted.
    QList<WaitingRecentFiles::File> unkept;
    for (const auto &[file, key] : std::exchange(m_handedOver, {})) {
        if (!containsRecord(key))
            unkept << file;
    }
    if (!unkept.isEmpty()) {
        m_waitingLocalFiles->keep(unkept);
        m_noteToBeWritten = true;
        if (waitMs == 0)
            awaitWaitingLocalFiles();
    }
    if (std::exchange(m_noteToBeWritten, false))
        m_waitingLocalFiles->written();
}

bool ZDrovRecentFileProxy::writeLocalFileRecord(const QString &appName, const QString &path)
{
    QVariantMap record = {
        {"recordType", LocalFileRecordType},          {"appName", appName}, {"filePath", path},
        {"accessTime", QDateTime::currentDateTime()}, {"initiative", true},
    };
    // A cloud document's copy lies in the cache, in folders named by ids: its record carries the file's own name and
    // id, which its tab knows, so that the lists name it and open the cloud file again.
    const ZDrovArdoSubPage *document =
        dozovov::checkIsCloudFile(path) ? ZDrovArdoPage::findShowingSubPage(path) : nullptr;
    const QMap<QString, QString> cloud = document ? document->getClouldFileInfo() : QMap<QString, QString>();
    if (!cloud.value("fileId").isEmpty()) {
        const QString name = cloud.value("fileName");
        record.insert("fileId", cloud.value("fileId"));
        record.insert("aliasName", name.isEmpty() ? QFileInfo(path).fileName() : name);
    }
    // An older version is its file as it was, and its copy lies apart from the file's: the file's own entry, which
    // opens the file, comes to the top, and the version adds none of its own. A file without an entry gets one under
    // the place of its own copy, which the file takes up when it is opened.
    if (document && !cloud.value("fileId").isEmpty()
        && (document->isHistoryVersion() || document->isHistoryVersionFile())) {
        QString own = fileCopyOfVersion(path);
        for (const RecordInfo &entry : recentRecords(RecordType::LocalFile, std::numeric_limits<int>::max(), false)) {
            if (entry.fileId == cloud.value("fileId")) {
                own = entry.filePath;
                break;
            }
        }
        record.insert("filePath", own);
    }
    const QString key = record.value("filePath").toString();
    if (!updateRecentRecord(record)) {
        // Not there, or not written: an add that was not written leaves the file off the list.
        addRecentRecord(record);
        if (!containsRecord(key))
            return false;
    }
    m_handedOver.append({{appName, path}, key});
    return true;
}

void ZDrovRecentFileProxy::recordOpenedLocalFilesLater(const QString &appName, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_waitingLocalFiles->append(appName, paths);
    awaitWaitingLocalFiles();
}

void ZDrovRecentFileProxy::awaitWaitingLocalFiles()
{
    if (!m_waitingLocalFilesTimer) {
        m_waitingLocalFilesTimer = new QTimer(this);
        m_waitingLocalFilesTimer->setSingleShot(true);
        m_waitingLocalFilesTimer->setInterval(WaitingLocalFilesDelayMs);
        connect(m_waitingLocalFilesTimer, &QTimer::timeout, this, &ZDrovRecentFileProxy::recordWaitingLocalFiles);
        recordAtQuit();
    }
    if (!m_waitingLocalFilesTimer->isActive())
        m_waitingLocalFilesTimer->start();
}

void ZDrovRecentFileProxy::recordWaitingLocalFiles()
{
    if (writeWaitingLocalFiles()) {
        m_noteToBeWritten = true;
        noteWrittenOnceStored();
    }
}

bool ZDrovRecentFileProxy::writeWaitingLocalFiles()
{
    if (m_waitingLocalFilesTimer)
        m_waitingLocalFilesTimer->stop();
    const QList<WaitingRecentFiles::File> waiting = m_waitingLocalFiles->take();
    QList<WaitingRecentFiles::File> unwritten;
    for (const WaitingRecentFiles::File &file : waiting) {
        if (!writeLocalFileRecord(file.first, file.second))
            unwritten << file;
    }
    // Tried again with the next file that is recorded, as the shell quits, or by the next start.
    m_waitingLocalFiles->keep(unwritten);
    return !waiting.isEmpty();
}

void ZDrovRecentFileProxy::removeRecentRecord(const QString &key)
{
    backEnd()->removeRecentRecord(key, true, false);
}

void ZDrovRecentFileProxy::setRecentRecordPos(const QString &key, int position)
{
    service()->setRecentRecordPos(key, position);
}

void ZDrovRecentFileProxy::checkLocalRecordExist(RecordType type)
{
    backEnd()->checkLocalRecordExist(type);
}

void ZDrovRecentFileProxy::clearInvalidRecords(RecordType type)
{
    backEnd()->clearInvalidRecords(type);
}

void ZDrovRecentFileProxy::setRecordFixed(const QString &key, bool fixed)
{
    backEnd()->setRecordFixed(key, fixed, true);
}

bool ZDrovRecentFileProxy::recordFixedStatus(const QString &key)
{
    return backEnd()->recordFixedStatus(key);
}

QString ZDrovRecentFileProxy::getRecordParamKey(RecordParamKey key)
{
    return service()->getRecordParamKey(key);
}

void ZDrovRecentFileProxy::updateRecentRoamingFiles(bool force, const QString &request, bool silent)
{
    backEnd()->updateRecentRoamingFiles(request, force, silent);
}

void ZDrovRecentFileProxy::fetchMoreRecentRoamingFiles(const QString &request, int count, bool silent)
{
    backEnd()->fetchMoreRecentRoamingFiles(request, count, silent);
}

RecordInfoList ZDrovRecentFileProxy::recentRoamingCloudRecords(int limit)
{
    return backEnd()->recentRoamingCloudRecords(limit);
}

bool ZDrovRecentFileProxy::isRoamingDocument(const QString &path)
{
    return backEnd()->isRoamingDocument(path);
}

void ZDrovRecentFileProxy::loadCloudFavoriteItems()
{
    backEnd()->loadCloudFavoriteItems();
}

void ZDrovRecentFileProxy::setFavoriteItem(const QString &id, const QString &fileId, const QString &groupId,
                                           const QString &name, const QString &kind)
{
    backEnd()->setFavoriteItem(id, fileId, groupId, name, kind);
}

void ZDrovRecentFileProxy::cancelFavoriteItem(const QString &id, const QString &fileId, const QString &groupId)
{
    backEnd()->cancelFavoriteItem(id, fileId, groupId);
}

void ZDrovRecentFileProxy::dragDropFavoriteItem(const QString &id, const QString &afterId, const QString &beforeId)
{
    backEnd()->dragDropFavoriteItem(id, afterId, beforeId);
}

bool ZDrovRecentFileProxy::removeFavoriteRecord(const QString &key)
{
    return backEnd()->removeFavoriteRecord(key);
}

void ZDrovRecentFileProxy::setRecordStarTag(const QString &key, bool starred)
{
    backEnd()->setRecordStarTag(key, starred);
}

bool ZDrovRecentFileProxy::recordStarTagStatus(const QString &key)
{
    return backEnd()->recordStarTagStatus(key);
}

void ZDrovRecentFileProxy::setItemFavoriteStatus(const QString &key, const QString &id, const QString &fileId,
                                                 const QString &groupId, bool folder)
{
    backEnd()->setItemFavoriteStatus(key, id, fileId, groupId, folder, true);
}

QString ZDrovRecentFileProxy::itemFavoriteIdStatus(const QString &key)
{
    return backEnd()->itemFavoriteIdStatus(key);
}

QString ZDrovRecentFileProxy::itemFavoriteFileIdStatus(const QString &key)
{
    return backEnd()->itemFavoriteFileIdStatus(key);
}

QString ZDrovRecentFileProxy::itemFavoriteGroupIdStatus(const QString &key)
{
    return backEnd()->itemFavoriteGroupIdStatus(key);
}

bool ZDrovRecentFileProxy::itemFavoriteFolderStatus(const QString &key)
{
    return backEnd()->itemFavoriteFolderStatus(key);
}
