// The update front end without an offer, with an offer but no updater program to ask, and without a trusted updater
// to run, which the support servers repair.

#include "os/paths.h"
#include "os/registry.h"
#include "support/desktop.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/signing.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr char StatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
// Newer than any build.
constexpr char OfferedVersion[] = "99.0.0.1";
constexpr int UpdaterAnswerMs = 5000;
// Longer than any period of the front end's timers.
constexpr int QuietMs = 6000;

QString shellLog()
{
    return QString::fromUtf8(test::readFile(qEnvironmentVariable("XDG_DATA_HOME") + "/ardooffice/log/ardo.log"));
}

QString mappedFiles(qint64 pid)
{
    return QString::fromUtf8(test::readFile(QString("/proc/%1/maps").arg(pid)));
}

QString repairPackagePath()
{
    return zrt::dirs::tolvaneHome() + "/razizo6/update/down/drov/updatepatch";
}

// The events that the shells of this run posted; the test's own service still writes where the first run was.
QList<QVariantMap> repairResults()
{
    return test::recordsIn(os::dataDir() + "/statistics/events.jsonl", "name", "ardoupdate_drovrepairresult", "fields");
}

// A repair package that records how it was started, beside itself.
QByteArray repairPackage()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("package");
    test::writeFile(path, "#!/bin/sh\nprintf '%s' \"$*\" >> \"$0.ran\"\nexit 0\n");
    test::signFile(path);
    return test::readFile(path);
}

QString updaterLog()
{
    const QDir folder(zrt::dirs::officeHome() + "/update/log");
    QString text;
    for (const QString &name : folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name))
        text += QString::fromUtf8(test::readFile(folder.filePath(name)));
    return text;
}

/// The top-level windows of the process that the X server holds unmapped, as another client sees them.
QStringList hiddenTopLevels(qint64 pid)
{
    QStringList hidden;
    const QString tree = test::Peer::output(QStandardPaths::findExecutable("xwininfo"), {"-root", "-children"});
    static const QRegularExpression child("^\\s+(0x[0-9a-f]+) ");
    for (const QString &line : tree.split('\n')) {
        const QString window = child.match(line).captured(1);
        if (window.isEmpty())
            continue;
        const QString owner =
            test::Peer::output(QStandardPaths::findExecutable("xprop"), {"-id", window, "_NET_WM_PID"});
        if (owner.section(" = ", 1).toLongLong() != pid)
            continue;
        const QString state = test::Peer::output(QStandardPaths::findExecutable("xwininfo"), {"-id", window});
        if (state.contains("Map State: IsUnMapped"))
            hidden << window;
    }
    return hidden;
}

/// How many inotify watches the process holds, read from its descriptors.
int inotifyWatches(qint64 pid)
{
    const QDir descriptors(QString("/proc/%1/fdinfo").arg(pid));
    int watches = 0;
    for (const QString &name : descriptors.entryList(QDir::Files))
        watches += test::readFile(descriptors.filePath(name)).count("inotify wd:");
    return watches;
}

/// How often the process's main thread has woken up.
qint64 wakeups(qint64 pid)
{
    const QString status = QString::fromUtf8(test::readFile(QString("/proc/%1/task/%1/status").arg(pid)));
    static const QRegularExpression switches("ctxt_switches:\\s+(\\d+)");
    qint64 count = 0;
    for (QRegularExpressionMatchIterator each = switches.globalMatch(status); each.hasNext();)
        count += each.next().captured(1).toLongLong();
    return count;
}

/// Whether the process's main thread, once its start's work is done, sleeps through a quiet stretch: a timer that
/// fires as often as that never lets it.
bool comesToRest(qint64 pid)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < test::Patience) {
        const qint64 before = wakeups(pid);
        QTest::qWait(QuietMs);
        if (wakeups(pid) == before)
            return true;
    }
    return false;
}

} // namespace

class TestUpgradeAbsent : public QObject
{
    Q_OBJECT

private slots:
    void withoutAFeedNothingShowsAndNothingIsWritten()
    {
        test::SuiteRun run;
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZDrovTabBar2024"));
        QVERIFY(!run.find("ZUpgradeBtnOnTabBar2024"));
        // Until a version is on offer the front end only reads.
        QVERIFY(!mappedFiles(shell->processId()).contains("libQt5Network"));
        QVERIFY(!mappedFiles(shell->processId()).contains("libzcipher"));
        QVERIFY(!shellLog().contains("ZDrovArdoUpdateProxy::checkUpdateStatus"));
        QVERIFY(!shellLog().contains("ZListeningWindowForUpdatedData"));

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        // The updater that the shell's end runs has nothing to read, and writes nothing.
        EVENTUALLY(updaterLog().contains("Update Exit."));
        QCOMPARE(os::Registry(os::Hive::User, StatusKey).allKeys(), QStringList());
        QCOMPARE(run.errorOutput(), QString());
    }

