#include "updaterun.h"

#include "fetch.h"
#include "packageinstaller.h"
#include "statusstore.h"
#include "update/helper/installermutexes.h"
#include "updaterlog.h"

#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/x11/windowmessages.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/installlayout.h"
#include "zrt/signature.h"
#include "zrt/zprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>

namespace updater {
namespace {

// Held for the whole of a run; the shells test it to learn that an updater works.
constexpr char SessionMutex[] = "Global\\_UPD_Session_MutexName_";
constexpr int ManualWaitMs = 10 * 60 * 1000;
constexpr qint64 MaxPackageSize = qint64(1) << 30;
constexpr qint64 MaxFeedSize = 1 << 20;
constexpr quint64 SpareSpace = quint64(64) << 20;
constexpr int FullPercent = 100;

constexpr char DownloadProgressMessage[] = "Msg_Ardo_ZUpdate_MainWnd_ReciveDownloadProgress";
constexpr char InstallProgressMessage[] = "Msg_Ardo_ZPacket_MainWnd_ReciveInstallProgress";

// The progress that the shells' listening windows receive: a download's percent in the first parameter, an
// install's in the second.
void broadcastDownloadPercent(int percent)
{
    if (const quint32 message = os::registerWindowMessage(DownloadProgressMessage))
        os::broadcastWindowMessage(message, quint32(percent), 0);
}

void broadcastInstallPercent(int percent)
{
    if (const quint32 message = os::registerWindowMessage(InstallProgressMessage))
        os::broadcastWindowMessage(message, 0, percent);
}

QString downloadDir()
{
    return zrt::dirs::officeHome() + "/update/down";
}

UpdateRun::Kind kindOf(const CommandLine &commandLine)
{
    if (commandLine.value("install").compare("zal", Qt::CaseInsensitive) == 0)
        return UpdateRun::Kind::InstallDownloaded;
    if (commandLine.value("from").compare("manual", Qt::CaseInsensitive) == 0)
        return UpdateRun::Kind::Manual;
    return UpdateRun::Kind::Check;
}

const char *installFailure(PackageInstaller::Result result)
{
    switch (result) {
    case PackageInstaller::Result::NotSigned:
        return "the package's signature does not verify";
    case PackageInstaller::Result::Damaged:
        return "the package is damaged";
    case PackageInstaller::Result::BadEntry:
        return "the package holds an entry that may not be unpacked";
    case PackageInstaller::Result::WrongVersion:
        return "the package holds another version than the feed names";
    case PackageInstaller::Result::NoSpace:
        return "not enough space";
    case PackageInstaller::Result::WriteFailed:
        return "the files could not be written";
    case PackageInstaller::Result::Ok:
        break;
    }
    return "";
}

} // namespace

UpdateRun::UpdateRun(const CommandLine &commandLine)
    : m_kind(kindOf(commandLine))
    , m_from(commandLine.value("from"))
{
}

QString UpdateRun::packagePath(const QString &version) const
{
    return downloadDir() + "/ardo-" + version + ".zpkg";
}

int UpdateRun::exec()
{
    log::info(QStringLiteral("Update Start. from=%1 version=%2 arguments=%3")
                  .arg(m_from, zrt::info::version(), QCoreApplication::arguments().mid(1).join(' ')));
    os::NamedMutex session(SessionMutex);
    const bool locked = m_kind == Kind::Check ? session.tryLock() : session.tryLock(ManualWaitMs);
    if (!locked) {
        // The run that holds it owns the record: this one leaves it alone.
        log::info("another run of the updater is under way");
        log::info("Update Exit.");
        return m_kind == Kind::Check ? 0 : 1;
    }
    if (m_kind != Kind::InstallDownloaded && store::feed().isEmpty()) {
        log::info("no update feed is set");
        log::info("Update Exit.");
        return 0;
    }
    store::setRunningPid(QCoreApplication::applicationPid());
    const Outcome outcome = run();
    store::setRunningPid(0);
    log::info("Update Exit.");
    return outcome == Outcome::Done ? 0 : 1;
}

UpdateRun::Outcome UpdateRun::run()
{
    if (m_kind == Kind::InstallDownloaded) {
        const QString version = store::newVersion();
        if (!zrt::install::isVersionText(version) || zrt::install::compareVersions(version, zrt::info::version()) <= 0)
            return fail(store::Detail::InstallFail, "no newer version was downloaded");
        if (install(version, packagePath(version)) == Outcome::Failed)
            return Outcome::Failed;
        store::setHaveNewPatch(false);
        return startLauncher() ? Outcome::Done : fail(store::Detail::InstallFail, "the new launcher did not start");
    }

    Feed feed;
    if (readFeed(feed) == Outcome::Failed)
        return Outcome::Failed;
    if (zrt::install::compareVersions(feed.version, zrt::info::version()) <= 0) {
        log::info(QStringLiteral("no newer version: the feed names %1").arg(feed.version));
        return m_kind == Kind::Manual ? fail(store::Detail::DownloadFail, "the feed offers no newer version")
                                      : Outcome::Done;
    }
    store::setNewVersion(feed.version);
    if (!feed.notice.isEmpty())
        store::setPopContent(feed.notice);
    log::info(QStringLiteral("a newer version is on offer: %1").arg(feed.version));

    if (m_kind == Kind::Check && !store::isAutoUpdateMode())
        return Outcome::Done;
    if (downloadPackage(feed) == Outcome::Failed)
        return Outcome::Failed;
    if (m_kind == Kind::Check) {
        // The download is done and nothing runs: a shell that starts now asks whether to install it.
        store::clearStatus();
        store::setHaveNewPatch(true);
        return Outcome::Done;
    }
    return install(feed.version, packagePath(feed.version));
}

UpdateRun::Outcome UpdateRun::readFeed(Feed &feed)
{
    const QString source = store::feed();
    QByteArray bytes;
    if (isWebAddress(source)) {
        if (!os::makePrivateDir(downloadDir()))
            return fail(store::Detail::DownloadFail, "cannot make " + downloadDir(), Report::UnlessCheck);
        const QString copy = downloadDir() + "/feed.json";
        const FetchResult fetched = fetch(source, copy, MaxFeedSize);
        if (!fetched.ok)
            return fail(store::Detail::NetError, "the feed cannot be reached: " + fetched.message, Report::UnlessCheck);
        QFile file(copy);
        bytes = file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
        file.remove();
    } else {
        QFile file(source);
        if (!file.open(QFile::ReadOnly))
            return fail(store::Detail::NetError, "the feed cannot be read: " + source, Report::UnlessCheck);
        bytes = file.read(MaxFeedSize + 1);
    }

    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    feed.version = object.value("version").toString();
    const QString package = object.value("package").toString();
    const double size = object.value("size").toDouble(-1);
    if (error.error != QJsonParseError::NoError || bytes.size() > MaxFeedSize
        || !zrt::install::isVersionText(feed.version) || package.isEmpty() || size <= 0 || size > MaxPackageSize)
        return fail(store::Detail::DownloadFail, "the feed is not valid", Report::UnlessCheck);
    feed.package = resolveAgainst(source, package);
    feed.size = qint64(size);
    const QJsonObject notice = object.value("notice").toObject();
    if (!notice.isEmpty()) {
        QJsonObject texts;
        for (const char *key : {"title", "content", "buttonContent"}) {
            if (notice.contains(key))
                texts.insert(key, notice.value(key).toString());
        }
        feed.notice = QJsonDocument(texts).toJson(QJsonDocument::Compact);
    }
    return Outcome::Done;
}

UpdateRun::Outcome UpdateRun::downloadPackage(const Feed &feed)
{
    store::setStatus(store::Status::StartDownload);
    if (!os::makePrivateDir(downloadDir()))
        return fail(store::Detail::DownloadFail, "cannot make " + downloadDir());
    const QString path = packagePath(feed.version);
    QFile::remove(path + ".part");
    log::info(QStringLiteral("downloading %1").arg(feed.package));
    const FetchResult fetched = fetch(feed.package, path, feed.size, broadcastDownloadPercent);
    if (!fetched.ok) {
        return fail(fetched.received ? store::Detail::DownloadFail : store::Detail::NetError,
                    "the package did not download: " + fetched.message);
    }
    if (!zrt::zsafe::hasValidSignature(path)) {
        QFile::remove(path);
        return fail(store::Detail::DownloadFail, "the package's signature does not verify");
    }
    log::info(QStringLiteral("downloaded %1").arg(path));
    return Outcome::Done;
}

UpdateRun::Outcome UpdateRun::install(const QString &version, const QString &package)
{
    const zrt::install::Layout &layout = zrt::install::layout();
    if (!layout.isUpdatable())
        return fail(store::Detail::EnvLimit, "this installation is not updatable: " + os::installDir());
    PackageInstaller installer(layout, package, version);
    const PackageInstaller::Result opened = installer.open();
    // A refused package goes, so that nothing installs it later.
    const auto refuse = [&](PackageInstaller::Result result) {
        QFile::remove(package);
        return fail(store::Detail::InstallFail, installFailure(result));
    };
    if (opened == PackageInstaller::Result::NotSigned || opened == PackageInstaller::Result::Damaged)
        return refuse(opened);
    const QStorageInfo disk(layout.versionsDir());
    if (quint64(disk.bytesAvailable()) < installer.unpackedSize() + SpareSpace)
        return fail(
            store::Detail::NotEnoughSpace,
            QStringLiteral("%1 bytes free, %2 needed").arg(disk.bytesAvailable()).arg(installer.unpackedSize()));

    store::setStatus(store::Status::StartInstall);
    // The shells do not start while an update installs.
    os::NamedMutex updateMutex(InstallerMutex::Updater);
    if (!updateMutex.lock())
        return fail(store::Detail::InstallFail, "the update mutex cannot be taken");
    if (opened != PackageInstaller::Result::Ok)
        return refuse(opened);
    log::info(QStringLiteral("installing %1 into %2").arg(version, installer.targetDir()));
    if (!installer.removeUnusedTarget())
        return fail(store::Detail::InstallFail, installer.targetDir() + " exists already and is in use");
    const PackageInstaller::Result unpacked = installer.unpack(broadcastInstallPercent);
    if (unpacked == PackageInstaller::Result::BadEntry || unpacked == PackageInstaller::Result::Damaged)
        return refuse(unpacked);
    if (unpacked != PackageInstaller::Result::Ok)
        return fail(store::Detail::InstallFail, installFailure(unpacked));
    if (!installer.relinkCurrent()) {
        installer.removeUnusedTarget();
        return fail(store::Detail::InstallFail, "current could not be pointed at " + installer.targetDir());
    }
    broadcastInstallPercent(FullPercent);
    store::setNeedClearOldVersions();
    updateMutex.unlock();
    store::setStatus(store::Status::FinishedInstall);
    QFile::remove(package);
    log::info(QStringLiteral("installed %1").arg(version));
    return Outcome::Done;
}

UpdateRun::Outcome UpdateRun::fail(const QString &detail, const QString &why, Report report)
{
    log::error(QStringLiteral("%1: %2").arg(detail, why));
    if (report == Report::Always || m_kind != Kind::Check)
        store::setError(detail);
    return Outcome::Failed;
}

bool UpdateRun::startLauncher()
{
    const QString launcher = zrt::dirs::launchExePath();
    log::info("starting " + launcher);
    return zrt::zsafe::ZProcess::StartDetach(launcher, {});
}

} // namespace updater
