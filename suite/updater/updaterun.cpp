#include "updaterun.h"

#include "fetch.h"
#include "packageinstaller.h"
#include "statusstore.h"
#include "update/helper/installermutexes.h"
#include "updaterlog.h"

#include "os/logfile.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "os/x11/windowmessages.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/installlayout.h"
#include "zrt/signature.h"
#include "zrt/zprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace updater {
namespace {

// Held for the whole of a run; the shells test it to learn that an updater works.
constexpr char SessionMutex[] = "Global\\_UPD_Session_MutexName_";
// Held by a run that updates, from its start, while it waits for the session too: a second request to update finds
// it and leaves the record to the run that holds it, whose end the shells then see.
constexpr char UpdateRequestMutex[] = "Global\\_UPD_UpdateRequest_MutexName_";
constexpr int ManualWaitMs = 10 * 60 * 1000;
constexpr qint64 MaxPackageSize = qint64(1) << 30;
constexpr qint64 MaxFeedSize = 1 << 20;
constexpr quint64 SpareSpace = quint64(64) << 20;
constexpr int FullPercent = 100;
// A manual run without a feed checked nothing: a script must take that neither for an installation that is up to date
// or updated (0) nor for a failure that a retry could mend (1).
constexpr int NothingToUpdateFromExit = 2;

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

constexpr char SignatureMagic[] = "ARDOSIG1";
constexpr qint64 Mebibyte = 1 << 20;

// The version that starts: in an updatable installation the one that `current` names, which an update may have moved
// past the version that runs this program.
QString startingVersion()
{
    const zrt::install::Layout &layout = zrt::install::layout();
    if (layout.isUpdatable()) {
        QFile file;
        const QString text =
            os::openUserFile(file, layout.currentInstallDir() + "/version") == os::UserFileState::Opened
                ? QString::fromLatin1(file.read(64)).trimmed()
                : QString();
        if (zrt::install::isVersionText(text))
            return text;
    }
    return zrt::info::version();
}

// Whether the version is one that `current` names already, or older than it.
bool isInstalledAlready(const QString &version)
{
    const bool installed = zrt::install::compareVersions(version, startingVersion()) <= 0;
    if (installed)
        log::info(QStringLiteral("%1 is installed already: %2 starts %3")
                      .arg(version, zrt::install::layout().currentLink(), startingVersion()));
    return installed;
}

// What the user of an installation that this program cannot update reads; whether a package came before the layout
// refused it, which was then removed. The layout that takes updates is the packager's business, not the user's.
QString notUpdatableReason(bool packageRemoved)
{
    return QStringLiteral("This installation is updated by whoever installed it, not by the suite's updater, so %1. "
                          "Ask them for the new version. The suite runs from %2.")
        .arg(packageRemoved ? QStringLiteral("the package that was downloaded for it was removed and nothing was "
                                             "installed")
                            : QStringLiteral("the new version was not downloaded"),
             os::installDir());
}

// Says on the standard error why a run ended as it did, for a user who started it from a terminal.
void tellTerminal(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Says on the standard output what a run did, for a user who started it from a terminal.
void tellOutcome(const QString &text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Why a package was refused, and the detail that the shells choose their text by.
struct Refusal
{
    const char *detail;
    QString reason;
};

// Why a package's signature was refused, and what the user can do. A package that this installation does not trust
// stays untrusted however often it is fetched; one whose signature does not verify may have been damaged on its way,
// and `damaged` is the detail for that.
Refusal signatureFailure(const QString &path, const char *damaged)
{
    QFile file;
    QByteArray magic;
    if (os::openUserFile(file, path) == os::UserFileState::Opened && file.size() >= qint64(sizeof(SignatureMagic) - 1)
        && file.seek(file.size() - qint64(sizeof(SignatureMagic) - 1)))
        magic = file.readAll();
    if (magic != SignatureMagic)
        return {store::Detail::Untrusted,
                "The package is not signed, so it is not trusted and was not installed. A retry cannot help: ask the "
                "maker for a signed package, or install the new version by hand."};
    if (!zrt::zsafe::namesTrustedKey(path))
        return {store::Detail::Untrusted,
                "The package is signed by a key that this installation does not trust, so it was not installed. A "
                "retry cannot help: ask the maker for a package signed with the maker's key, or install the new "
                "version by hand."};
    return {damaged,
            "The package's signature does not verify: it was changed or damaged on its way. Retry the update."};
}

// What the user can do about a write that failed with the system's error.
QString writeAdvice(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "Free up space there and retry.";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Update as a user who may write there, or install the new version by hand.";
    case EBUSY:
        return "Another run of the updater installs this version now: retry once it has ended.";
    default:
        return "Retry the update.";
    }
}

QString mebibytes(quint64 bytes)
{
    return QString::number(double(bytes) / Mebibyte, 'f', 1) + " MiB";
}

// Why the installer refused the package or failed, in words that say what the user can do.
QString installFailure(const PackageInstaller &installer, PackageInstaller::Result result)
{
    switch (result) {
    case PackageInstaller::Result::NotSigned:
        return signatureFailure(installer.packagePath(), store::Detail::InstallFail).reason;
    case PackageInstaller::Result::Damaged:
        return "The package is damaged. Retry the update.";
    case PackageInstaller::Result::BadEntry:
        return "The package holds an entry that may not be unpacked, so it was not installed. Ask the maker for a "
               "sound package.";
    case PackageInstaller::Result::WrongVersion:
        return QStringLiteral("The package holds version %1 (in %2), but the feed names %3. Ask the maker for a feed "
                              "and a package of one version.")
            .arg(installer.packagedVersion(), installer.versionEntryName(), installer.version());
    case PackageInstaller::Result::NoVersionFile:
        return QStringLiteral("The package holds no %1, so it is not a whole installation of the suite and was not "
                              "installed. Ask the maker for a package made from an installed prefix.")
            .arg(installer.versionEntryName());
    case PackageInstaller::Result::Oversized:
        return QStringLiteral("The package is damaged: its entries declare more than %1 unpacked, more than any "
                              "version of the suite takes, so it was not installed. A retry fetches the same package: "
                              "ask the maker for a sound one.")
            .arg(QString::number(PackageInstaller::MaxUnpackedSize >> 30) + " GiB");
    case PackageInstaller::Result::WriteFailed: {
        const PackageInstaller::WriteProblem &problem = installer.writeProblem();
        return QStringLiteral("The new version could not be written into %1: %2 (%3). %4")
            .arg(zrt::install::layout().versionsDir(), QString::fromLocal8Bit(std::strerror(problem.error)),
                 problem.path, writeAdvice(problem.error));
    }
    case PackageInstaller::Result::Ok:
        break;
    }
    return {};
}

// The detail of an install that the installer refused or that failed. What the package holds stays as it is however
// often it is fetched; a damaged copy or a failed write may go right the next time.
const char *refusalDetail(PackageInstaller::Result result)
{
    switch (result) {
    case PackageInstaller::Result::BadEntry:
    case PackageInstaller::Result::WrongVersion:
    case PackageInstaller::Result::NoVersionFile:
    case PackageInstaller::Result::Oversized:
        return store::Detail::BadPackage;
    case PackageInstaller::Result::Ok:
    case PackageInstaller::Result::NotSigned:
    case PackageInstaller::Result::Damaged:
    case PackageInstaller::Result::WriteFailed:
        break;
    }
    return store::Detail::InstallFail;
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
    os::NamedMutex request(UpdateRequestMutex);
    if (m_kind != Kind::Check && !request.tryLock()) {
        log::info("an update is under way already: it answers this request");
        log::info("Update Exit.");
        // Nothing failed, but a user at a terminal would otherwise take the silent end for the update's.
        std::printf("An update is under way already, and it answers this request: its end is the update's.\n");
        return 0;
    }
    os::NamedMutex session(SessionMutex);
    const bool locked = m_kind == Kind::Check ? session.tryLock() : session.tryLock(ManualWaitMs);
    if (!locked) {
        // The run that holds it owns the record: this one leaves it alone.
        log::info("another run of the updater is under way");
        log::info("Update Exit.");
        if (m_kind == Kind::Check)
            return 0;
        tellTerminal("Another run of the updater is under way and did not end within ten minutes. Retry once it has "
                     "ended.");
        return 1;
    }
    if (m_kind != Kind::InstallDownloaded && store::feed().isEmpty()) {
        log::info("no update feed is set");
        // An offer stands only while the feed that made it does.
        if (zrt::install::isVersionText(store::newVersion()))
            withdrawOffer(store::newVersion());
        if (m_kind == Kind::Check) {
            log::info("Update Exit.");
            return 0;
        }
        const QString why = QStringLiteral("This installation names no place that updates come from, so nothing was "
                                           "checked or installed: whoever installed it keeps it up to date. (The "
                                           "setting updateinfo/UpdateFeed names that place.)");
        store::setError(store::Detail::NoFeed, why);
        tellOutcome(why);
        log::info("Update Exit.");
        return NothingToUpdateFromExit;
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
            return fail(store::Detail::InstallFail, "No newer version was downloaded. Check for updates again.");
        if (isInstalledAlready(version))
            QFile::remove(packagePath(version));
        else if (install(version, packagePath(version)) == Outcome::Failed)
            return Outcome::Failed;
        store::setHaveNewPatch(false);
        return startLauncher() ? Outcome::Done
                               : fail(store::Detail::InstallFail,
                                      "The new version is installed, but its launcher did not start: start it again.");
    }

    Feed feed;
    if (readFeed(feed) == Outcome::Failed)
        return Outcome::Failed;
    // A feed that has gone back from the version on offer, or names another, takes that offer back.
    if (const QString offered = store::newVersion();
        zrt::install::isVersionText(offered) && zrt::install::compareVersions(offered, feed.version) > 0)
        withdrawOffer(offered);
    if (zrt::install::compareVersions(feed.version, zrt::info::version()) <= 0) {
        log::info(QStringLiteral("no newer version: the feed names %1").arg(feed.version));
        return m_kind == Kind::Manual ? upToDate() : Outcome::Done;
    }
    store::setNewVersion(feed.version, feed.source);
    // Without a notice of the feed's the offer still names its version, and an older feed's notice goes.
    store::setPopContent(
        feed.notice.isEmpty()
            ? QJsonDocument(QJsonObject{{"title", "ARDO Office " + feed.version}}).toJson(QJsonDocument::Compact)
            : feed.notice);
    log::info(QStringLiteral("a newer version is on offer: %1").arg(feed.version));
    if (isInstalledAlready(feed.version)) {
        // An update from another shell installed it while this older version ran: a restart starts it.
        if (m_kind == Kind::Manual) {
            store::setStatus(store::Status::FinishedInstall);
            tellOutcome(QStringLiteral("Version %1 is installed already, and %2 names it: start the suite again to "
                                       "use it.")
                            .arg(feed.version, zrt::install::layout().currentLink()));
        }
        return Outcome::Done;
    }

    if (m_kind == Kind::Check && !store::isAutoUpdateMode())
        return Outcome::Done;
    // An installation that cannot take the package does not fetch it.
    if (!zrt::install::layout().isUpdatable()) {
        if (m_kind == Kind::Check) {
            log::info("this installation is not laid out for updates: the package is not downloaded");
            return Outcome::Done;
        }
        return fail(store::Detail::EnvLimit, notUpdatableReason(false));
    }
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
    feed.source = source;
    QByteArray bytes;
    if (isWebAddress(source)) {
        if (!os::makePrivateDir(downloadDir()))
            return fail(store::Detail::DownloadFail, "The download folder " + downloadDir() + " cannot be made.",
                        Report::UnlessCheck);
        const QString copy = downloadDir() + "/feed.json";
        const FetchResult fetched = fetch(source, copy, MaxFeedSize);
        if (!fetched.ok)
            return fail(store::Detail::NetError,
                        "The update feed cannot be reached: " + fetched.message + ". Check the network and retry.",
                        Report::UnlessCheck);
        QFile file;
        if (os::openUserFile(file, copy) == os::UserFileState::Opened)
            bytes = file.read(MaxFeedSize + 1);
        QFile::remove(copy);
    } else {
        QFile file;
        QString why;
        // A feed on this machine fails for reasons of its own, which no network explains.
        if (const os::UserFileState state = os::openUserFile(file, source, &why); state != os::UserFileState::Opened)
            return fail(store::Detail::DownloadFail,
                        "The update feed " + whyUnreadable(source, state, why)
                            + ". Ask whoever set up this installation's updates where its feed lies, or check that "
                              "it is there and that you may read it, then retry.",
                        Report::UnlessCheck);
        bytes = file.read(MaxFeedSize + 1);
    }

    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    feed.version = object.value("version").toString();
    const QString package = object.value("package").toString();
    const double size = object.value("size").toDouble(-1);
    if (error.error != QJsonParseError::NoError || bytes.size() > MaxFeedSize
        || !zrt::install::isVersionText(feed.version) || package.isEmpty() || size <= 0 || size > MaxPackageSize)
        return fail(store::Detail::DownloadFail, "The update feed is not valid: it names no version, package or size.",
                    Report::UnlessCheck);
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
        return fail(store::Detail::DownloadFail, "The download folder " + downloadDir() + " cannot be made.");
    // The package of a version that a killed download left half-fetched is not fetched again once the feed offers a
    // later one.
    os::removeAbandonedPartialFiles(downloadDir());
    const QString path = packagePath(feed.version);
    log::info(QStringLiteral("downloading %1").arg(feed.package));
    const FetchResult fetched = fetch(feed.package, path, feed.size, broadcastDownloadPercent);
    if (!fetched.ok) {
        // A package in a folder of this machine is copied, and no network takes part.
        const bool local = !isWebAddress(feed.package);
        const QString advice =
            fetched.writeFailed ? "Free up space in " + downloadDir() + " and retry."
            : fetched.tooLarge  ? QString("It is larger than the update feed says: ask the maker for a feed that names "
                                           "the package's size.")
            : local ? QString("Check that the package is where the update feed names it and that you may read it, then "
                              "retry.")
                    : QString("Check the network and retry.");
        return fail(fetched.received || local ? store::Detail::DownloadFail : store::Detail::NetError,
                    (local ? "The package could not be copied: " : "The package did not download: ") + fetched.message
                        + ". " + advice);
    }
    if (!zrt::zsafe::hasValidSignature(path)) {
        const Refusal refusal = signatureFailure(path, store::Detail::DownloadFail);
        QFile::remove(path);
        return fail(refusal.detail, refusal.reason);
    }
    // The feed names the package's size as it was made: a package of another size is not the one that it names, or
    // came cut short from a server that did not announce its length.
    if (const qint64 size = QFileInfo(path).size(); size != feed.size) {
        QFile::remove(path);
        return fail(store::Detail::DownloadFail,
                    QStringLiteral("The package is %1 bytes, but the update feed names %2 bytes, so it is not the "
                                   "package that the feed names. Retry the update; if it fails so again, ask the "
                                   "maker for a feed that names the package's size.")
                        .arg(size)
                        .arg(feed.size));
    }
    log::info(QStringLiteral("downloaded %1").arg(path));
    return Outcome::Done;
}

UpdateRun::Outcome UpdateRun::install(const QString &version, const QString &package)
{
    const zrt::install::Layout &layout = zrt::install::layout();
    if (!layout.isUpdatable()) {
        QFile::remove(package);
        return fail(store::Detail::EnvLimit, notUpdatableReason(true));
    }
    PackageInstaller installer(layout, package, version);
    const PackageInstaller::Result opened = installer.open();
    // A refused package goes, so that nothing installs it later.
    const auto refuse = [&](PackageInstaller::Result result) {
        const Refusal refusal = result == PackageInstaller::Result::NotSigned
                                    ? signatureFailure(package, store::Detail::InstallFail)
                                    : Refusal{refusalDetail(result), installFailure(installer, result)};
        QFile::remove(package);
        return fail(refusal.detail, refusal.reason);
    };
    // A package that is refused asks for no space: what its entries declare need not be true.
    if (opened != PackageInstaller::Result::Ok)
        return refuse(opened);
    // What runs that were cut off as they unpacked left takes no room from this one.
    installer.removeAbandonedInstalls();
    const QStorageInfo disk(layout.versionsDir());
    const quint64 needed = installer.unpackedSize() + SpareSpace;
    if (quint64(disk.bytesAvailable()) < needed)
        return fail(store::Detail::NotEnoughSpace,
                    QStringLiteral("%1 has %2 free. The new version takes %3 there, and an update leaves %4 to spare "
                                   "for the programs that keep running, so it needs %5: free up %6 and retry.")
                        .arg(layout.versionsDir(), mebibytes(quint64(qMax<qint64>(disk.bytesAvailable(), 0))),
                             mebibytes(installer.unpackedSize()), mebibytes(SpareSpace), mebibytes(needed),
                             mebibytes(needed - quint64(qMax<qint64>(disk.bytesAvailable(), 0)))));

    store::setStatus(store::Status::StartInstall);
    // The shells do not start while an update installs.
    os::NamedMutex updateMutex(InstallerMutex::Updater);
    if (!updateMutex.lock())
        return fail(store::Detail::InstallFail, "Another installer holds the update mutex. Retry once it has ended.");
    log::info(QStringLiteral("installing %1 into %2").arg(version, installer.targetDir()));
    if (!installer.removeUnusedTarget())
        return fail(store::Detail::InstallFail,
                    QStringLiteral("%1 exists already and is in use: a program runs from it, `current` names it or "
                                   "another run of the updater has just installed it. Close the programs of that "
                                   "version and retry.")
                        .arg(installer.targetDir()));
    const PackageInstaller::Result unpacked = installer.unpack(broadcastInstallPercent);
    if (unpacked == PackageInstaller::Result::BadEntry || unpacked == PackageInstaller::Result::Damaged)
        return refuse(unpacked);
    if (unpacked != PackageInstaller::Result::Ok)
        return fail(refusalDetail(unpacked), installFailure(installer, unpacked));
    if (!installer.relinkCurrent()) {
        installer.removeUnusedTarget();
        return fail(store::Detail::InstallFail, QStringLiteral("%1 could not be pointed at %2. Retry the update.")
                                                    .arg(layout.currentLink(), installer.targetDir()));
    }
    broadcastInstallPercent(FullPercent);
    store::setNeedClearOldVersions();
    updateMutex.unlock();
    store::setStatus(store::Status::FinishedInstall);
    QFile::remove(package);
    log::info(QStringLiteral("installed %1").arg(version));
    tellOutcome(QStringLiteral("Version %1 is installed in %2, and %3 names it now: start the suite again to use it.")
                    .arg(version, installer.targetDir(), layout.currentLink()));
    return Outcome::Done;
}

UpdateRun::Outcome UpdateRun::upToDate()
{
    const QString why =
        QStringLiteral("This installation is up to date: the update feed offers no version newer than %1.")
            .arg(startingVersion());
    log::info(why);
    // The request is answered, not failed: the run ends with no status, as one that had nothing to do, and the reason
    // alone tells the shells what it found.
    store::setAnswer(why);
    tellOutcome(why);
    return Outcome::Done;
}

void UpdateRun::withdrawOffer(const QString &version)
{
    log::info(QStringLiteral("the feed no longer offers %1: the offer is withdrawn").arg(version));
    store::withdrawOffer();
    QFile::remove(packagePath(version));
}

UpdateRun::Outcome UpdateRun::fail(const QString &detail, const QString &why, Report report)
{
    log::error(QStringLiteral("%1: %2").arg(detail, why));
    tellTerminal(why);
    if (report == Report::Always || m_kind != Kind::Check)
        store::setError(detail, why);
    return Outcome::Failed;
}

bool UpdateRun::startLauncher()
{
    const QString launcher = zrt::dirs::launchExePath();
    log::info("starting " + launcher);
    return zrt::zsafe::ZProcess::StartDetach(launcher, {});
}

} // namespace updater
