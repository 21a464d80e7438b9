// The updater as the shells start it: against a feed on loopback, into an updatable installation in a folder of the
// test's, with the status record, the log and the installed tree checked on disk.

#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/registry.h"
#include "os/x11/windowmessages.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/peer.h"
#include "support/signing.h"
#include "support/stoppedchild.h"
#include "support/testmain.h"
#include "zipwriter.h"
#include "zrt/dirs.h"
#include "zrt/signature.h"

#include <QAbstractNativeEventFilter>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QWindow>
#include <QtEndian>

#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool mayMount = false;

constexpr char OldVersion[] = "12.1.0.1";
constexpr char NewVersion[] = "12.1.0.2";
constexpr char InstallPath[] = "lib/ardooffice";
constexpr char SessionMutex[] = "Global\\_UPD_Session_MutexName_";
constexpr char StatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
// The programs and libraries that the updater runs with; the two last it loads when it needs them.
const QStringList UpdaterFiles{"ardoupdate",    "updateself",         "libos.so",     "libzrt.so",
                               "libdozovov.so", "libzdownloadnet.so", "libzcipher.so"};

QString statusValue(const QString &name)
{
    return os::Registry(os::Hive::User, StatusKey).value(name).toString();
}

QString updateInfoValue(const QString &name)
{
    return os::Registry(os::Hive::User, UpdateInfoKey).value(name).toString();
}

/// Every entry below the folder with its kind, mode and bytes' digest, so that two trees compare byte for byte.
QStringList describeTree(const QString &folder)
{
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo file(walk.next());
        const QString kind = file.isSymLink() ? "link:" + file.symLinkTarget() : file.isDir() ? "dir" : "file";
        entries << QString("%1 %2 %3 %4")
                       .arg(QDir(folder).relativeFilePath(file.filePath()), kind)
                       .arg(int(file.permissions()), 0, 16)
                       .arg(file.isFile() && !file.isSymLink() ? QString(
                                QCryptographicHash::hash(test::readFile(file.filePath()), QCryptographicHash::Sha256)
                                    .toHex())
                                                               : QString());
    }
    entries.sort();
    return entries;
}

QList<zpackage::ZipItem> packageTree(const QString &version)
{
    return {
        {"bin/", {}, 040755, false},
        {QByteArray(InstallPath) + "/version", version.toLatin1() + "\n", 0100644},
        {QByteArray(InstallPath) + "/tool", "#!/bin/sh\nexit 0\n", 0100777},
        {QByteArray(InstallPath) + "/data/readme.txt", QByteArray(5000, 'r'), 0100600},
    };
}

/// Has every entry of the archive's directory declare `size` bytes unpacked, whatever its data holds.
QByteArray declaringSizes(QByteArray zip, quint32 size)
{
    constexpr char CentralHeader[] = "PK\x01\x02";
    constexpr int SizeOffset = 24;
    for (int at = zip.indexOf(CentralHeader); at >= 0; at = zip.indexOf(CentralHeader, at + 4))
        qToLittleEndian(size, zip.data() + at + SizeOffset);
    return zip;
}

QByteArray signedPackage(const QList<zpackage::ZipItem> &items, const QString &folder,
                         test::SigningKey key = test::SigningKey::Test, quint32 declaredSize = 0)
{
    const QString path = folder + "/package.zpkg";
    const QByteArray zip = zpackage::makeZip(items);
    test::writeFile(path, declaredSize ? declaringSizes(zip, declaredSize) : zip);
    test::signFile(path, key);
    return test::readFile(path);
}

/// Listens as a shell's hidden window does for the updater's two progress messages.
class ProgressListener : public QAbstractNativeEventFilter
{
public:
    ProgressListener()
        : m_download(os::registerWindowMessage("Msg_Ardo_ZUpdate_MainWnd_ReciveDownloadProgress"))
        , m_install(os::registerWindowMessage("Msg_Ardo_ZPacket_MainWnd_ReciveInstallProgress"))
    {
        os::enableWindowMessages();
        m_window.create();
        qApp->installNativeEventFilter(this);
    }
    ~ProgressListener() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (const os::WindowMessage *received = os::windowMessage(eventType, message)) {
            if (received->message == m_download)
                downloads.append(int(received->wParam));
            else if (received->message == m_install)
                installs.append(int(received->lParam));
        }
        return false;
    }

    QList<int> downloads;
    QList<int> installs;

private:
    const quint32 m_download;
    const quint32 m_install;
    QWindow m_window;
};

} // namespace

class UpdaterTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_root;
    QStringList m_oldTree;

    QString installDir(const QString &version) const { return m_root + "/versions/" + version + '/' + InstallPath; }
    QString updater() const { return installDir(OldVersion) + "/ardoupdate"; }
    QString downloadDir() const { return zrt::dirs::officeHome() + "/update/down"; }

    void writeFeed(const QString &version, const QString &package, qint64 size)
    {
        const QJsonObject feed{
            {"version", version},
            {"package", package},
            {"size", double(size)},
            {"notice", QJsonObject{{"title", "New"}, {"content", "Faster"}, {"buttonContent", "Go"}}}};
        test::writeFile(m_work.filePath("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", m_work.filePath("feed.json"));
    }

    int runUpdater(const QStringList &arguments)
    {
        test::Peer run(updater(), arguments);
        return run.awaitExit(test::Patience * 2);
    }

    QString lastLogLine() const
    {
        const QDir folder(zrt::dirs::officeHome() + "/update/log");
        const QStringList logs = folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name);
        if (logs.isEmpty())
            return {};
        const QList<QByteArray> lines = test::readFile(folder.filePath(logs.last())).trimmed().split('\n');
        return QString::fromUtf8(lines.last());
    }

    QString logText() const
    {
        const QDir folder(zrt::dirs::officeHome() + "/update/log");
        QString text;
        for (const QString &name : folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name))
            text += QString::fromUtf8(test::readFile(folder.filePath(name)));
        return text;
    }

    void expectUnchanged()
    {
        QCOMPARE(describeTree(m_root), m_oldTree);
        QVERIFY(QFileInfo(m_root + "/current").isSymLink());
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/versions/" + OldVersion);
        QVERIFY(!QFileInfo::exists(m_root + "/versions/." + NewVersion + ".partial"));
        const QStringList leftovers = QDir(downloadDir()).entryList({"*.part", "*.zpkg"}, QDir::Files);
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(' ')));
    }

