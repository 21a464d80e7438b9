#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "update/helper/installermutexes.h"
#include "util/settings/zdrovsettings.h"

namespace {

bool showsWindow(const test::Peer &shell)
{
    return !test::xdotool({"search", "--onlyvisible", "--pid", QString::number(shell.processId())}).isEmpty();
}

bool isTaggedRunning(const test::Peer &shell)
{
    const QStringList tag = ZArdoOfficeAppSettings().value("RestartAppInfo").toString().split(',');
    return tag.contains(QString::number(shell.processId()));
}

bool crashWasNoticed()
{
    return test::postedEvents("ardoupdate_execautoupdate").value(0).value("iscrash") == "true";
}

} // namespace

/// Starts of the real shell that follow a crash or meet an installer.
class InterruptedStartTest : public QObject
{
    Q_OBJECT

private slots:
    void startAfterKillKnowsOfItAndTakesHandOvers()
    {
        test::Peer killed("ardo");
        EVENTUALLY(showsWindow(killed) && isTaggedRunning(killed));
        QVERIFY(!crashWasNoticed());
        killed.killHard();

        test::Peer next("ardo");
        EVENTUALLY(showsWindow(next));
        EVENTUALLY(crashWasNoticed());
        QCOMPARE(test::Peer("ardo").awaitExit(), 0);
        QVERIFY(isTaggedRunning(next));

        const QString pid = QString::number(next.processId());
        next.terminate();
        QCOMPARE(next.awaitExit(), 0);
        QVERIFY(!ZArdoOfficeAppSettings().value("RestartAppInfo").toString().contains(pid));
    }

    void installerKeepsTheShellFromStarting()
    {
        {
            const os::NamedMutex setup(InstallerMutex::Setup);
            test::Peer refused("ardo");
            EVENTUALLY(showsWindow(refused));
            const auto dismissed = [&] {
                test::pressKeys("Return");
                return refused.state() == QProcess::NotRunning;
            };
            // Each look presses Return once more, so none is taken after the refusal has ended.
            QVERIFY(QTest::qWaitFor(dismissed, test::Patience));
            QCOMPARE(refused.awaitExit(), 0);
        }

        test::Peer shell("ardo");
        EVENTUALLY(showsWindow(shell) && os::NamedMutex::exists(InstallerMutex::Shell));
    }
};

DROV_GUI_TEST_MAIN(InterruptedStartTest)
#include "tst_interruptedstart.moc"
