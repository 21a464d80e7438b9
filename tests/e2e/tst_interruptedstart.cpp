#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "update/helper/installermutexes.h"
#include "util/settings/zdrovsettings.h"

#include <algorithm>
#include <memory>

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

// The starts of this test process that have recovered a crash so far.
int crashesNoticed()
{
    const auto events = test::postedEvents("ardoupdate_execautoupdate");
    return int(std::count_if(events.begin(), events.end(),
                             [](const QVariantMap &event) { return event.value("iscrash").toString() == "true"; }));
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
        startRefusedByAnInstaller();
        if (QTest::currentTestFailed())
            return;
        test::Peer shell("ardo");
        EVENTUALLY(showsWindow(shell) && os::NamedMutex::exists(InstallerMutex::Shell));
    }

    // A start that finds the crash takes it over; one that ends before it has brought anything of it back leaves it to
    // the next shell.
    void aCrashOutlastsAStartThatDoesNotRecoverIt_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::newRow("refused by an installer") << false;
        QTest::newRow("embedded in another program") << true;
    }

    void aCrashOutlastsAStartThatDoesNotRecoverIt()
    {
        QFETCH(bool, embedded);
        // What the tests before left is recovered first, by a shell that ends in order.
        {
            test::Peer earlier("ardo");
            EVENTUALLY(showsWindow(earlier));
            earlier.terminate();
            QCOMPARE(earlier.awaitExit(), 0);
        }
        const int noticed = crashesNoticed();
        test::Peer killed("ardo");
        EVENTUALLY(showsWindow(killed) && isTaggedRunning(killed));
        killed.killHard();

        if (embedded) {
            test::Peer host("ardo", {"-embedding"});
            // Up, and so able to quit in order.
            EVENTUALLY(os::NamedMutex::exists(InstallerMutex::Shell));
            host.terminate();
            QCOMPARE(host.awaitExit(), 0);
        } else {
            startRefusedByAnInstaller();
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(crashesNoticed(), noticed);

        test::Peer next("ardo");
        EVENTUALLY(showsWindow(next));
        EVENTUALLY(crashesNoticed() == noticed + 1);
    }

    // A prestarted shell that nobody has taken into use yet makes way for an installer that starts: it ends, and the
    // next start finds no crash of it, only one that it found itself and has brought nothing back of. One that a
    // launch has taken into use stays.
    void anUnusedPrestartedShellMakesWayForAnInstaller_data()
    {
        QTest::addColumn<bool>("used");
        QTest::addColumn<bool>("afterACrash");
        QTest::newRow("unused") << false << false;
        QTest::newRow("unused, after a crash") << false << true;
        QTest::newRow("taken into use") << true << false;
    }

    void anUnusedPrestartedShellMakesWayForAnInstaller()
    {
        QFETCH(bool, used);
        QFETCH(bool, afterACrash);
        ZArdoOfficeAppSettings().setValue("RestartAppInfo", afterACrash ? "-1" : "0");
        const int noticed = crashesNoticed();
        test::Peer prestarted("ardo", {"/prestart-type=1"});
        EVENTUALLY(isTaggedRunning(prestarted));
        QVERIFY(!showsWindow(prestarted));
        if (used) {
            QCOMPARE(test::Peer("ardo").awaitExit(), 0);
            EVENTUALLY(showsWindow(prestarted));
        }

        auto setup = std::make_unique<os::NamedMutex>(InstallerMutex::Setup);
        if (used) {
            // Several of the looks that an unused one makes.
            QTest::qWait(3000);
            QCOMPARE(prestarted.state(), QProcess::Running);
            setup.reset();
            prestarted.terminate();
            QCOMPARE(prestarted.awaitExit(), 0);
            return;
        }
        QCOMPARE(prestarted.awaitExit(), 255);
        QStringList tag = ZArdoOfficeAppSettings().value("RestartAppInfo").toString().split(',');
        tag.removeAll("");
        tag.removeAll("0");
        QCOMPARE(tag, afterACrash ? QStringList{"-1"} : QStringList());
        setup.reset();
        if (afterACrash) {
            test::Peer next("ardo");
            EVENTUALLY(showsWindow(next) && crashesNoticed() == noticed + 1);
        }
    }

private:
    static void startRefusedByAnInstaller()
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
};

DROV_GUI_TEST_MAIN(InterruptedStartTest)
#include "tst_interruptedstart.moc"