private slots:
    void init()
    {
        os::Registry(os::Hive::User, "Software/Tolvane/Rizoze/6.0").remove({});
        QDir(zrt::dirs::officeHome() + "/update").removeRecursively();
        makeInstallation(m_work.filePath("root"));
    }

    void makeInstallation(const QString &root)
    {
        m_root = root;
        QDir(m_root).removeRecursively();
        QVERIFY(QDir().mkpath(installDir(OldVersion)));
        QVERIFY(QDir().mkpath(m_root + "/versions/" + OldVersion + "/bin"));
        for (const QString &name : UpdaterFiles)
            QVERIFY(
                QFile::copy(QCoreApplication::applicationDirPath() + '/' + name, installDir(OldVersion) + '/' + name));
        test::writeFile(installDir(OldVersion) + "/version", QByteArray(OldVersion) + "\n");
        QVERIFY(QFile::link("versions/" + QString(OldVersion), m_root + "/current"));
        m_oldTree = describeTree(m_root);
    }

    void aCheckRecordsTheOffer()
    {
        writeFeed(NewVersion, "absent.zpkg", 1000);
        QCOMPARE(runUpdater({"/from:zalstart", "/source:zalstart"}), 0);
        QCOMPARE(statusValue("ardoNewVersion"), NewVersion);
        // The shells offer it only while the setting names the feed that it came from.
        QCOMPARE(statusValue("ardoNewVersionFeed"), m_work.filePath("feed.json"));
        QCOMPARE(statusValue("RunningPid"), "0");
        QCOMPARE(lastLogLine().section('\t', 4), "Update Exit.");
        QVERIFY(lastLogLine().section('\t', 2, 2).toInt() > 0);
        QByteArray popContent = updateInfoValue("Pop/PopContent").toLatin1();
        popContent.replace('_', '+').replace('-', '/').replace('.', '=');
        const QJsonObject notice = QJsonDocument::fromJson(QByteArray::fromBase64(popContent)).object();
        QCOMPARE(notice.value("buttonContent").toString(), "Go");
        // A manual mode downloads nothing at a check.
        QVERIFY(statusValue("ardoUpdateStatus").isEmpty());
        expectUnchanged();

        // A feed without a notice still has the offer name its version, in place of the notice of an older feed.
        const QJsonObject bare{{"version", "12.1.0.3"}, {"package", "absent.zpkg"}, {"size", 1000}};
        test::writeFile(m_work.filePath("feed.json"), QJsonDocument(bare).toJson());
        QCOMPARE(runUpdater({"/from:zalstart", "/source:zalstart"}), 0);
        popContent = updateInfoValue("Pop/PopContent").toLatin1();
        popContent.replace('_', '+').replace('-', '/').replace('.', '=');
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(popContent)).object(),
                 (QJsonObject{{"title", "ARDO Office 12.1.0.3"}}));
    }

    void theInstalledVersionFileCounts()
    {
        // The installation says it is newer than the feed's offer, whatever the build says of itself.
        test::writeFile(installDir(OldVersion) + "/version", "12.1.0.5\n");
        writeFeed(NewVersion, "absent.zpkg", 1000);
        QCOMPARE(runUpdater({"/from:zalstart", "/source:zalstart"}), 0);
        QVERIFY(statusValue("ardoNewVersion").isEmpty());
        QCOMPARE(statusValue("RunningPid"), "0");
    }

    void withoutAFeedACheckWritesNothing()
    {
        QCOMPARE(runUpdater({"/from:zalend", "/source:zalend"}), 0);
        QVERIFY(!os::Registry(os::Hive::User, StatusKey).hasGroup());
        QCOMPARE(lastLogLine().section('\t', 4), "Update Exit.");
    }

    // The log is the updater's own: a link in its place is not written through to the file that it leads to, and the
    // run ends all the same and says on its standard error why nothing was logged.
    void aLinkInTheLogsPlaceLeavesTheFileItLeadsTo()
    {
        const QString users = m_work.filePath("essay.txt");
        test::writeFile(users, "the user's own words\n");
        const QString log =
            zrt::dirs::officeHome() + "/update/log/ardoupdate_" + QDate::currentDate().toString("yyyy_MM_dd") + ".log";
        QVERIFY(QDir().mkpath(QFileInfo(log).path()));
        QVERIFY(QFile::link(users, log));
        QProcess run;
        run.start(updater(), {"/from:zalend", "/source:zalend"});
        QVERIFY(run.waitForFinished(test::Patience));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(test::readFile(users), "the user's own words\n");
        QCOMPARE(QFile::symLinkTarget(log), users);
        const QString said = QString::fromLocal8Bit(run.readAllStandardError());
        QVERIFY2(said.contains(log + " cannot be written: a link is in its place"), qPrintable(said));
    }

    // The offer stands only while the feed names it: a feed that goes, or goes back to an older version, takes it
    // back, with the package that an automatic check downloaded for it.
    void anOfferGoesWithItsFeed_data()
    {
        QTest::addColumn<QString>("feedAfter");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("offerAfter");
        QTest::newRow("removed, at a check") << "" << QStringList{"/from:zalend", "/source:zalend"} << "";
        QTest::newRow("removed, at a manual run") << "" << QStringList{"/from=manual", "/source=test"} << "";
        QTest::newRow("gone back to the running version")
            << OldVersion << QStringList{"/from:zalend", "/source:zalend"} << "";
        QTest::newRow("gone back, at a manual run") << OldVersion << QStringList{"/from=manual", "/source=test"} << "";
        QTest::newRow("gone back to an older newer version")
            << NewVersion << QStringList{"/from:zalend", "/source:zalend"} << NewVersion;
    }

    void anOfferGoesWithItsFeed()
    {
        test::DownloadServer server;
        const QByteArray package = signedPackage(packageTree("12.1.0.3"), m_work.path());
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        writeFeed("12.1.0.3", server.url("/ardo.zpkg").toString(), package.size());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateMode", "auto");
        QCOMPARE(runUpdater({"/from:zalend", "/source:zalend"}), 0);
        QCOMPARE(statusValue("ardoNewVersion"), "12.1.0.3");
        QCOMPARE(updateInfoValue("HaveNewPatch"), "true");
        QVERIFY(QFileInfo::exists(downloadDir() + "/ardo-12.1.0.3.zpkg"));
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateMode", "manual");

        QFETCH(QString, feedAfter);
        QFETCH(QStringList, arguments);
        QFETCH(QString, offerAfter);
        if (feedAfter.isEmpty())
            os::Registry(os::Hive::User, UpdateInfoKey).remove("UpdateFeed");
        else
            writeFeed(feedAfter, "absent.zpkg", 1000);
        const bool manual = arguments.first().startsWith("/from=manual");
        const int exitCode = runUpdater(arguments);
        // A manual run without a feed checked nothing, which is neither up to date nor a failure to retry.
        QCOMPARE(exitCode, manual && feedAfter.isEmpty() ? 2 : 0);
        QCOMPARE(statusValue("ardoNewVersion"), offerAfter);
        QCOMPARE(statusValue("ardoNewVersionFeed"), offerAfter.isEmpty() ? QString() : m_work.filePath("feed.json"));
        QCOMPARE(updateInfoValue("HaveNewPatch"), "false");
        QVERIFY(!QFileInfo::exists(downloadDir() + "/ardo-12.1.0.3.zpkg"));
        expectUnchanged();
    }

    void aManualRunInstallsBesideTheRunningVersion()
    {
        test::DownloadServer server;
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        server.addRoute("/updates/ardo.zpkg", test::DownloadRoute(200, package));
        // A feed on the web names its package relative to itself.
        const QJsonObject feed{{"version", NewVersion}, {"package", "ardo.zpkg"}, {"size", double(package.size())}};
        server.addRoute("/updates/feed.json", test::DownloadRoute(200, QJsonDocument(feed).toJson()));
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", server.url("/updates/feed.json").toString());
        ProgressListener listener;

        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 0);
        QCOMPARE(statusValue("ardoUpdateStatus"), "FinishedInstall");
        QCOMPARE(statusValue("RunningPid"), "0");
        QCOMPARE(updateInfoValue("NeedClearOldVersions"), "1");
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/versions/" + NewVersion);
        QCOMPARE(
            QString::fromStdString(std::filesystem::read_symlink(QFile::encodeName(m_root + "/current").toStdString())),
            "versions/" + QString(NewVersion));
        QCOMPARE(test::readFile(installDir(NewVersion) + "/data/readme.txt"), QByteArray(5000, 'r'));
        // Modes are masked to 0755, and the owner may always read and write.
        QCOMPARE(int(QFileInfo(installDir(NewVersion) + "/tool").permissions()), 0x7755);
        QCOMPARE(int(QFileInfo(installDir(NewVersion) + "/data/readme.txt").permissions()), 0x6600);
        // The running version is as it was.
        QStringList oldNow = describeTree(m_root + "/versions/" + OldVersion);
        QStringList oldBefore;
        for (const QString &entry : qAsConst(m_oldTree)) {
            if (entry.startsWith("versions/" + QString(OldVersion) + '/'))
                oldBefore << entry.mid(QString("versions/%1/").arg(OldVersion).size());
        }
        QCOMPARE(oldNow, oldBefore);
        QVERIFY(QDir(downloadDir()).entryList({"*.part", "*.zpkg"}, QDir::Files).isEmpty());
        EVENTUALLY(listener.installs.contains(100));
        QVERIFY(listener.downloads.contains(100));
    }

    void refusedPackages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("detail");
        // What the reason that the shells show beside their text says.
        QTest::addColumn<QString>("reason");
        QTest::newRow("a changed byte") << "changed"
                                        << "downloadfail"
                                        << "changed or damaged on its way. Retry";
        QTest::newRow("an unknown key") << "unknownKey"
                                        << "untrusted"
                                        << "signed by a key that this installation does not trust";
        QTest::newRow("no trailer") << "unsigned"
                                    << "untrusted"
                                    << "not signed, so it is not trusted";
        QTest::newRow("cut short") << "cut"
                                   << "downloadfail"
                                   << "The package did not download: ";
        QTest::newRow("above its size") << "large"
                                        << "downloadfail"
                                        << "larger than the update feed says";
        // The feed names the size as the package was made, not a bound.
        QTest::newRow("below its size") << "small"
                                        << "downloadfail"
                                        << "The package is %3 bytes, but the update feed names %4 bytes";
        QTest::newRow("below its size, copied from a folder") << "smallLocal"
                                                              << "downloadfail"
                                                              << "The package is %3 bytes, but the update feed names "
                                                                 "%4 bytes";
        // Entries that declare more than any version takes are no space to free: the package is refused first.
        QTest::newRow("entries declaring 80 GiB") << "oversized"
                                                  << "badpackage"
                                                  << "The package is damaged: its entries declare more than 64 GiB "
                                                     "unpacked";
        QTest::newRow("../x") << "dotdot"
                              << "badpackage"
                              << "an entry that may not be unpacked";
        QTest::newRow("/x") << "absolute"
                            << "badpackage"
                            << "an entry that may not be unpacked";
        QTest::newRow("a link") << "link"
                                << "badpackage"
                                << "an entry that may not be unpacked";
        QTest::newRow("another version inside") << "wrongVersion"
                                                << "badpackage"
                                                << "holds version 12.1.0.3 (in lib/ardooffice/version), but the feed "
                                                   "names 12.1.0.2";
        QTest::newRow("no version inside") << "noVersion"
                                           << "badpackage"
                                           << "holds no lib/ardooffice/version";
        QTest::newRow("self-signed https") << "selfSigned"
                                           << "neterror"
                                           << "The package did not download: ";
        QTest::newRow("404") << "missing"
                             << "neterror"
                             << "The package did not download: the server answered 404. Check the network and retry.";
        QTest::newRow("nobody listening") << "refused"
                                          << "neterror"
                                          << "The package did not download: connection refused. Check the network "
                                             "and retry.";
        QTest::newRow("not in the feed's folder") << "local"
                                                  << "downloadfail"
                                                  << "The package could not be copied: %1/absent.zpkg does not exist. "
                                                     "Check that the package is where the update feed names it";
        QTest::newRow("a folder in the feed's folder") << "localFolder"
                                                       << "downloadfail"
                                                       << "%1/folder.zpkg is a folder, not a file";
        // A pipe would hold the copy at its opening for as long as nothing writes to it.
        QTest::newRow("a pipe in the feed's folder")
            << "localPipe"
            << "downloadfail"
            << "The package could not be copied: %1/pipe.zpkg cannot be read: a "
               "pipe is in its place. Check that the package is where";
        QTest::newRow("a link to nothing in the feed's folder")
            << "localDangling"
            << "downloadfail"
            << "The package could not be copied: %1/dangling.zpkg cannot be read: it is a link to %1/nowhere.zpkg, "
               "which is not there.";
        // The system's reason, not a code of the transfer's.
        QTest::newRow("a full disk") << "fullDisk"
                                     << "downloadfail"
                                     << "The package did not download: cannot write %2/ardo-12.1.0.2.zpkg.part: No "
                                        "space left on device. Free up space in %2 and retry.";
        QTest::newRow("a full disk, copied from a folder")
            << "fullDiskLocal"
            << "downloadfail"
            << "The package could not be copied: cannot write %2/ardo-12.1.0.2.zpkg.part: No space left on device. "
               "Free up space in %2 and retry.";
    }

    void refusedPackages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, detail);
        QFETCH(QString, reason);
        std::unique_ptr<test::Mount> disk;
        if (kind.startsWith("fullDisk")) {
            if (!mayMount)
                QSKIP("no mount namespace here");
            QVERIFY(QDir().mkpath(downloadDir()));
            disk = test::Mount::smallDisk(downloadDir(), 64);
            QVERIFY(disk);
            // A disk whose room ends within a write, which the system then cuts short without a word.
            test::writeFile(downloadDir() + "/other", QByteArray(5000, 'o'));
        }
        QList<zpackage::ZipItem> items = packageTree(kind == "wrongVersion" ? "12.1.0.3" : NewVersion);
        if (kind == "dotdot")
            items.append({"../x", "escape", 0100644});
        if (kind == "absolute")
            items.append({"/x", "escape", 0100644});
        if (kind == "link")
            items.append({QByteArray(InstallPath) + "/link", "/etc/passwd", 0120777, false});
        if (kind == "large")
            items.append({"big", QByteArray(200'000, 'b'), 0100644, false});
        if (kind == "noVersion")
            items.removeAt(1);
        if (kind == "oversized") {
            for (int i = 0; i < 20; ++i)
                items.append({QByteArray(InstallPath) + "/huge/" + QByteArray::number(i), "h", 0100644, false});
        }
        QByteArray package = signedPackage(items, m_work.path(),
                                           kind == "unknownKey" ? test::SigningKey::Unknown : test::SigningKey::Test,
                                           kind == "oversized" ? 0xFFFFFFF0u : 0);
        qint64 size = package.size();
        if (kind == "changed")
            package[40] = char(package.at(40) ^ 1);
        if (kind == "unsigned")
            package.chop(80);
        if (kind == "large")
            size = 1000;
        if (kind.startsWith("small"))
            size = package.size() + 1000;
        if (kind.startsWith("fullDisk"))
            package += QByteArray(200'000, 'f');

        const QHash<QString, QString> localPackages = {{"local", "absent.zpkg"},
                                                       {"localFolder", "folder.zpkg"},
                                                       {"localPipe", "pipe.zpkg"},
                                                       {"localDangling", "dangling.zpkg"}};
        std::unique_ptr<test::DownloadServer> server;
        if (kind == "selfSigned") {
            const test::TestCertificates certificates = test::TestCertificates::make(m_work.filePath("certificates"));
            if (!certificates.isValid())
                QSKIP("no openssl program");
            server = std::make_unique<test::DownloadServer>(certificates.selfSigned);
        } else {
            server = std::make_unique<test::DownloadServer>();
        }
        test::DownloadRoute route(200, package);
        if (kind == "cut")
            route = test::DownloadRoute(200, package.left(package.size() / 2), {}, package.size());
        if (kind != "missing")
            server->addRoute("/ardo.zpkg", route);
        // A feed in a folder of this machine names its package relative to itself.
        if (kind == "localFolder")
            QVERIFY(QDir(m_work.path()).mkpath("folder.zpkg"));
        if (kind == "localPipe")
            QCOMPARE(::mkfifo(QFile::encodeName(m_work.filePath("pipe.zpkg")).constData(), 0600), 0);
        if (kind == "localDangling")
            QVERIFY(QFile::link(m_work.filePath("nowhere.zpkg"), m_work.filePath("dangling.zpkg")));
        if (kind == "fullDiskLocal" || kind == "smallLocal") {
            test::writeFile(m_work.filePath("big.zpkg"), package);
            writeFeed(NewVersion, "big.zpkg", kind == "smallLocal" ? size : package.size());
        } else if (kind == "refused") {
            // A port that nobody listens on: the server's, once it has gone.
            const QString address = test::DownloadServer().url("/ardo.zpkg").toString();
            writeFeed(NewVersion, address, size);
        } else if (const QString name = localPackages.value(kind); !name.isEmpty())
            writeFeed(NewVersion, name, size);
        else
            writeFeed(NewVersion, server->url("/ardo.zpkg").toString(), kind == "fullDisk" ? package.size() : size);

        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 1);
        QCOMPARE(statusValue("ardoUpdateStatus"), "UpdateError");
        QCOMPARE(statusValue("ardoUpdateStatusDetail"), detail);
        const QString said = statusValue("ardoUpdateStatusReason");
        QVERIFY2(said.contains(QString(reason)
                                   .replace("%1", m_work.path())
                                   .replace("%2", downloadDir())
                                   .replace("%3", QString::number(package.size()))
                                   .replace("%4", QString::number(size))),
                 qPrintable(said));
        // Words for a user: the transfer's codes are the log's, and the advice comes once.
        QVERIFY2(!said.contains("(code ") && said.count("retry", Qt::CaseInsensitive) <= 1, qPrintable(said));
        // A package copied from a folder of this machine has nothing to do with the network.
        if (kind.startsWith("local"))
            QVERIFY2(!said.contains("network"), qPrintable(said));
        QCOMPARE(statusValue("RunningPid"), "0");
        expectUnchanged();
    }

    void aFeedOnThisMachineThatCannotBeReadSaysWhy_data()
    {
        QTest::addColumn<QString>("feed");
        // What the reason says of the feed; %1 is the folder that should hold it.
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "gone.json"
                                 << "The update feed %1/gone.json does not exist. ";
        QTest::newRow("a folder") << "feeds"
                                  << "The update feed %1/feeds is a folder, not a file. ";
        QTest::newRow("a pipe") << "pipe.json"
                                << "The update feed %1/pipe.json cannot be read: a pipe is in its place. ";
        QTest::newRow("a link to nothing") << "dangling.json"
                                           << "The update feed %1/dangling.json cannot be read: it is a link to "
                                              "%1/gone.json, which is not there. ";
    }

    void aFeedOnThisMachineThatCannotBeReadSaysWhy()
    {
        QFETCH(QString, feed);
        QFETCH(QString, reason);
        QVERIFY(QDir(m_work.path()).mkpath("feeds"));
        const QByteArray pipe = QFile::encodeName(m_work.filePath("pipe.json"));
        QVERIFY(QFileInfo::exists(m_work.filePath("pipe.json")) || ::mkfifo(pipe.constData(), 0600) == 0);
        QFile::link(m_work.filePath("gone.json"), m_work.filePath("dangling.json"));
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", m_work.filePath(feed));
        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 1);
        QCOMPARE(statusValue("ardoUpdateStatus"), "UpdateError");
        QCOMPARE(statusValue("ardoUpdateStatusDetail"), "downloadfail");
        const QString said = statusValue("ardoUpdateStatusReason");
        // A user's words: the setting that names the feed is the business of the page on updates.
        QVERIFY2(said.startsWith(reason.arg(m_work.path())) && said.contains("where its feed lies")
                     && !said.contains("updateinfo") && !said.contains("network"),
                 qPrintable(said));
        expectUnchanged();
    }

    void whereItCannotInstallItSaysWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("detail");
        // The reason beside the detail: what went wrong, where, and what the user can do. %1 is the versions folder.
        QTest::addColumn<QString>("reason");
        QTest::newRow("not updatable") << "flat"
                                       << "envlimit"
                                       << "^This installation is updated by whoever installed it, not by the "
                                          "suite's updater, so the new version was not downloaded\\. Ask them for "
                                          "the new version\\. The suite runs from /.+\\.$";
        // The layout is what refuses it, before a key that the installation does not trust would.
        QTest::newRow("not updatable, another key") << "flatOtherKey"
                                                    << "envlimit"
                                                    << "^This installation is updated by whoever installed it";
        QTest::newRow("no room to unpack")
            << "smallDisk"
            << "notenoughspace"
            << "%1 has [0-9.]+ MiB free\\. The new version takes 0.0 MiB there, and an update leaves 64.0 MiB to "
               "spare for the programs that keep running, so it needs 64.0 MiB: free up [0-9.]+ MiB and retry.";
        QTest::newRow("a full disk while unpacking")
            << "fullWhileUnpacking"
            << "installfail"
            << "The new version could not be written into %1: No space left on device \\(%1/.12.1.0.2.partial/.+\\). "
               "Free up space there and retry.";
        QTest::newRow("a read-only installation")
            << "readOnly"
            << "installfail"
            << "The new version could not be written into %1: Read-only file system \\(%1/.12.1.0.2.partial\\). "
               "Update as a user who may write there, or install the new version by hand.";
        QTest::newRow("changed after the check") << "changed"
                                                 << "installfail"
                                                 << "changed or damaged";
    }

    void whereItCannotInstallItSaysWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, detail);
        QFETCH(QString, reason);
        std::unique_ptr<test::Mount> disk;
        QList<zpackage::ZipItem> items = packageTree(NewVersion);
        if (kind == "smallDisk" || kind == "fullWhileUnpacking" || kind == "readOnly") {
            if (!mayMount)
                QSKIP("no mount namespace here");
            const QString root = m_work.filePath("small");
            QVERIFY(QDir().mkpath(root));
            if (kind == "smallDisk") {
                // Room for the installation that runs, not for another beside it.
                disk = test::Mount::smallDisk(root, 40 * 1024);
            } else if (kind == "fullWhileUnpacking") {
                // Bytes to spare, but too few files: the disk fills while the package unpacks.
                disk = test::Mount::smallDisk(root, 200 * 1024, 40);
                for (int i = 0; i < 40; ++i)
                    items.append({QByteArray(InstallPath) + "/many/" + QByteArray::number(i), "x", 0100644});
            }
            QVERIFY(kind == "readOnly" || disk);
            makeInstallation(root);
            if (kind == "readOnly") {
                disk = test::Mount::readOnly(m_root + "/versions");
                QVERIFY(disk);
            }
        }
        const bool flat = kind.startsWith("flat");
        if (flat)
            QVERIFY(QFile::remove(m_root + "/current"));
        m_oldTree = describeTree(m_root);

        test::DownloadServer server;
        const QByteArray package = signedPackage(
            items, m_work.path(), kind == "flatOtherKey" ? test::SigningKey::Unknown : test::SigningKey::Test);
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        writeFeed(NewVersion, server.url("/ardo.zpkg").toString(), package.size());
        if (kind == "changed") {
            os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateMode", "auto");
            QCOMPARE(runUpdater({"/from:zalend", "/source:zalend"}), 0);
            const QString downloaded = downloadDir() + "/ardo-" + NewVersion + ".zpkg";
            QByteArray bytes = test::readFile(downloaded);
            bytes[100] = char(bytes.at(100) ^ 1);
            test::writeFile(downloaded, bytes);
            QCOMPARE(runUpdater({"/from:zalstart", "/install:zal"}), 1);
        } else {
            QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 1);
        }
        QCOMPARE(statusValue("ardoUpdateStatus"), "UpdateError");
        QCOMPARE(statusValue("ardoUpdateStatusDetail"), detail);
        const QString said = statusValue("ardoUpdateStatusReason");
        const QString pattern =
            reason.contains("%1") ? reason.arg(QRegularExpression::escape(m_root + "/versions")) : reason;
        QVERIFY2(QRegularExpression(pattern).match(said).hasMatch(), qPrintable(said));
        QCOMPARE(describeTree(m_root), m_oldTree);
        QVERIFY(!QFileInfo::exists(m_root + "/versions/." + NewVersion + ".partial"));
        if (kind == "changed" || flat)
            QVERIFY(QDir(downloadDir()).entryList({"*.zpkg", "*.part"}, QDir::Files).isEmpty());
        // An installation that cannot take the package does not fetch it.
        if (flat)
            QVERIFY2(!server.requests().contains("/ardo.zpkg"), qPrintable(server.requests().join(' ')));
    }

    void aStalledDownloadSaysThatNoDataCame()
    {
        test::DownloadServer server;
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package, {}, -1, package.size() / 2));
        writeFeed(NewVersion, server.url("/ardo.zpkg").toString(), package.size());
        // The transfer gives up after a minute without a byte.
        test::Peer run(updater(), {"/from=manual", "/source=test"});
        QCOMPARE(run.awaitExit(test::Patience * 4), 1);
        QCOMPARE(statusValue("ardoUpdateStatusDetail"), "downloadfail");
        const QString said = statusValue("ardoUpdateStatusReason");
        QVERIFY2(said.startsWith("The package did not download: no data came for 60 s, so the download was stopped. "
                                 "Check the network and retry."),
                 qPrintable(said));
        expectUnchanged();
    }

    // Run from a terminal, the updater says how its run ended: a failure on the standard error with the status 1, as
    // it records it for the shells; an installed version, or a feed that offers nothing newer, on the standard output
    // with the status 0; and no feed on the standard output with the status 2.
    void aRunFromATerminalSaysHowItEnded_data()
    {
        QTest::addColumn<QString>("feedVersion");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString upToDate = "This installation is up to date: the update feed offers no version newer than "
                                 "12.1.0.1.\n";
        QTest::newRow("nothing newer") << "12.1.0.0" << false << 0 << "" << upToDate << "";
        QTest::newRow("the same version") << OldVersion << false << 0 << "" << upToDate << "";
        QTest::newRow("not updatable") << NewVersion << true << 1 << "envlimit"
                                       << ""
                                       << "This installation is updated by whoever installed it";
        // Nothing to update from: said for a user, and an end that a script takes neither for success nor for a
        // failure that a retry could mend.
        QTest::newRow("no feed") << "" << false << 2 << "nofeed"
                                 << "This installation names no place that updates come from, so nothing was checked "
                                    "or installed: whoever installed it keeps it up to date. (The setting "
                                    "updateinfo/UpdateFeed names that place.)\n"
                                 << "";
        QTest::newRow("installed") << NewVersion << false << 0 << "FinishedInstall"
                                   << "Version 12.1.0.2 is installed in %1/versions/12.1.0.2, and %1/current names it "
                                      "now: start the suite again to use it.\n"
                                   << "";
    }

    void aRunFromATerminalSaysHowItEnded()
    {
        QFETCH(QString, feedVersion);
        QFETCH(bool, flat);
        if (flat)
            QVERIFY(QFile::remove(m_root + "/current"));
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        // The run blocks this thread, and the server with it: a package to install lies in a folder.
        test::writeFile(m_work.filePath("ardo.zpkg"), package);
        if (!feedVersion.isEmpty())
            writeFeed(feedVersion, m_work.filePath("ardo.zpkg"), package.size());

        QProcess run;
        run.start(updater(), {"/from=manual", "/source=terminal"});
        QVERIFY(run.waitForFinished(test::Patience * 2));
        QFETCH(int, status);
        QFETCH(QString, detail);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QCOMPARE(run.exitCode(), status);
        out.replace("%1", m_root);
        QCOMPARE(QString::fromLocal8Bit(run.readAllStandardOutput()), out);
        const QString said = QString::fromLocal8Bit(run.readAllStandardError());
        QVERIFY2(err.isEmpty() ? said.isEmpty() : said.startsWith(err), qPrintable(said));
        if (detail.isEmpty()) {
            // A run that ended well records no status, and an answer for the user who asked.
            QVERIFY(statusValue("ardoUpdateStatus").isEmpty());
            QVERIFY(statusValue("ardoUpdateStatusDetail").isEmpty());
            QCOMPARE(statusValue("ardoUpdateStatusReason") + (out.isEmpty() ? "" : "\n"), out);
            return;
        }
        if (detail == "FinishedInstall") {
            QCOMPARE(statusValue("ardoUpdateStatus"), detail);
            return;
        }
        // What it says is what the shells read beside the detail.
        QCOMPARE(statusValue("ardoUpdateStatus"), "UpdateError");
        QCOMPARE(statusValue("ardoUpdateStatusDetail"), detail);
        QCOMPARE(statusValue("ardoUpdateStatusReason") + '\n', out.isEmpty() ? said : out);
        QVERIFY(QFileInfo::exists(m_work.filePath("ardo.zpkg")));
        QVERIFY(QDir(downloadDir()).entryList({"*.zpkg"}, QDir::Files).isEmpty());
    }

    // As a maker makes a package: of a prefix that installing made, named relative to the folder that it runs in.
    void thePackageToolMakesWhatTheUpdaterInstalls()
    {
        const QString prefix = m_work.filePath("stage/" + QString(NewVersion));
        QDir(m_work.filePath("stage")).removeRecursively();
        test::writeFile(prefix + '/' + InstallPath + "/version", QByteArray(NewVersion) + "\n");
        test::writeFile(prefix + '/' + InstallPath + "/tool", "#!/bin/sh\n");
        QVERIFY(QFile::setPermissions(prefix + '/' + InstallPath + "/tool", QFile::Permissions(0x7777)));
        // Installing makes the launcher's link and an entry that names the launcher in the maker's folder, here one
        // whose name holds a quote, a dollar and a percent, each escaped as installing escapes it.
        QVERIFY(QDir().mkpath(prefix + "/bin"));
        QVERIFY(QFile::link("../" + QString(InstallPath) + "/tool", prefix + "/bin/ardo"));
        const QByteArray entry = "[Desktop Entry]\nName=Ardo\nExec=\"/opt/st age "
                                 "\\\\\"\\\\$x\\\\\"%%y/12.1.0.2/bin/ardo\" %F\nTryExec=ardo\n";
        test::writeFile(prefix + "/share/applications/suite.desktop", entry);
        test::writeFile(prefix + "/share/applications/other.desktop", "[Desktop Entry]\nExec=other %F\n");
        const QString tool = QCoreApplication::applicationDirPath() + "/zpackage";
        const auto zpackage = [&](const QStringList &arguments, QByteArray *output = nullptr) {
            QProcess process;
            process.setWorkingDirectory(m_work.path());
            process.start(tool, arguments);
            process.waitForFinished(test::Patience);
            if (output)
                *output = process.readAllStandardOutput() + process.readAllStandardError();
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        const QString package = m_work.filePath("made.zpkg");
        QFile::remove(package);
        QByteArray said;
        const QString relativePrefix = "stage/" + QString(NewVersion);
        QCOMPARE(zpackage({"make", DROV_TEST_KEYS_DIR "/test.key", relativePrefix, "made.zpkg"}, &said), 0);
        // What the feed names.
        QCOMPARE(said, QString("made.zpkg: version %1, %2 bytes\n").arg(NewVersion).arg(QFileInfo(package).size()));
        QCOMPARE(zpackage({"verify", DROV_TEST_KEYS_DIR "/test.pub", package}), 0);

        // A key of its own signs what only that key verifies.
        const QString secret = m_work.filePath("own.key"), open = m_work.filePath("own.pub");
        QFile::remove(secret);
        QCOMPARE(zpackage({"keygen", secret, open}), 0);
        QCOMPARE(int(QFile::permissions(secret) & 0x0077), 0);
        const QString other = m_work.filePath("other.zpkg");
        QFile::remove(other);
        QCOMPARE(zpackage({"make", secret, relativePrefix, other}), 0);
        QCOMPARE(zpackage({"verify", open, other}), 0);
        QCOMPARE(zpackage({"verify", open, package}), 1);

        // Any other link has no place in a package, and a tree without its version file is no installation.
        QVERIFY(QFile::link("/etc/passwd", prefix + "/link"));
        QCOMPARE(zpackage({"make", DROV_TEST_KEYS_DIR "/test.key", relativePrefix, other}, &said), 1);
        QVERIFY2(said.contains("link, which a package may not hold"), said.constData());
        QVERIFY(QFile::remove(prefix + "/link"));
        QVERIFY(QFile::rename(prefix + '/' + InstallPath + "/version", m_work.filePath("version")));
        QCOMPARE(zpackage({"make", DROV_TEST_KEYS_DIR "/test.key", relativePrefix, other}, &said), 1);
        QVERIFY2(said.contains("lib/ardooffice/version is missing"), said.constData());

        // The running version's launcher link, as installing makes it.
        QVERIFY(QFile::link("../" + QString(InstallPath) + "/ardoupdate",
                            m_root + "/versions/" + OldVersion + "/bin/ardo"));
        test::DownloadServer server;
        server.addRoute("/made.zpkg", test::DownloadRoute(200, test::readFile(package)));
        writeFeed(NewVersion, server.url("/made.zpkg").toString(), QFileInfo(package).size());
        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 0);
        QCOMPARE(int(QFileInfo(installDir(NewVersion) + "/tool").permissions()), 0x7755);
        QCOMPARE(test::readFile(installDir(NewVersion) + "/version"), QByteArray(NewVersion) + "\n");
        const QString installed = m_root + "/versions/" + NewVersion;
        QCOMPARE(QFile::symLinkTarget(installed + "/bin/ardo"), installDir(NewVersion) + "/ardoupdate");
        // Its entry starts the version that `current` names, not the maker's folder; another program's stays.
        QCOMPARE(test::readFile(installed + "/share/applications/suite.desktop"),
                 "[Desktop Entry]\nName=Ardo\nExec=\"" + QFile::encodeName(m_root)
                     + "/current/bin/ardo\" %F\nTryExec=ardo\n");
        QCOMPARE(test::readFile(installed + "/share/applications/other.desktop"), "[Desktop Entry]\nExec=other %F\n");
    }

    void aKilledRunLeavesTheInstallationAndARetryCompletes_data()
    {
        QTest::addColumn<bool>("duringUnpack");
        QTest::newRow("downloading") << false;
        QTest::newRow("unpacking") << true;
    }

    void aKilledRunLeavesTheInstallationAndARetryCompletes()
    {
        QFETCH(bool, duringUnpack);
        QList<zpackage::ZipItem> items = packageTree(NewVersion);
        // Enough files that unpacking takes a while.
        for (int i = 0; i < (duringUnpack ? 20000 : 0); ++i)
            items.append({QByteArray(InstallPath) + "/many/" + QByteArray::number(i),
                          QByteArray(200, char('a' + i % 26)), 0100644});
        const QByteArray package = signedPackage(items, m_work.path());
        test::DownloadServer server;
        server.addRoute("/slow.zpkg", test::slowRoute(package, 200));
        server.addRoute("/fast.zpkg", test::DownloadRoute(200, package));
        writeFeed(NewVersion, server.url(duringUnpack ? "/fast.zpkg" : "/slow.zpkg").toString(), package.size());

        {
            test::Peer run(updater(), {"/from=manual", "/source=test"});
            if (duringUnpack)
                EVENTUALLY(
                    QFileInfo::exists(m_root + "/versions/." + NewVersion + ".partial/" + InstallPath + "/many"));
            else
                EVENTUALLY(server.requests().contains("/slow.zpkg")
                           && statusValue("ardoUpdateStatus") == "StartDownload");
            run.killHard();
        }
        // The shells read a run that never ended from the pid that it left.
        QVERIFY(statusValue("RunningPid").toInt() > 0);
        QVERIFY(!os::NamedMutex::exists(SessionMutex));
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/versions/" + OldVersion);
        QVERIFY(!QFileInfo::exists(m_root + "/versions/" + NewVersion));

        writeFeed(NewVersion, server.url("/fast.zpkg").toString(), package.size());
        QCOMPARE(runUpdater({"/from=manual", "/source=retry"}), 0);
        QCOMPARE(statusValue("ardoUpdateStatus"), "FinishedInstall");
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/versions/" + NewVersion);
        QVERIFY(!QFileInfo::exists(m_root + "/versions/." + NewVersion + ".partial"));
        QVERIFY(QDir(downloadDir()).entryList({"*.part"}, QDir::Files).isEmpty());
    }

    void anotherWritersPartialPackageIsLeftToIt_data()
    {
        QTest::addColumn<bool>("fromServer");
        QTest::newRow("copied") << false;
        QTest::newRow("downloaded") << true;
    }

    // Another writer of the package's partial file, as a run that another user's session started or a download of
    // the same package, keeps it while it fills it: a run meanwhile fills one of its own beside it and installs the
    // package whole. What a killed writer left goes with that run.
    void anotherWritersPartialPackageIsLeftToIt()
    {
        QFETCH(bool, fromServer);
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        test::DownloadServer server;
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        test::writeFile(m_work.filePath("ardo.zpkg"), package);
        writeFeed(NewVersion, fromServer ? server.url("/ardo.zpkg").toString() : m_work.filePath("ardo.zpkg"),
                  package.size());
        QVERIFY(os::makePrivateDir(downloadDir()));
        const QString part = downloadDir() + "/ardo-" + NewVersion + ".zpkg.part";
        const QByteArray filled = QFile::encodeName(part);
        const QByteArray left = QFile::encodeName(downloadDir() + "/ardo-" + NewVersion + ".zpkg.4194305-1.part");
        const auto fill = [](const QByteArray &name) {
            const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return file >= 0 && ::flock(file, LOCK_EX) == 0 && ::write(file, "theirs", 6) == 6;
        };
        test::StoppedChild writer([&] { return fill(filled); });
        test::StoppedChild killed([&] { return fill(left); });
        QVERIFY(writer.stopped());
        QVERIFY(killed.stopped());
        killed.kill();

        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 0);
        QCOMPARE(statusValue("ardoUpdateStatus"), "FinishedInstall");
        QCOMPARE(test::readFile(installDir(NewVersion) + "/version"), QByteArray(NewVersion) + "\n");
        QCOMPARE(test::readFile(part), "theirs");
        QCOMPARE(QDir(downloadDir()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(part).fileName()});
    }

    // A run killed before it renamed the new link of `current` into its place left it beside `current`: the next run
    // that installs removes it, and leaves a running one's.
    void theNewLinkOfAKilledRunGoes()
    {
        test::StoppedChild killed([] { return true; });
        test::StoppedChild running([] { return true; });
        QVERIFY(killed.stopped());
        QVERIFY(running.stopped());
        const QString left = m_root + "/.current." + QString::number(killed.pid());
        const QString kept = m_root + "/.current." + QString::number(running.pid());
        QVERIFY(QFile::link("versions/" + QString(OldVersion), left));
        QVERIFY(QFile::link("versions/" + QString(OldVersion), kept));
        killed.kill();
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        test::writeFile(m_work.filePath("ardo.zpkg"), package);
        writeFeed(NewVersion, m_work.filePath("ardo.zpkg"), package.size());

        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 0);
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/versions/" + NewVersion);
        QCOMPARE(QDir(m_root).entryList({".current.*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(kept).fileName()});
    }

    // Runs killed as they unpacked or downloaded another version, which the feed no longer offers, left its partial
    // folder or package: the next run that installs removes them, and leaves those that stopped runs still hold.
    void whatKilledRunsOfOtherVersionsLeftGoes()
    {
        const QString versions = m_root + "/versions/";
        test::writeFile(versions + ".12.0.9.partial/" + InstallPath + "/version", "12.0.9\n");
        test::writeFile(downloadDir() + "/ardo-12.0.9.zpkg.part", "cut off");
        test::writeFile(downloadDir() + "/ardo-12.0.9.zpkg.4194305-1.part", "cut off beside another's");
        const QByteArray heldFolder = QFile::encodeName(versions + ".12.0.8.partial");
        const QByteArray heldPart = QFile::encodeName(downloadDir() + "/ardo-12.0.8.zpkg.part");
        QVERIFY(QDir().mkpath(QFile::decodeName(heldFolder)));
        test::writeFile(QFile::decodeName(heldPart), "being fetched");
        test::StoppedChild running([&] {
            const int folder = ::open(heldFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const int part = ::open(heldPart.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            return folder >= 0 && part >= 0 && ::flock(folder, LOCK_EX) == 0 && ::flock(part, LOCK_EX) == 0;
        });
        QVERIFY(running.stopped());
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        test::writeFile(m_work.filePath("ardo.zpkg"), package);
        writeFeed(NewVersion, m_work.filePath("ardo.zpkg"), package.size());

        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 0);
        QCOMPARE(statusValue("ardoUpdateStatus"), "FinishedInstall");
        QCOMPARE(QDir(versions).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({".12.0.8.partial", OldVersion, NewVersion}));
        QCOMPARE(QDir(downloadDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(QFile::decodeName(heldPart)).fileName()});
        QCOMPARE(test::readFile(QFile::decodeName(heldPart)), "being fetched");
    }

    void anotherRunsInstallOfTheVersionIsLeftToIt_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unpacking") << "." + QString(NewVersion) + ".partial"
                                   << "^The new version could not be written into %1: Device or resource busy "
                                      "\\(%1/.12.1.0.2.partial\\)\\. Another run of the updater installs this "
                                      "version now: retry once it has ended\\.$";
        QTest::newRow("unpacked, before its link")
            << QString(NewVersion) << "^%1/12.1.0.2 exists already and is in use";
    }

    // Another run, as one that another session started, holds the version's folder from its unpacking until `current`
    // names it: a run meanwhile neither removes nor fills it, and says why.
    void anotherRunsInstallOfTheVersionIsLeftToIt()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        const QString held = m_root + "/versions/" + folder;
        test::writeFile(held + '/' + InstallPath + "/version", QByteArray(NewVersion) + "\n");
        const QByteArray name = QFile::encodeName(held);
        test::StoppedChild running([&] {
            const int opened = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            return opened >= 0 && ::flock(opened, LOCK_EX) == 0;
        });
        QVERIFY(running.stopped());
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        test::writeFile(m_work.filePath("ardo.zpkg"), package);
        writeFeed(NewVersion, m_work.filePath("ardo.zpkg"), package.size());

        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 1);
        QCOMPARE(statusValue("ardoUpdateStatus"), "UpdateError");
        const QString said = statusValue("ardoUpdateStatusReason");
        QVERIFY2(
            QRegularExpression(reason.arg(QRegularExpression::escape(m_root + "/versions"))).match(said).hasMatch(),
            qPrintable(said));
        QCOMPARE(test::readFile(held + '/' + InstallPath + "/version"), QByteArray(NewVersion) + "\n");
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/versions/" + OldVersion);
    }

    void aVersionLeftBeforeItsLinkIsInstalledAnew()
    {
        // A run cut off between renaming its folder and moving `current` left the new version half-known: `current`
        // still names the old one.
        const QString leftover = m_root + "/versions/" + NewVersion;
        test::writeFile(leftover + '/' + InstallPath + "/stale", "from the run that was cut off");
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        test::writeFile(m_work.filePath("ardo.zpkg"), package);
        writeFeed(NewVersion, m_work.filePath("ardo.zpkg"), package.size());

        QCOMPARE(runUpdater({"/from=manual", "/source=retry"}), 0);
        QCOMPARE(statusValue("ardoUpdateStatus"), "FinishedInstall");
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), leftover);
        QVERIFY(!QFileInfo::exists(leftover + '/' + InstallPath + "/stale"));
        QCOMPARE(test::readFile(installDir(NewVersion) + "/version"), QByteArray(NewVersion) + "\n");
    }

    // An older shell's updater offers the version that another shell's update already installed: its update is done,
    // and its restart starts that version.
    void aVersionThatCurrentNamesIsLeftAlone()
    {
        const QString installed = m_root + "/versions/" + NewVersion;
        test::writeFile(installed + '/' + InstallPath + "/version", QByteArray(NewVersion) + "\n");
        QVERIFY(QFile::remove(m_root + "/current"));
        QVERIFY(QFile::link("versions/" + QString(NewVersion), m_root + "/current"));
        const QStringList before = describeTree(installed);
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        test::writeFile(m_work.filePath("ardo.zpkg"), package);
        writeFeed(NewVersion, m_work.filePath("ardo.zpkg"), package.size());

        QCOMPARE(runUpdater({"/from=manual", "/source=test"}), 0);
        QCOMPARE(statusValue("ardoUpdateStatus"), "FinishedInstall");
        QCOMPARE(statusValue("ardoNewVersion"), NewVersion);
        QCOMPARE(describeTree(installed), before);
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), installed);
        QVERIFY(!QFileInfo::exists(m_root + "/versions/." + NewVersion + ".partial"));
    }

    void aCheckLeavesARunningUpdateAlone()
    {
        writeFeed(NewVersion, "absent.zpkg", 1000);
        os::NamedMutex held(SessionMutex);
        QVERIFY(held.lock());
        QCOMPARE(runUpdater({"/from:zalend", "/source:zalend"}), 0);
        QVERIFY(!os::Registry(os::Hive::User, StatusKey).hasGroup());
    }

    // Run from a terminal of a login that names no runtime folder, it meets the shells in the folder that the suite's
    // programs take in its place: a check leaves their update alone.
    void aCheckFromALoginWithoutARuntimeFolderLeavesARunningUpdateAlone()
    {
        writeFeed(NewVersion, "absent.zpkg", 1000);
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const std::optional<QByteArray> temp =
            qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", runtime);
            if (temp)
                qputenv("TMPDIR", *temp);
            else
                qunsetenv("TMPDIR");
        });
        qputenv("TMPDIR", QFile::encodeName(m_work.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        // As the shell's launcher does.
        os::provideRuntimeDir();
        QVERIFY(qgetenv("XDG_RUNTIME_DIR").startsWith(QFile::encodeName(m_work.path())));
        os::NamedMutex held(SessionMutex);
        QVERIFY(held.lock());
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(runUpdater({"/from:zalend", "/source:zalend"}), 0);
        QVERIFY(!os::Registry(os::Hive::User, StatusKey).hasGroup());
    }

    // A check holds the session only while it reads the feed: an update asked for meanwhile waits and runs.
    void aManualRunWaitsForACheck()
    {
        writeFeed(NewVersion, "absent.zpkg", 1000);
        os::NamedMutex held(SessionMutex);
        QVERIFY(held.lock());
        test::Peer waiting(updater(), {"/from=manual", "/source=second"});
        // It has started and waits: it holds the mutex open but has written nothing.
        EVENTUALLY(lastLogLine().contains("Update Start."));
        QCOMPARE(waiting.state(), QProcess::Running);
        QVERIFY(!os::Registry(os::Hive::User, StatusKey).hasGroup());
        held.unlock();
        // The feed's package is not there, so its run fails; that it ran at all is what counts.
        QCOMPARE(waiting.awaitExit(test::Patience), 1);
        QCOMPARE(statusValue("ardoNewVersion"), NewVersion);
        QCOMPARE(lastLogLine().section('\t', 4), "Update Exit.");
    }

    // A second request to update while an update runs leaves the record to the first, whose end the shells then see.
    void aSecondUpdateRequestLeavesTheRunningOneAlone()
    {
        test::DownloadServer server;
        const QByteArray package = signedPackage(packageTree(NewVersion), m_work.path());
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package, {}, -1, package.size() / 2));
        writeFeed(NewVersion, server.url("/ardo.zpkg").toString(), package.size());
        test::Peer first(updater(), {"/from=manual", "/source=first"});
        EVENTUALLY(server.requests().contains("/ardo.zpkg"));
        QCOMPARE(statusValue("ardoUpdateStatus"), "StartDownload");
        const QString runningPid = statusValue("RunningPid");
        // From a terminal it says so rather than end as though it had updated.
        QProcess second;
        second.start(updater(), {"/from=manual", "/source=second"});
        QVERIFY(second.waitForFinished(test::Patience * 2));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(),
                 "An update is under way already, and it answers this request: its end is the update's.\n");
        QCOMPARE(lastLogLine().section('\t', 4), "Update Exit.");
        QVERIFY(logText().contains("an update is under way already: it answers this request"));
        QCOMPARE(statusValue("ardoUpdateStatus"), "StartDownload");
        QCOMPARE(statusValue("RunningPid"), runningPid);
        QCOMPARE(first.state(), QProcess::Running);
        first.killHard();
    }

    void anAutomaticCheckDownloadsAndTheInstallStartsTheNewLauncher()
    {
        test::DownloadServer server;
        QList<zpackage::ZipItem> items = packageTree(NewVersion);
        // The new version's launcher is a stub that notes its start.
        for (const char *name : {"zstub", "libos.so"}) {
            const QByteArray target = QByteArray(InstallPath) + '/' + (name == QLatin1String("zstub") ? "ardo" : name);
            items.append({target, test::readFile(QCoreApplication::applicationDirPath() + '/' + name), 0100755});
        }
        const QByteArray package = signedPackage(items, m_work.path());
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        writeFeed(NewVersion, server.url("/ardo.zpkg").toString(), package.size());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateMode", "auto");

        QCOMPARE(runUpdater({"/from:zalend", "/source:zalend"}), 0);
        QCOMPARE(updateInfoValue("HaveNewPatch"), "true");
        QVERIFY(statusValue("ardoUpdateStatus").isEmpty());
        QVERIFY(QFileInfo::exists(downloadDir() + "/ardo-" + NewVersion + ".zpkg"));
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/versions/" + OldVersion);

        QCOMPARE(runUpdater({"/from:zalstart", "/install:zal"}), 0);
        QCOMPARE(statusValue("ardoUpdateStatus"), "FinishedInstall");
        QCOMPARE(QFile::symLinkTarget(m_root + "/current"), m_root + "/versions/" + NewVersion);
        EVENTUALLY(QFileInfo::exists(installDir(NewVersion) + "/ardo.ran"));
    }

    // The installers' stand-in, which other tests run through the shell.
    void theStubDoesWhatItsScriptSays()
    {
        const QString stub = m_work.filePath("stub/setup");
        QDir().mkpath(QFileInfo(stub).path());
        QFile::remove(stub);
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/zstub", stub));
        QVERIFY(QFile::link(QCoreApplication::applicationDirPath() + "/libos.so", m_work.filePath("stub/libos.so"))
                || QFileInfo::exists(m_work.filePath("stub/libos.so")));
        const QJsonObject script{{"values", QJsonObject{{"Software/Tolvane/Rizoze/6.0/zpacket/usersetting",
                                                         QJsonObject{{"InstallState", 3}}}}},
                                 {"mutex", "Global\\stubheld"},
                                 {"holdMs", 60'000},
                                 {"exitCode", 4}};
        test::writeFile(stub + ".json", QJsonDocument(script).toJson());
        test::Peer run(stub, {"-update", "two words"});
        EVENTUALLY(os::NamedMutex::exists("Global\\stubheld"));
        const QVariant state =
            os::Registry(os::Hive::User, "Software/Tolvane/Rizoze/6.0/zpacket/usersetting").value("InstallState");
        QCOMPARE(state.type(), QVariant::Int);
        QCOMPARE(state.toInt(), 3);
        QCOMPARE(test::readFile(stub + ".ran"), QByteArray("[\"-update\",\"two words\"]\n"));
        // Its signature is what lets the shell start it.
        QVERIFY(zrt::zsafe::hasValidSignature(stub));
        run.killHard();
        QVERIFY(!os::NamedMutex::exists("Global\\stubheld"));

        test::writeFile(stub + ".json", R"({"exitCode": 4})");
        test::Peer quick(stub);
        QCOMPARE(quick.awaitExit(), 4);
        QCOMPARE(test::readFile(stub + ".ran").count('\n'), 2);
    }

    void updateSelfLogsAndEnds()
    {
        test::Peer self(installDir(OldVersion) + "/updateself", {"-r"});
        QCOMPARE(self.awaitExit(), 0);
        QVERIFY(lastLogLine().contains("updateself -r"));
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<UpdaterTest, QGuiApplication>(argc, argv);
}

#include "tst_updater.moc"
