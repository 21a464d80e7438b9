#include "crashedshell.h"
#include "diagnostics/crash/forcekilllist.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/registry.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/settings.h"

#include <csignal>
#include <optional>

// The desktop's session ends under a shell whose document has changes that no backup holds yet: the X server closes the
// programs' connections, as it does when it goes, or the document process is hung up or asked to end. The changes are
// backed up all the same, and the next start brings them back. A shell whose display goes keeps, as its orderly end
// would, what the next start reads: the window's place, and that this end was no crash. A session manager's end of the
// session ends the shell in order, and neither the shell nor the document process calls that end off.

namespace {

QString forceKillEntry(qint64 pid)
{
    return QString("%1/%2").arg(ForceKillListGroup).arg(pid);
}

QStringList runMarks()
{
    return QDir(os::cacheDir() + "/runs").entryList(QDir::Files);
}

bool windowPlaceKept()
{
    const os::Registry settings(os::Hive::User, os::Registry::productKey("6.0/ardooffice/Application Settings"));
    return settings.value("WindowWidth").toInt() > 0 && settings.value("WindowHeight").toInt() > 0;
}

// Other programs of the suite join the session too, as the shell starts them.
QString nextNews(test::Peer &manager)
{
    QString line;
    do
        line = manager.nextLine();
    while (line == "registered");
    return line;
}

qint64 documentProcess(const test::SuiteRun &run)
{
    for (const qint64 pid : run.processes()) {
        if (os::processName(pid) == "zdocument")
            return pid;
    }
    return 0;
}

} // namespace

class TestEndedSession : public QObject
{
    Q_OBJECT

private slots:
    void changesSinceTheLastBackupAreKept_data()
    {
        QTest::addColumn<QString>("how");
        // The toolkit's report of the lost display comes also where the user's logging rules turn warnings off.
        // Under a session manager free to ask the user, the document process does not call the session's end off.
        for (const char *how : {"display gone", "display gone, warnings off", "document hung up", "document terminated",
                                "session ended, free to ask the user"})
            QTest::newRow(how) << how;
    }

    void changesSinceTheLastBackupAreKept()
    {
        QFETCH(QString, how);
        const bool displayGone = how.startsWith("display gone");
        const bool sessionEnded = how.startsWith("session ended");
        test::SuiteRun run;
        std::optional<test::Peer> manager;
        if (sessionEnded) {
            manager.emplace("peer_sessionmanager");
            const QString address = manager->nextLine();
            QVERIFY(!address.isEmpty());
            run.environment().insert("SESSION_MANAGER", address);
        }
        if (how.endsWith("warnings off"))
            run.environment().insert("QT_LOGGING_RULES", "*.warning=false");
        const QString document = run.path("a.docx");
        test::writeFile(document, "saved");
        QProcess *shell = run.start({document});
        QVERIFY2(shell && run.awaitEditing("saved"), qPrintable(run.describeScreen()));
        run.type("backed ");
        QVERIFY(run.awaitEditing("backed saved"));
        E2E_VERIFY(test::backupHolds(document, "backed saved"));
        const qint64 editor = documentProcess(run);
        QVERIFY(editor);
        const qint64 shellPid = shell->processId();
        QVERIFY(ZArdoOfficeAppSettings().contains(forceKillEntry(shellPid)));
        QCOMPARE(runMarks().size(), 1);
        QVERIFY(!windowPlaceKept());

        // Ended at once: a backup follows a change only after a moment.
        run.type("typed ");
        QVERIFY(run.awaitEditing("backed typed saved"));
        if (displayGone) {
            // The document's first, whose end the shell would otherwise bring about.
            const QString editorWindow = QString::number(run.find("QPlainTextEdit").window());
            const QString shellWindow = QString::number(run.find("ZDrovMainWindow").window());
            test::xdotool({"windowkill", editorWindow});
            test::xdotool({"windowkill", shellWindow});
        } else if (sessionEnded)
            manager->sendLine("end 2");
        else
            QVERIFY(test::signalProcessId(editor, how == "document hung up" ? SIGHUP : SIGTERM));
        E2E_VERIFY(!os::isProcessAlive(editor));
        QVERIFY(test::backupHolds(document, "backed typed saved"));
        if (displayGone) {
            // The toolkit's own end, without a display.
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 1);
            // The toolkit's report of it, which the logging rules keep back or let through as they do any other.
            const bool reported = test::readFile(run.path("../stderr")).contains("X11 connection broke");
            QCOMPARE(reported, !how.endsWith("warnings off"));
            QVERIFY(!ZArdoOfficeAppSettings().contains(forceKillEntry(shellPid)));
            QCOMPARE(runMarks(), QStringList());
            QVERIFY(windowPlaceKept());
        } else {
            // The shell goes as the session does.
            QVERIFY(test::signalProcess(*shell, SIGKILL));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), -1);
            if (sessionEnded)
                QCOMPARE(nextNews(*manager), "ended");
        }
        E2E_VERIFY(run.processes().isEmpty());

        QVERIFY2(run.start(), qPrintable(run.describeScreen()));
        QVERIFY2(run.await("QPlainTextEdit", "backed typed saved"), qPrintable(run.describeScreen()));
        QCOMPARE(test::readFile(document), QByteArray("saved"));
        // Only a shell killed outright ended abnormally.
        QCOMPARE(zrt::ZCommonSettings().value("zrpt/AbnormalEnds").toInt(), displayGone ? 0 : 1);
    }

    void aSessionManagersEndEndsTheShellInOrder_data()
    {
        QTest::addColumn<int>("interaction");
        QTest::newRow("without asking the user") << 0;
        QTest::newRow("free to ask the user") << 2;
    }

    void aSessionManagersEndEndsTheShellInOrder()
    {
        QFETCH(int, interaction);
        test::SuiteRun run;
        test::Peer manager("peer_sessionmanager");
        const QString address = manager.nextLine();
        QVERIFY(!address.isEmpty());
        run.environment().insert("SESSION_MANAGER", address);
        QProcess *shell = run.start();
        QVERIFY2(shell && run.await("ZDrovMainWindow"), qPrintable(run.describeScreen()));
        QCOMPARE(manager.nextLine(), "registered");
        QVERIFY(ZArdoOfficeAppSettings().contains(forceKillEntry(shell->processId())));
        const qint64 shellPid = shell->processId();

        manager.sendLine(QString("end %1").arg(interaction));
        QCOMPARE(nextNews(manager), "ended");
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QVERIFY(!ZArdoOfficeAppSettings().contains(forceKillEntry(shellPid)));
        QCOMPARE(runMarks(), QStringList());
    }
};

DROV_GUI_TEST_MAIN(TestEndedSession)

#include "tst_endedsession.moc"
