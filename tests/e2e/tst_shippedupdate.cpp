// An update as a maker ships it and a user takes it, step by step as the page on updates tells them: an installation
// laid out for updates with its desktop entry, a package that the package tool makes of an installed prefix, a feed on
// a web server, the offer, the update and the restart, and then every way in starting the new version.

#include "servedcloud.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "updatableinstall.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>

namespace {

constexpr char OldVersion[] = "12.1.0.1";
constexpr char NewVersion[] = "12.1.0.2";
constexpr char EntryName[] = "Tolvane.Rizoze.ZDrovane.desktop";

/// The user's steps, read from the page's section on an installation laid out for updates and run as they stand: only
/// the installation's folder, which the first line names, and the build's folder are this test's.
QString userSteps()
{
    const QString page = QString::fromUtf8(test::readFile(DROV_SOURCE_DIR "/docs/update.md"));
    const int section = page.indexOf("\n## An installation laid out for updates\n");
    const QRegularExpression block("```sh\n(.*?)```", QRegularExpression::DotMatchesEverythingOption);
    QStringList lines = block.match(page, qMax(section, 0)).captured(1).split('\n', Qt::SkipEmptyParts);
    if (section < 0 || lines.isEmpty() || !lines.first().startsWith("ROOT="))
        return {};
    lines.removeFirst();
    return lines.join('\n').replace("cmake --install build/release ", "cmake --install \"$BUILD\" ") + '\n';
}

/// Runs the steps with sh in \a folder, with \a environment added; their output when they fail.
QString runSteps(const QString &steps, const QString &folder, const QMap<QString, QString> &environment)
{
    QProcess shell;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto each = environment.begin(); each != environment.end(); ++each)
        variables.insert(each.key(), each.value());
    // The page's `cmake` is the one that built the tree.
    variables.insert("PATH", QFileInfo(DROV_CMAKE).path() + ':' + variables.value("PATH"));
    shell.setProcessEnvironment(variables);
    shell.setWorkingDirectory(folder);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start("/bin/sh", {"-e", "-c", steps});
    if (!shell.waitForFinished(test::Patience * 4) || shell.exitStatus() != QProcess::NormalExit
        || shell.exitCode() != 0)
        return "the steps failed: " + QString::fromUtf8(shell.readAll());
    return {};
}

QString execLine(const QString &entry)
{
    for (const QString &line : QString::fromUtf8(test::readFile(entry)).split('\n')) {
        if (line.startsWith("Exec="))
            return line;
    }
    return {};
}

} // namespace

class ShippedUpdateTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

    QString root() const { return m_work.filePath("opt/ardo"); }
    QString versionDir(const QString &version) const { return root() + "/versions/" + version; }
    QString entry() const { return qEnvironmentVariable("XDG_DATA_HOME") + "/applications/" + EntryName; }

    /// The programs of the run, none of them from another version than \a version.
    static bool allRunFrom(const test::SuiteRun &run, const QString &folder)
    {
        const QList<qint64> pids = run.processes();
        return !pids.isEmpty() && std::all_of(pids.begin(), pids.end(), [&](qint64 pid) {
            return QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).startsWith(folder + '/');
        });
    }

    /// Starts the suite as the desktop does, through the entry's own command. A new home with the installation's own
    /// switches is asked for no consent to the privacy terms, so the window is all that comes.
    static bool startFromTheEntry(test::SuiteRun &run, const QString &entry)
    {
        run.setLauncher(QStandardPaths::findExecutable("gio"));
        if (run.awaitExit(run.launch({"launch", entry})) != 0)
            return false;
        return bool(run.await("ZDrovTabBar2024"));
    }

    static bool closeAll(const test::SuiteRun &run)
    {
        if (!run.click("ZDrovCloseButton"))
            return false;
        // A cloud service that a shell started ends 30 s after its last client has gone, which is as long as the test
        // waits: once everything else has ended, it is asked to end as the session's end would.
        if (!QTest::qWaitFor([&] { return run.processes().size() == run.processes("serve").size(); }, test::Patience))
            return false;
        for (const qint64 service : run.processes("serve"))
            ::kill(pid_t(service), SIGTERM);
        return QTest::qWaitFor([&] { return run.processes().isEmpty(); }, test::Patience);
    }

