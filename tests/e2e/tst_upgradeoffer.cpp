// An offer of a newer version, from the updater's check at a shell's end to the upgrade button and its panel at the
// next start, in an updatable installation of this build.

#include "os/process.h"
#include "os/registry.h"
#include "support/desktop.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/suiterun.h"
#include "support/signing.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <csignal>

namespace {

constexpr char OldVersion[] = "12.1.0.1";
constexpr char NewVersion[] = "12.1.0.2";
constexpr char StatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";

QString statusValue(const QString &name)
{
    return os::Registry(os::Hive::User, StatusKey).value(name).toString();
}

QString lastUpdaterLogLine()
{
    const QDir folder(zrt::dirs::officeHome() + "/update/log");
    const QStringList logs = folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name);
    if (logs.isEmpty())
        return {};
    return QString::fromUtf8(test::readFile(folder.filePath(logs.last())).trimmed().split('\n').last());
}

/// Every entry below the folder with its kind and the bytes' digest, so that two trees compare byte for byte.
QStringList describeTree(const QString &folder)
{
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo file(walk.next());
        const QByteArray digest =
            file.isFile() && !file.isSymLink()
                ? QCryptographicHash::hash(test::readFile(file.filePath()), QCryptographicHash::Sha256).toHex()
                : QByteArray();
        entries << QDir(folder).relativeFilePath(file.filePath()) + ' ' + (file.isSymLink() ? "link" : "") + digest;
    }
    entries.sort();
    return entries;
}

/// The button states that the shell logged, in order: the pages that its panel went through.
QList<int> loggedButtonStates()
{
    QList<int> states;
    const QString log = qEnvironmentVariable("XDG_DATA_HOME") + "/ardooffice/log/ardo.log";
    const QRegularExpression line("onChangeUpgradeIcon, updateStatus = (\\d+)");
    for (const QString &text : QString::fromUtf8(test::readFile(log)).split('\n')) {
        if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
            states << match.captured(1).toInt();
    }
    return states;
}

} // namespace

class TestUpgradeOffer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

    QString m_package;

    QString root() const { return m_work.filePath("root"); }
    QString installDir(const QString &version) const { return root() + "/versions/" + version + "/lib/ardooffice"; }
    QString launcher() const { return root() + "/current/bin/ardo"; }

    void writeFeed(const test::SuiteRun &run, const QString &package = "absent.zpkg", qint64 size = 1000)
    {
        const QJsonObject feed{
            {"version", NewVersion},
            {"package", package},
            {"size", double(size)},
            {"notice", QJsonObject{{"title", "New"}, {"content", "Faster"}, {"buttonContent", "Go"}}}};
        test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));
    }

    /// Starts a shell from the installation and closes it again, waiting for the updater that its end runs.
    bool startAndClose(test::SuiteRun &run, const std::function<bool()> &whileOpen)
    {
        QProcess *shell = run.start();
        if (!shell || !run.await("ZDrovTabBar2024"))
            return false;
        const bool seen = whileOpen();
        if (!run.click("ZDrovCloseButton"))
            return false;
        return test::SuiteRun::awaitExit(*shell) == 0 && seen;
    }

