#include "os/process.h"
#include "os/registry.h"
#include "support/crashreports.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/shell/suspendedwriter.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/info.h"

#include <csignal>

namespace {

// Read from this run's own folders, which the test's statistics service does not know.
QList<QJsonObject> posted(const char *name)
{
    QList<QJsonObject> events;
    for (const QByteArray &line : test::readFile(os::dataDir() + "/statistics/events.jsonl").split('\n')) {
        if (const QJsonObject event = QJsonDocument::fromJson(line).object(); event["name"] == name)
            events << event["fields"].toObject();
    }
    return events;
}

} // namespace

class TestShellCrash : public QObject
{
    Q_OBJECT

private slots:
    void faultIsReportedAndRestartsTwice_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("own handlers") << "0" << 1;
        QTest::newRow("crash-dumper client") << "1" << 139;
    }

    void faultIsReportedAndRestartsTwice()
    {
        QFETCH(QString, client);
        test::SuiteRun run({"faulty"});
        os::Registry(os::Hive::User, os::Registry::productKey("6.0/drovane/Application Settings"))
            .setValue("crashDumperClient", client);
        QProcess *first = run.start({"/from=test"});
        QVERIFY(first);
        qint64 shell = first->processId();
        const auto fault = [&] { test::writeFile(run.path(QString("fault-%1").arg(shell)), {}); };

        for (int restart = 1; restart <= 2; ++restart) {
            fault();
            const QString recover = QString("recover%1").arg(restart);
            E2E_COMPARE(run.processes(recover).size(), 1);
            const qint64 crashed = std::exchange(shell, run.processes(recover).first());
            QVERIFY(!os::isProcessAlive(crashed));
            QCOMPARE(os::processArguments(shell).mid(1), (QStringList{recover, QString("/cpid=%1").arg(crashed)}));
            E2E_COMPARE(run.find("ZDrovMainWindow").pid, shell);
            E2E_COMPARE(posted("stability_exit").size(), restart);
            QCOMPARE(posted("stability_exit").last()["crashcount"], "1");
        }
        QTEST(run.awaitExit(*first), "exitCode");

        // Whatever is to restart the shell exists before the crashed one has gone.
        fault();
        E2E_VERIFY(!os::isProcessAlive(shell) && run.processes().isEmpty());
        QCOMPARE(test::crashReports().size(), 3);
        for (const QString &report : test::crashReports()) {
            QVERIFY2(test::topFrame(report).contains("writeToNowhere"), qPrintable(report));
            QVERIFY(report.contains("Signal: SIGSEGV") && report.contains(" xmain+")
                    && report.contains("/libzdrovane.so\n"));
            QCOMPARE(report.contains("v2client"), client == "1");
        }

        for (int start = 0; start < 2; ++start) {
            QProcess *next = run.start();
            QVERIFY(next && run.click("ZDrovCloseButton"));
            QCOMPARE(run.awaitExit(*next), 0);
            QCOMPARE(posted("stability_exit").size(), 3);
        }
    }

    // Suspended in the background, the writer's process cannot see its connection close, yet it ends with the shell
    // like the running workbook's, and leaves its file to the next shell.
    void aSuspendedDocumentEndsWithAKilledShell()
    {
        test::SuiteRun run;
        const test::SuspendedWriter suspended = test::suspendWriterBehindASheet(run);
        QVERIFY(suspended.shell);

        test::signalProcess(*suspended.shell, SIGKILL);
        E2E_VERIFY(!os::isProcessAlive(suspended.writer));
        E2E_VERIFY(run.processes().isEmpty());
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("words"));
        run.type("new ");
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "new words");
    }

    void deadRunsOfThisVersionAreCounted()
    {
        test::SuiteRun run;
        const auto runOnce = [&](const QString &version) {
            ZArdoOfficeAppSettings settings;
            const QDate today = QDate::currentDate();
            settings.setValue("version", version);
            settings.setValue("ICCapturedCrash", 7);
            settings.setValue("drovlist/9000001", today.toString(Qt::ISODate));
            settings.setValue("drovlist/9000002", today.addDays(-1).toString(Qt::ISODate));
            settings.setValue("drovlist/9000003", "no date");
            settings.setValue(QString("drovlist/%1").arg(QCoreApplication::applicationPid()), "alive");
            QProcess *shell = run.start();
            return shell && run.click("ZDrovCloseButton") && run.awaitExit(*shell) == 0;
        };

        ZPluginmgrForceKillSettings().setValue("ZpluginmanagerForceKill", true);
        QVERIFY(runOnce("0.9") && runOnce(zrt::info::version()));
        const QList<QJsonObject> exits{{{"apptype", "DROV"}, {"reason", "Zpluginmgr_timer_to_force_kill"}},
                                       {{"apptype", "DROV"}, {"crashcount", "3"}, {"capturedcrashcount", "7"}}};
        QCOMPARE(posted("stability_exit"), exits);
        QCOMPARE(posted("stability_todayexit").value(0).value("todaycrashcount"), "1");
        QCOMPARE(ZArdoOfficeAppSettings().value("ICCapturedCrash").toInt(), 0);
    }
};

DROV_GUI_TEST_MAIN(TestShellCrash)
#include "tst_shellcrash.moc"