private slots:
    void initTestCase() { QVERIFY2(!QStandardPaths::findExecutable("gio").isEmpty(), "gio is missing"); }

    void aShippedUpdateStartsFromEveryWayIn()
    {
        // The maker: the next version installed into a folder of its own, named relative to where the maker works,
        // and packed. A build configured with -DDROV_VERSION=12.1.0.2 differs from this one in its version alone.
        QProcess install;
        install.setWorkingDirectory(m_work.path());
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DROV_CMAKE, {"--install", DROV_BUILD_DIR, "--prefix", "stage/12.1.0.2"});
        QVERIFY(install.waitForFinished(test::Patience * 4));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        test::writeFile(m_work.filePath("stage/12.1.0.2/lib/ardooffice/version"), QByteArray(NewVersion) + '\n');
        QProcess pack;
        pack.setWorkingDirectory(m_work.path());
        pack.start(QCoreApplication::applicationDirPath() + "/zpackage",
                   {"make", DROV_TEST_KEYS_DIR "/test.key", "stage/12.1.0.2", "ardo-12.1.0.2.zpkg"});
        QVERIFY(pack.waitForFinished(test::Patience * 4));
        QVERIFY2(pack.exitCode() == 0, pack.readAllStandardError().constData());
        const QRegularExpressionMatch printed =
            QRegularExpression("^ardo-12.1.0.2.zpkg: version 12.1.0.2, (\\d+) bytes\n$")
                .match(QString::fromUtf8(pack.readAllStandardOutput()));
        QVERIFY(printed.hasMatch());
        const qint64 size = printed.captured(1).toLongLong();
        QCOMPARE(size, QFileInfo(m_work.filePath("ardo-12.1.0.2.zpkg")).size());

        // The feed beside the package on the maker's server, naming the size that the tool printed.
        test::DownloadServer server;
        const QJsonObject feed{{"version", NewVersion},
                               {"package", "ardo-12.1.0.2.zpkg"},
                               {"size", double(size)},
                               {"notice", QJsonObject{{"title", "ARDO Office 12.1.0.2"},
                                                      {"content", "Faster start"},
                                                      {"buttonContent", "Update Now"}}}};
        server.addRoute("/ardo/feed.json", test::DownloadRoute(200, QJsonDocument(feed).toJson()));
        server.addRoute("/ardo/ardo-12.1.0.2.zpkg",
                        test::DownloadRoute(200, test::readFile(m_work.filePath("ardo-12.1.0.2.zpkg"))));

        // The user: the installation and its entry, and the feed added to the user's settings.
        test::SuiteRun run;
        const QString steps = userSteps();
        QVERIFY2(steps.contains("cmake --install \"$BUILD\" --prefix"), qPrintable(steps));
        const QString failed = runSteps(steps, m_work.path(), {{"ROOT", root()}, {"BUILD", DROV_BUILD_DIR}});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(QFileInfo(entry()).isSymLink());
        const QString command = QString("Exec=\"%1/current/bin/ardo\" %F").arg(root());
        QCOMPARE(execLine(entry()), command);
        const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + "/ardooffice/registry.json";
        QJsonObject keys = QJsonDocument::fromJson(test::readFile(settings)).object();
        QJsonObject updateInfo = keys.value("Software/Tolvane/Rizoze/6.0/Common/updateinfo").toObject();
        updateInfo.insert("UpdateFeed", server.url("/ardo/feed.json").toString());
        keys.insert("Software/Tolvane/Rizoze/6.0/Common/updateinfo", updateInfo);
        test::writeFile(settings, QJsonDocument(keys).toJson());

        // The first start knows of no offer; its end checks the feed and finds one.
        QVERIFY(startFromTheEntry(run, entry()));
        QVERIFY(allRunFrom(run, versionDir(OldVersion)));
        QVERIFY(!run.find("ZUpgradeBtnOnTabBar2024"));
        QVERIFY(closeAll(run));
        EVENTUALLY(test::lastUpdaterRun().endsWith("Update Exit."));
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));

        // The next start offers it; Update Now installs it and Restart starts the new version, the cloud service
        // that the old version's shell was connected to among its programs.
        QProcess oldService;
        oldService.setProcessEnvironment(run.environment());
        oldService.start(versionDir(OldVersion) + "/lib/ardooffice/zcloudservice", {"serve"});
        QVERIFY(oldService.waitForStarted());
        EVENTUALLY(test::cloudServes(run, oldService.processId()));
        QVERIFY(startFromTheEntry(run, entry()));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel") && run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("FinishedInstall"));
        QCOMPARE(QFile::symLinkTarget(root() + "/current"), versionDir(NewVersion));
        QVERIFY(run.await("ZLiteLabel", "New Version Installed"));
        QVERIFY(run.click("ZLiteButton", "Restart"));
        EVENTUALLY(allRunFrom(run, versionDir(NewVersion)) && run.find("ZDrovTabBar2024"));
        EVENTUALLY(oldService.state() == QProcess::NotRunning);
        QCOMPARE(oldService.exitStatus(), QProcess::NormalExit);
        QCOMPARE(oldService.exitCode(), 0);
        QVERIFY(!run.find("ZUpgradeBtnOnTabBar2024"));
        QVERIFY(closeAll(run));

        // The entry, which the new version's is now, still starts the launcher through `current`.
        QCOMPARE(execLine(entry()), command);
        QVERIFY(startFromTheEntry(run, entry()));
        QVERIFY(allRunFrom(run, versionDir(NewVersion)));
        QVERIFY(!run.find("ZUpgradeBtnOnTabBar2024"));
        QVERIFY(closeAll(run));

        // The old version's own launcher hands over to the new one.
        run.setLauncher(versionDir(OldVersion) + "/bin/ardo");
        run.launch();
        QVERIFY(run.await("ZDrovTabBar2024"));
        QVERIFY(allRunFrom(run, versionDir(NewVersion)));
        QVERIFY(closeAll(run));
        QCOMPARE(run.errorOutput(), QString());

        // Where `current` names no installed version, an older launcher says why and goes on as itself.
        QVERIFY(QFile::remove(root() + "/current"));
        QVERIFY(QFile::link("versions/12.1.0.9", root() + "/current"));
        QProcess older;
        older.start(versionDir(OldVersion) + "/bin/ardo", {"Run", "zrt", "absentEntry"});
        QVERIFY(older.waitForFinished(test::Patience));
        const QString said = QString::fromUtf8(older.readAllStandardError());
        const QString why = QString("ARDO Office cannot start the current version, %1/current/lib/ardooffice/ardo: "
                                    "%1/current names no installed version. %2 starts instead.\n")
                                .arg(root(), versionDir(OldVersion));
        QVERIFY2(said.startsWith(why) && said.contains("has no entry absentEntry"), qPrintable(said));
    }
};

DROV_GUI_TEST_MAIN(ShippedUpdateTest)
#include "tst_shippedupdate.moc"