    // Seen from outside the shell: before an offer the front end has made no listening window, added no watch and
    // runs no timer; with one, the same view finds its window.
    void beforeAnOfferTheFrontEndListensForNothing()
    {
        int othersWatches = 0;
        {
            // What the rest of the shell watches; the registry's one watch serves every key watched in it.
            test::SuiteRun run;
            test::setSwitches({{"DrovArdoUpdateProxy", false}});
            QProcess *shell = run.start();
            QVERIFY(shell && run.await("ZDrovTabBar2024"));
            othersWatches = inotifyWatches(shell->processId());
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        }
        {
            test::SuiteRun run;
            QProcess *shell = run.start();
            QVERIFY(shell && run.await("ZDrovTabBar2024"));
            const qint64 pid = shell->processId();
            QCOMPARE(hiddenTopLevels(pid), QStringList());
            QCOMPARE(inotifyWatches(pid), othersWatches);
            QVERIFY(comesToRest(pid));
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        }
        test::SuiteRun run;
        os::Registry(os::Hive::User, StatusKey).setValues({{"ardoNewVersion", OfferedVersion}, {"RunningPid", 0}});
        // An offer stands while a feed is set to take it from.
        os::Registry(os::Hive::User, UpdateInfoKey)
            .setValues({{"UpdateMode", "manual"}, {"UpdateFeed", run.path("feed.json")}});
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZUpgradeBtnOnTabBar2024"));
        E2E_COMPARE(hiddenTopLevels(shell->processId()).size(), 1);
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    void aMissingUpdaterIsRepairedFromTheSupportServers_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("emptyFirstDescription");
        QTest::addColumn<bool>("changedPackage");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("errorCode");
        const QStringList both{"/first/updatepatch.ini", "/second/updatepatch.ini", "/package"};
        QTest::newRow("signed") << 3 << false << false << QStringList{"/first/updatepatch.ini", "/package"} << "0";
        QTest::newRow("empty description") << 3 << true << false << both << "0";
        QTest::newRow("changed package") << 3 << false << true << QStringList{"/first/updatepatch.ini", "/package"}
                                         << "3";
        QTest::newRow("policy 0") << 0 << false << false << QStringList() << QString();
    }

    void aMissingUpdaterIsRepairedFromTheSupportServers()
    {
        QFETCH(int, policy);
        QFETCH(bool, emptyFirstDescription);
        QFETCH(bool, changedPackage);
        test::SuiteRun run;
        run.uninstall("ardoupdate");
        test::DownloadServer server;
        QByteArray package = repairPackage();
        if (changedPackage)
            package.replace("exit 0", "exit 1");
        const QByteArray md5 = QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex();
        const QByteArray description = "[default]\nurl=" + server.url("/package").toString().toUtf8() + "\nmd5=" + md5;
        server.addRoute("/first/updatepatch.ini", test::DownloadRoute(200, emptyFirstDescription ? "" : description));
        server.addRoute("/second/updatepatch.ini", test::DownloadRoute(200, description));
        server.addRoute("/package", test::DownloadRoute(200, package));
        test::setSwitches({{"ArdoUpdateisNeedHighPrivilege", true},
                           {"EnableStartupRepairCheck", true},
                           {"Servers", QJsonObject{{"supportSecSvr", server.url("/first").toString()},
                                                   {"supportSvr", server.url("/second").toString()}}}});
        os::Registry updateInfo(os::Hive::User, UpdateInfoKey);
        updateInfo.setValues({{"UseUpdateSelfSvrPolicy", policy}, {"ForceUpdateOnStart", true}});

        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZDrovTabBar2024"));
        // The check is made once a day, whatever it found.
        EVENTUALLY(updateInfo.contains("drovstartuprepairdate"));
        QFETCH(QString, errorCode);
        if (!errorCode.isEmpty())
            EVENTUALLY(!repairResults().isEmpty());
        QTEST(server.requests(), "asked");
        const QList<QVariantMap> results = repairResults();
        QCOMPARE(results.isEmpty() ? QString() : results.last()["errorcode"].toString(), errorCode);
        if (errorCode == "0")
            BECOMES(test::readFile(repairPackagePath() + ".ran"), "/S");
        else
            QVERIFY(!QFile::exists(repairPackagePath() + ".ran"));

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        // It ran once, with its one switch.
        if (errorCode == "0")
            QCOMPARE(test::readFile(repairPackagePath() + ".ran"), "/S");
    }

    void withoutTheUpdaterUpdateNowFailsAtOnce()
    {
        test::SuiteRun run;
        run.uninstall("ardoupdate");
        // What an earlier check of the updater left.
        os::Registry(os::Hive::User, StatusKey).setValues({{"ardoNewVersion", OfferedVersion}, {"RunningPid", 0}});
        // An offer stands while a feed is set to take it from.
        os::Registry(os::Hive::User, UpdateInfoKey)
            .setValues({{"UpdateMode", "manual"}, {"UpdateFeed", run.path("feed.json")}});

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old"));
        QVERIFY(run.await("ZUpgradeBtnOnTabBar2024"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.await("ZLiteButton", "Update Now"));

        QElapsedTimer clock;
        clock.start();
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QVERIFY(run.await("ZLiteLabel", "The update failed. Please retry."));
        QVERIFY2(clock.elapsed() < UpdaterAnswerMs, qPrintable(QString::number(clock.elapsed())));
        run.savePicture("upgrade-without-updater");
        QCOMPARE(os::Registry(os::Hive::User, StatusKey).value("ardoUpdateStatus").toString(), "UpdateError");
        QVERIFY(!QFileInfo::exists(zrt::dirs::officeHome() + "/update/down"));

        // The document is still there to edit, and the shell still quits.
        QVERIFY(run.click("ZDrovTabBar2024"));
        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QVERIFY(run.await("QDialog"));
        test::pressKeys("alt+d");
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestUpgradeAbsent)
#include "tst_upgradeabsent.moc"
