// The update front end without an offer, and with an offer but no updater program to ask.

#include "os/registry.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QElapsedTimer>

namespace {

constexpr char StatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
// Newer than any build.
constexpr char OfferedVersion[] = "99.0.0.1";
constexpr int UpdaterAnswerMs = 5000;

QString shellLog()
{
    return QString::fromUtf8(test::readFile(qEnvironmentVariable("XDG_DATA_HOME") + "/ardooffice/log/ardo.log"));
}

QString mappedFiles(qint64 pid)
{
    return QString::fromUtf8(test::readFile(QString("/proc/%1/maps").arg(pid)));
}

QString updaterLog()
{
    const QDir folder(zrt::dirs::officeHome() + "/update/log");
    QString text;
    for (const QString &name : folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name))
        text += QString::fromUtf8(test::readFile(folder.filePath(name)));
    return text;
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

    void withoutTheUpdaterUpdateNowFailsAtOnce()
    {
        test::SuiteRun run;
        run.uninstall("ardoupdate");
        // What an earlier check of the updater left.
        os::Registry(os::Hive::User, StatusKey).setValues({{"ardoNewVersion", OfferedVersion}, {"RunningPid", 0}});
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateMode", "manual");

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old"));
        QVERIFY(run.await("ZUpgradeBtnOnTabBar2024"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.await("ZLiteButton", "Update Now"));

        QElapsedTimer clock;
        clock.start();
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QVERIFY(run.await("ZLiteLabel", "Upgrade Failed.Please retry."));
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
