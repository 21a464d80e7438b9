#include "zdrovcachemanager.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/busypointer.h"
#include "os/paths.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

namespace {

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = KiB * 1024;
constexpr qint64 GiB = MiB * 1024;
// A wait shorter than this is not felt.
constexpr int BusyAfterMs = 100;

struct SizeUnit
{
    qint64 upTo;
    qint64 unit;
    const char *name;
};

// Each size up to and including upTo is told in the unit; below one KiB nothing is told.
constexpr SizeUnit SizeUnits[] = {{MiB, KiB, "KB"}, {GiB, MiB, "MB"}};

const QString &tileRoot()
{
    static const QString Root = QDir::toNativeSeparators(
        zrt::dirs::tolvaneHome() + "/PDF/Cache/"
        + (zrt::zcmc::support(QStringLiteral("PDFCustomProductName")) ? "tile_cache" : "tile_cache_trial"));
    return Root;
}

void post(const QString &event, const ZDcFields &fields)
{
    if (ZDcInfoC *statistics = ZDcInfoC::instance())
        statistics->postGeneralEvent(event, fields);
}

} // namespace

ZDrovCacheManager::ZDrovCacheManager()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    connect(cloud, &ZCloudSvrProxy::sigGetSanboxCloudCacheSize, this, &ZDrovCacheManager::sigGetCloudCacheSizeResult);
    connect(cloud, &ZCloudSvrProxy::sigClearSanboxCloudCache, this, &ZDrovCacheManager::sigClearCloudCacheResult);
}

ZDrovCacheManager *ZDrovCacheManager::instance()
{
    static ZDrovCacheManager Manager;
    return &Manager;
}

QString ZDrovCacheManager::formatCacheSize(qint64 bytes)
{
    if (bytes < KiB)
        return QStringLiteral("0 KB");
    for (const SizeUnit &unit : SizeUnits) {
        if (bytes <= unit.upTo)
            return QStringLiteral("%1 %2").arg(double(bytes) / double(unit.unit), 0, 'f', 1).arg(unit.name);
    }
    return QStringLiteral("%1 GB").arg(double(bytes) / double(GiB), 0, 'f', 1);
}

QStringList ZDrovCacheManager::otherProcessTileDirs()
{
    const QString &root = tileRoot();
    // The tiles are the suite's own: where a link in the place of their folder or of a process's leads, nothing is
    // counted or removed.
    if (root.isEmpty() || !os::isPrivateDir(root))
        return {};
    const quint64 self = quint64(QCoreApplication::applicationPid());
    QStringList folders;
    const QDir::Filters filter =
        QDir::Dirs | QDir::Readable | QDir::Writable | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QFileInfo &folder : QDir(root).entryInfoList(filter, QDir::Name)) {
        bool number = false;
        if (folder.fileName().toULongLong(&number) == self && number)
            continue;
        folders << folder.absoluteFilePath();
    }
    return folders;
}

qint64 ZDrovCacheManager::folderSize(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;
    qint64 bytes = 0;
    QDirIterator files(path, QDir::Files | QDir::Readable | QDir::Writable | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

qint64 ZDrovCacheManager::tileCacheSize() const
{
    // The walk of every file below the folders holds the options centre for as long as the disk takes.
    const os::HeldBusyPointer busy(BusyAfterMs);
    qint64 bytes = 0;
    for (const QString &folder : otherProcessTileDirs())
        bytes += folderSize(folder);
    return bytes;
}

void ZDrovCacheManager::clearTileCache()
{
    const os::HeldBusyPointer busy(BusyAfterMs);
    for (const QString &folder : otherProcessTileDirs()) {
        os::removeOwnFolder(folder);
    }
}

QString ZDrovCacheManager::requestSandboxCloudCacheSize()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    return cloud ? cloud->getSanboxCloudCacheSize(drovApp->getCloudFileidSubPageList()) : QString();
}

QString ZDrovCacheManager::requestClearSandboxCloudCache()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    return cloud ? cloud->clearSanboxCloudCache(drovApp->getCloudFileidSubPageList()) : QString();
}

void ZDrovCacheManager::reportCacheToBeCleaned()
{
    const QString data = zrt::dirs::officeData();
    const qint64 store = folderSize(data + "/plexaresourceshop") + folderSize(data + "/plexapage");
    const qint64 templates = folderSize(zrt::dirs::downloadTemplates());
    post(QStringLiteral("cacheclean_tobecleaned"), {{QStringLiteral("plexacatch"), formatCacheSize(store)},
                                                    {QStringLiteral("templetcatch"), formatCacheSize(templates)},
                                                    {QStringLiteral("internetcatch"), QStringLiteral("0 KB")}});
}
