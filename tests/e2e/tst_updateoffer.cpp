// The updater that the installed shell starts at its end: from an updatable installation, against a feed on loopback.

#include "os/registry.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char OldVersion[] = "12.1.0.1";
constexpr char NewVersion[] = "12.1.0.2";
constexpr char StatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";

QStringList logLines()
{
    const QDir folder(zrt::dirs::officeHome() + "/update/log");
    const QStringList logs = folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name);
    return logs.isEmpty() ? QStringList()
                          : QString::fromUtf8(test::readFile(folder.filePath(logs.last()))).trimmed().split('\n');
}

/// Starts the shell, passing the licence agreement of a first start, and closes its window.
bool startAndClose(test::SuiteRun &run)
{
    QProcess &shell = run.launch();
    if (run.await("ZLumoLoginProtocolDlg") && !run.click("ZLiteButton", "Agree"))
        return false;
    return run.await("ZStartPage") && run.click("ZDrovCloseButton") && run.awaitExit(shell) == 0;
}

/// Every entry below the folder with its kind and its bytes' digest.
QStringList describeTree(const QString &folder)
{
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo file(walk.next());
        const bool plain = file.isFile() && !file.isSymLink();
        entries << QDir(folder).relativeFilePath(file.filePath()) + ' ' + QString::number(int(file.permissions()), 16)
                       + ' '
                       + (plain ? QCryptographicHash::hash(test::readFile(file.filePath()), QCryptographicHash::Sha256)
                                      .toHex()
                                : QByteArray(file.isSymLink() ? "link" : "dir"));
    }
    entries.sort();
    return entries;
}

} // namespace

class UpdateOfferTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

    QString root() const { return m_work.filePath("root"); }

private slots:
    void initTestCase()
    {
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DROV_CMAKE, {"--install", DROV_BUILD_DIR, "--prefix", root() + "/versions/" + OldVersion});
        QVERIFY(install.waitForFinished(test::Patience * 4));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll());
        QVERIFY(QFile::link("versions/" + QString(OldVersion), root() + "/current"));
    }

    void anExitLeavesTheOffer()
    {
        test::SuiteRun run;
        run.setLauncher(root() + "/current/bin/ardo");
        const QJsonObject feed{{"version", NewVersion}, {"package", "ardo.zpkg"}, {"size", 1000}};
        test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));

        QVERIFY(startAndClose(run));
        EVENTUALLY(logLines().value(logLines().size() - 1).section('\t', 4) == "Update Exit.");
        const os::Registry status(os::Hive::User, StatusKey);
        QCOMPARE(status.value("ardoNewVersion").toString(), NewVersion);
        QCOMPARE(status.value("RunningPid").toInt(), 0);
        QVERIFY(logLines().filter("from=zalend").size() == 1);
    }

    // The package is the installed tree under the next version's number; the shell that starts after the update runs
    // from it, and the version that ran is as it was.
    void anUpdateStartsTheNextShellFromTheNewVersion()
    {
        test::SuiteRun run;
        const QString installPath = "lib/ardooffice";
        const QString stage = m_work.filePath("stage");
        QVERIFY(QDir().mkpath(stage + "/lib"));
        QCOMPARE(
            QProcess::execute("cp", {"-a", root() + "/versions/" + OldVersion + '/' + installPath, stage + "/lib/"}),
            0);
        test::writeFile(stage + '/' + installPath + "/version", QByteArray(NewVersion) + "\n");
        const QString package = m_work.filePath("next.zpkg");
        QCOMPARE(QProcess::execute(QCoreApplication::applicationDirPath() + "/zpackage",
                                   {"make", DROV_TEST_KEYS_DIR "/test.key", stage, package}),
                 0);
        test::DownloadServer server;
        const QByteArray bytes = test::readFile(package);
        server.addRoute("/next.zpkg", test::DownloadRoute(200, bytes));
        const QJsonObject feed{
            {"version", NewVersion}, {"package", server.url("/next.zpkg").toString()}, {"size", double(bytes.size())}};
        test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));
        const QString old = root() + "/versions/" + OldVersion;
        const QStringList before = describeTree(old);

        test::Peer updater(old + '/' + installPath + "/ardoupdate", {"/from=manual", "/source=test"});
        QCOMPARE(updater.awaitExit(test::Patience * 4), 0);
        QCOMPARE(os::Registry(os::Hive::User, StatusKey).value("ardoUpdateStatus").toString(), "FinishedInstall");
        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + NewVersion);
        QCOMPARE(describeTree(old), before);

        run.setLauncher(root() + "/current/bin/ardo");
        QProcess &shell = run.launch();
        if (run.await("ZLumoLoginProtocolDlg"))
            QVERIFY(run.click("ZLiteButton", "Agree"));
        QVERIFY(run.await("ZStartPage"));
        const QList<qint64> processes = run.processes();
        QVERIFY(!processes.isEmpty());
        for (const qint64 pid : processes)
            QVERIFY(QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid))
                        .startsWith(root() + "/versions/" + NewVersion + '/'));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(shell), 0);
    }

    void withoutAFeedTheUpdaterWritesNothing()
    {
        test::SuiteRun run;
        run.setLauncher(root() + "/current/bin/ardo");
        QVERIFY(startAndClose(run));
        EVENTUALLY(logLines().filter("no update feed is set").size() == 1);
        QVERIFY(!os::Registry(os::Hive::User, StatusKey).hasGroup());
    }
};

DROV_GUI_TEST_MAIN(UpdateOfferTest)
#include "tst_updateoffer.moc"