private slots:
    void initTestCase()
    {
        const QString prefix = root() + "/versions/" + OldVersion;
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DROV_CMAKE, {"--install", DROV_BUILD_DIR, "--prefix", prefix});
        QVERIFY(install.waitForFinished(test::Patience * 4));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll());
        QVERIFY(QFile::link("versions/" + QString(OldVersion), root() + "/current"));
        QCOMPARE(test::readFile(installDir(OldVersion) + "/version"), QByteArray(OldVersion) + '\n');

        // The next version is this build again, saying that it is 12.1.0.2.
        const QString next = m_work.filePath("next");
        install.start(DROV_CMAKE, {"--install", DROV_BUILD_DIR, "--prefix", next});
        QVERIFY(install.waitForFinished(test::Patience * 4));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll());
        test::writeFile(next + "/lib/ardooffice/version", QByteArray(NewVersion) + '\n');
        // A package holds no links, and the shells start the launcher of the install folder.
        QVERIFY(QFile::remove(next + "/bin/ardo"));
        m_package = m_work.filePath("ardo.zpkg");
        QCOMPARE(QProcess::execute(QCoreApplication::applicationDirPath() + "/zpackage",
                                   {"make", DROV_TEST_KEYS_DIR "/test.key", next, m_package}),
                 0);
    }

    // Each test begins with the old version alone.
    void init()
    {
        QVERIFY(QDir(root() + "/versions/" + NewVersion).removeRecursively());
        QFile::remove(root() + "/current");
        QVERIFY(QFile::link("versions/" + QString(OldVersion), root() + "/current"));
    }

    void anOfferShowsThePillAndPopsItsPanelOnce()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);

        // The first shell knows of no offer; the updater that its end runs finds one.
        QVERIFY(startAndClose(run, [&] { return !run.find("ZUpgradeBtnOnTabBar2024"); }));
        EVENTUALLY(lastUpdaterLogLine().endsWith("Update Exit."));
        QCOMPARE(statusValue("ardoNewVersion"), QString(NewVersion));
        QCOMPARE(statusValue("RunningPid"), QString("0"));

        QVERIFY(startAndClose(run, [&] {
            const test::Seen pill = run.await("ZUpgradeBtnOnTabBar2024");
            const test::Seen panel = run.await("ZDrovUpgradeBtnPopPanel");
            run.savePicture("upgrade-offer");
            return pill && pill.text == "Upgrade" && panel && run.find("ZLiteLabel", "Update Available")
                   && panel.rect.top() >= pill.rect.bottom();
        }));
        // Within the pop interval the offer only shows its pill.
        QVERIFY(startAndClose(
            run, [&] { return run.await("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"); }));

        // Silenced reminders show nothing of it.
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("DisableAutoUpdateRemind", 1);
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("Pop/PopTime", 0);
        QVERIFY(startAndClose(
            run, [&] { return !run.find("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"); }));
        QCOMPARE(run.errorOutput(), QString());
    }

    void theClassicBarShowsItsButtonOffTheStartPageAndPopsThePanelOnce()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::setSwitches({{"DrovTabBar2024", true}});
        writeFeed(run);
        QCOMPARE(QProcess::execute(installDir(OldVersion) + "/ardoupdate", {"/from:zalend", "/source:zalend"}), 0);
        QCOMPARE(statusValue("ardoNewVersion"), QString(NewVersion));

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old") && run.find("ZDrovTabBarImpl"));
        const test::Seen panel = run.await("ZDrovUpgradeBtnPopPanel");
        run.savePicture("upgrade-offer-classic");
        QVERIFY(panel && run.find("ZLiteLabel", "Update Available"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    void updateNowWalksThePagesAndRestartStartsTheNewVersion()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        const QByteArray package = test::readFile(m_package);
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        QCOMPARE(QProcess::execute(installDir(OldVersion) + "/ardoupdate", {"/from:zalend", "/source:zalend"}), 0);
        QCOMPARE(statusValue("ardoNewVersion"), QString(NewVersion));
        const QStringList oldTree = describeTree(root() + "/versions/" + OldVersion);

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old"));
        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel") && run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(statusValue("ardoUpdateStatus"), QString("FinishedInstall"));
        // The installed page pops by itself.
        QVERIFY(run.await("ZLiteLabel", "New Version Installed"));
        run.savePicture("upgrade-installed");
        QList<int> states = loggedButtonStates();
        states.erase(std::unique(states.begin(), states.end()), states.end());
        QVERIFY2(states.size() >= 3 && states.mid(states.size() - 3) == (QList<int>{6, 7, 4}),
                 qPrintable(QString("states: %1").arg(QVariant::fromValue(states).toStringList().join(' '))));

        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + NewVersion);
        QCOMPARE(test::readFile(installDir(NewVersion) + "/version"), QByteArray(NewVersion) + '\n');
        QCOMPARE(describeTree(root() + "/versions/" + OldVersion), oldTree);

        // The restart asks about the unsaved document, then one shell of the new version starts.
        QVERIFY(run.click("ZLiteButton", "Restart") && run.await("QDialog"));
        test::pressKeys("alt+d");
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        const auto newShells = [&] {
            QList<qint64> found;
            for (const qint64 pid : run.processes()) {
                if (QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid))
                        .startsWith(root() + "/versions/" + NewVersion + '/'))
                    found << pid;
            }
            return found;
        };
        E2E_COMPARE(newShells().size(), 1);
        // The old shell posted its own at its start; the new one's comes last.
        E2E_VERIFY(!test::postedEvents("ardoupdate_restart").isEmpty()
                   && test::postedEvents("ardoupdate_restart").last()["version_after"] == NewVersion);
        const QVariantMap restart = test::postedEvents("ardoupdate_restart").last();
        QCOMPARE(restart["update_result"].toString(), QString("1"));
        QCOMPARE(restart["version_after"].toString(), QString(NewVersion));
        QCOMPARE(restart["source"].toString(), QString("notice_pop"));
    }

    void refusedPackagesShowTheFailedPage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("a changed byte") << "changed"
                                        << "Download Failed.Please retry.";
        QTest::newRow("an unknown key") << "unknown key"
                                        << "Download Failed.Please retry.";
        QTest::newRow("404") << "missing"
                             << "Download Failed.Please check your network and retry.";
    }

    void refusedPackagesShowTheFailedPage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        QByteArray package = test::readFile(m_package);
        if (kind == "changed") {
            package[package.size() / 2] = char(package[package.size() / 2] ^ 1);
        } else if (kind == "unknown key") {
            const QString resigned = m_work.filePath("unknown.zpkg");
            // The trailer is the last 80 bytes: the payload signed again with a key that nothing trusts.
            test::writeFile(resigned, package.left(package.size() - 80));
            test::signFile(resigned, test::SigningKey::Unknown);
            package = test::readFile(resigned);
        }
        if (kind != "missing")
            server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        QCOMPARE(QProcess::execute(installDir(OldVersion) + "/ardoupdate", {"/from:zalend", "/source:zalend"}), 0);
        const QStringList before = describeTree(root());

        QVERIFY(run.start() && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(statusValue("ardoUpdateStatus"), QString("UpdateError"));
        QVERIFY(run.await("ZLiteLabel", text));
        QVERIFY(run.find("ZLiteButton", "Retry"));
        QCOMPARE(describeTree(root()), before);
        const QDir downloads(zrt::dirs::officeHome() + "/update/down");
        QCOMPARE(downloads.entryList({"*.part", "*.zpkg"}, QDir::Files), QStringList());
    }

    void aKilledDownloadFailsAndRetryCompletes()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        const QByteArray package = test::readFile(m_package);
        server.addRoute("/ardo.zpkg", test::slowRoute(package, package.size() / 100));
        writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        QCOMPARE(QProcess::execute(installDir(OldVersion) + "/ardoupdate", {"/from:zalend", "/source:zalend"}), 0);
        const QStringList before = describeTree(root());

        QVERIFY(run.start() && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(statusValue("ardoUpdateStatus"), QString("StartDownload"));
        // The spinning button shows the download's page while the pointer rests on it.
        EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));
        const test::Seen spinner = run.await("ZUpgradeBtnOnTabBar2024");
        QVERIFY(spinner && spinner.text.isEmpty());
        test::movePointer(spinner.rect.center());
        QVERIFY(run.await("ZLiteLabel", "New version downloading..."));
        run.savePicture("upgrade-downloading");
        test::movePointer(spinner.rect.center() + QPoint(0, 400));
        const auto updaterPid = [&] {
            for (const QString &entry : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
                if (QFileInfo(QFile::symLinkTarget("/proc/" + entry + "/exe")).fileName() == "ardoupdate")
                    return entry.toLongLong();
            }
            return 0LL;
        };
        E2E_VERIFY(updaterPid() > 0);
        QCOMPARE(::kill(pid_t(updaterPid()), SIGKILL), 0);
        QVERIFY(run.await("ZLiteLabel", "Upgrade Failed.Please retry."));
        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + OldVersion);
        QVERIFY(!QFileInfo::exists(root() + "/versions/" + NewVersion));

        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        QVERIFY(run.click("ZLiteButton", "Retry"));
        E2E_COMPARE(statusValue("ardoUpdateStatus"), QString("FinishedInstall"));
        QVERIFY(run.await("ZLiteLabel", "New Version Installed"));
        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + NewVersion);
        QCOMPARE(describeTree(root() + "/versions/" + OldVersion),
                 before.filter(QRegularExpression("^versions/" + QRegularExpression::escape(OldVersion) + "/"))
                     .replaceInStrings("versions/" + QString(OldVersion) + "/", ""));
    }

    void withoutAFeedNothingShowsAndNothingIsWritten()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        QVERIFY(startAndClose(run, [&] {
            for (const qint64 pid : run.processes()) {
                if (test::readFile(QString("/proc/%1/maps").arg(pid)).contains("libQt5Network"))
                    return false;
            }
            return !run.find("ZUpgradeBtnOnTabBar2024");
        }));
        EVENTUALLY(lastUpdaterLogLine().endsWith("Update Exit."));
        QVERIFY(!os::Registry(os::Hive::User, StatusKey).hasGroup());
        QVERIFY(startAndClose(run, [&] { return !run.find("ZUpgradeBtnOnTabBar2024"); }));
    }

    void withoutTheUpdaterUpdateNowFailsSoon()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);
        QCOMPARE(QProcess::execute(installDir(OldVersion) + "/ardoupdate", {"/from:zalend", "/source:zalend"}), 0);
        const QString updater = installDir(OldVersion) + "/ardoupdate";
        QVERIFY(QFile::rename(updater, updater + ".away"));
        const auto restore = qScopeGuard([&] { QFile::rename(updater + ".away", updater); });

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old") && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(run.await("ZLiteLabel", "Upgrade Failed.Please retry."));
        QVERIFY2(clock.elapsed() < 5000 + 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(QDir(zrt::dirs::officeHome() + "/update/down").entryList(QDir::Files).isEmpty());
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestUpgradeOffer)
#include "tst_upgradeoffer.moc"
