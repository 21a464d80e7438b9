/*
 * Follows one proxy for the "ardo" document process through launch, connection, suspension, window
 * hosting and end. The proxy is looked up once in initTestCase and shared by the tests, so init()
 * gives it a fresh script, the foreground and an empty list of ends, and cleanup() kills the
 * process and waits until the proxy is idle again. A test usually creates the process, connects a
 * StandInConnection, sends events through it and compares what the proxy reports. What comes from
 * the process or the connection is waited for with BECOMES, EVENTUALLY or settle().
 */
#include "standinprocess.h"

#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/task/zthreadtaskposter.h"
#include "os/namedmutex.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/process/zdrovclientmainwindowproxy.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QWindow>

using Proxy = ZDrovClientProcessProxy;
using test::StandInConnection;

void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

// The page's address serves as its id, the number the shell sends in newMainwindow and gets back
// with the window.
qint64 idOf(const ZDrovArdoPage *page)
{
    return qint64(quintptr(page));
}

ZDrovArdoPage *addPage(const test::TabbedWindow &window)
{
    auto *page = new ZDrovArdoPage(window->centralArea(), ZDrovPage::pageArdo);
    window->centralArea()->addPage(page);
    page->init({});
    return page;
}

} // namespace

class TestClientProcess : public QObject
{
    Q_OBJECT

    Proxy *proxy = nullptr;
    /// The crash flags of the ends that the proxy has reported.
    QList<bool> ends;

    // Settled before it returns, so the proxy has handled the greeting and the process counts as
    // connected.
    std::unique_ptr<StandInConnection> startAndConnect()
    {
        proxy->create();
        auto connection = std::make_unique<StandInConnection>(proxy);
        connection->settle();
        return connection;
    }

    // In the order of the proxy's windows; a window that no page has taken yields a null entry.
    QList<ZDrovArdoPage *> hostingPages() const
    {
        QList<ZDrovArdoPage *> pages;
        for (const ZDrovClientMainWindowProxy *window : proxy->mainWindows())
            pages << window->page();
        return pages;
    }

    // Runs the check by hand: the checkActiveDelay of 3,600,000 set in initTestCase keeps it from
    // starting on its own during a test.
    void checkLiveness() { QVERIFY(QMetaObject::invokeMethod(proxy, "onDelayCheckActive")); }

private slots:
    void initTestCase()
    {
        zrt::ZCommonSettings settings;
        settings.beginGroup("ResourceManager");
        // With suspendDelay at 0 a move to the background leads to the suspend question without a
        // pause, and with quitPrestartedDelay at 1 an unused prestarted process is asked to quit
        // soon.
        settings.setValues(
            {{"enabeSuspend", 1}, {"suspendDelay", 0}, {"quitPrestartedDelay", 1}, {"checkActiveDelay", 3'600'000}});
        proxy = test::processManager()->getClientProcessProxy(ZDrovPage::pageArdo);
        connect(proxy, &Proxy::applicationDestroyed, this, [this](bool crash) { ends << crash; });
    }

    void init()
    {
        test::installDocumentProgram();
        proxy->setForeground(true);
        ends.clear();
    }

    void cleanup()
    {
        test::killProcess(proxy);
        // Both waits matter to the next test, which shares the proxy and would otherwise receive
        // this process's end.
        BECOMES(proxy->status(), Proxy::StatusNone);
        BECOMES(proxy->ghostDesc(), 0);
    }

    void launchesOnceAndConnects()
    {
        test::installDocumentProgram("echo \"$@\" > \"$0.arguments\"; " + test::stayAlive());
        QVERIFY(proxy->create());
        const int pid = proxy->clientPid();
        QVERIFY(proxy->create());
        QCOMPARE(proxy->clientPid(), pid);
        QVERIFY(proxy->isCreateStarting() && !proxy->isValid());
        QCOMPARE(test::processManager()->findClientProcessProxyByDesc(0), nullptr);
        BECOMES(QString(test::readFile(test::documentProgram() + ".arguments")),
                QString("--app=ardo --pipe=%1 --prestart=0 --shell-pid=%2\n")
                    .arg(test::processManager()->getPipeToken())
                    .arg(QCoreApplication::applicationPid()));

        StandInConnection connection(proxy);
        BECOMES(connection.requests->commandLines, 1);
        QCOMPARE(proxy->status(), Proxy::StatusRunning);
        QCOMPARE(test::processManager()->findClientProcessProxyByDesc(proxy->desc()), proxy);
    }

    void reportsAMissingProgramAfterReturning()
    {
        QFile::remove(test::documentProgram());
        QSignalSpy failed(proxy, &Proxy::applicationClientProcessCreateFailed);
        // The return value and the failed signal come at once, but the end is reported from the
        // event loop, so a caller does not meet it inside create().
        QVERIFY(!proxy->create());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(proxy->clientPid(), -1);
        QVERIFY(ends.isEmpty());
        BECOMES(ends, QList{true});
    }

    void refusesToLaunchDuringAnInstallation()
    {
        const os::NamedMutex installer("Global\\ardosetup_C42D7A0A-2868-45FF-92EE-9B7AE7124588");
        zrt::ZVersionSettings().setValue("zpacket/isRunningFlag", true);
        QTimer dismiss;
        // The refusal opens a modal dialog that would hold create() up. The dialog's event loop
        // still runs this timer, which closes it within about 10 ms.
        dismiss.callOnTimeout([] {
            if (auto *message = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                message->reject();
        });
        dismiss.start(10);
        bool refused = false;
        // The flag is up while the end is being reported and down again afterwards, so it is read
        // inside the signal. With dismiss as context the connection ends with this test.
        connect(proxy, &Proxy::applicationDestroyed, &dismiss, [&] { refused = proxy->hasCreateProcessRefuseFlag(); });

        QVERIFY(!proxy->create());
        BECOMES(ends, QList{false});
        QVERIFY(refused && !proxy->hasCreateProcessRefuseFlag());
    }

    void reportsAnExitBeforeConnectingOnce_data()
    {
        QTest::addColumn<QByteArray>("commands");
        QTest::addColumn<bool>("livenessCheckFirst");
        QTest::addColumn<QList<bool>>("reported");
        // The liveness check still tells that a process which has ended without connecting has failed to start.
        QTest::newRow("clean") << QByteArray("exit 0") << false << QList{false, true};
        QTest::newRow("killed") << QByteArray("kill -9 $$") << false << QList{true};
        QTest::newRow("killed, seen by the liveness check first") << QByteArray("kill -9 $$") << true << QList{true};
    }

    // The exit test, the liveness check and the process's handle all see the end; what each tells is told once.
    void reportsAnExitBeforeConnectingOnce()
    {
        QFETCH(QByteArray, commands);
        QFETCH(bool, livenessCheckFirst);
        QFETCH(QList<bool>, reported);
        test::installDocumentProgram(commands);
        const auto crashesFound = [] { return test::logText().count("err=crash"); };
        const int earlierCrashesFound = crashesFound();
        // The check finishes after checkLiveness() has returned; exactly one more err=crash line
        // in the log shows that its answer has arrived.
        const auto checkLivenessToTheEnd = [&] {
            checkLiveness();
            EVENTUALLY(crashesFound() == earlierCrashesFound + 1);
        };
        const auto exitTested = [] {
            return test::launcher()
                .bootAccelerator()
                ->queryParameter(LauncherParameter::processHandle("ardo"))
                .isNull();
        };

        QVERIFY(proxy->create());
        BECOMES(proxy->status(), Proxy::StatusNone);
        if (livenessCheckFirst) {
            // The status is already StatusNone here while the exit test is still to come, which
            // lets the liveness check be the first to report.
            QVERIFY(!exitTested());
            checkLivenessToTheEnd();
            QCOMPARE(ends, QList{true});
        }
        EVENTUALLY(exitTested());
        if (!livenessCheckFirst) {
            // For "clean" this is {false}, and the liveness check then adds true; for "killed" it
            // is {true} and must stay so, the crash having been told.
            QCOMPARE(ends, reported.mid(0, 1));
            checkLivenessToTheEnd();
        }
        QCOMPARE(ends, reported);
        QCOMPARE(proxy->status(), Proxy::StatusNone);
    }

    void tellsACrashFromAnAnnouncedEnd_data()
    {
        QTest::addColumn<bool>("greetingRead");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("closes");
        QTest::newRow("crash") << true << false << true;
        QTest::newRow("announcement unread at the exit") << true << true << true;
        QTest::newRow("greeting unread at the crash") << false << false << true;
        QTest::newRow("connection outlives the crash") << true << false << false;
    }

    void tellsACrashFromAnAnnouncedEnd()
    {
        QFETCH(bool, greetingRead);
        QFETCH(bool, announced);
        QFETCH(bool, closes);
        proxy->create();
        StandInConnection connection(proxy);
        if (greetingRead)
            connection.settle();
        if (announced)
            connection.announceEnd();
        if (closes)
            connection.close();
        test::killProcess(proxy);

        EVENTUALLY(!ends.isEmpty() && proxy->ghostDesc() == 0);
        // The announced end alone gives {false}; the other three rows give {true}.
        QCOMPARE(ends, QList{!announced});
        QCOMPARE(proxy->status(), Proxy::StatusNone);
    }

    void believesALivenessAnswerOnlyAboutTheCurrentProcess()
    {
        proxy->create();
        test::killProcess(proxy);
        BECOMES(proxy->status(), Proxy::StatusNone);
        // Without its handle, only the liveness check finds that the process is gone.
        test::launcher().bootAccelerator()->setParameter(LauncherParameter::processHandle("ardo"), {});
        ends.clear();
        checkLiveness();
        BECOMES(ends, QList{true});

        // This check starts on the dead process, and the next process is launched before its
        // answer has been waited for. The 200 ms below give a late answer time to show up as a
        // second true in ends.
        checkLiveness();
        const auto connection = startAndConnect();
        QTest::qWait(200);
        QCOMPARE(ends, QList{true});
        QVERIFY(proxy->isValid());
    }

    void restartsAnIdleProcessAsPrestarted()
    {
        const auto connection = startAndConnect();
        const int pid = proxy->clientPid();
        // Exception 1 leaves the process alone; exception 2 makes the proxy ask it to quit.
        proxy->on_procInfoException(1);
        QCOMPARE(proxy->status(), Proxy::StatusRunning);
        proxy->on_procInfoException(2);
        BECOMES(connection->requests->quits, 1);

        connection->announceEnd();
        connection->close();
        test::killProcess(proxy);
        // After the announced end the proxy launches a replacement by itself, with a new pid and
        // marked as prestarted by the shell.
        BECOMES(proxy->status(), Proxy::StatusStarting);
        QVERIFY(proxy->clientPid() != pid);
        QCOMPARE(proxy->prestartType(), Proxy::PreStartByShell);

        // Nobody uses it, so it is asked to quit.
        StandInConnection next(proxy);
        BECOMES(next.requests->quits, 1);
    }

    void suspendsInTheBackgroundUntilNeeded_data()
    {
        QTest::addColumn<bool>("shellQuits");
        QTest::newRow("foreground") << false;
        QTest::newRow("the shell quits") << true;
    }

    void suspendsInTheBackgroundUntilNeeded()
    {
        QFETCH(bool, shellQuits);
        const auto connection = startAndConnect();
        proxy->setForeground(false);
        BECOMES(connection->requests->suspensions, QList{true});
        connection->requests->answerSuspension(true);
        BECOMES(proxy->status(), Proxy::StatusSuspended);
        EVENTUALLY(os::isProcessSuspended(proxy->clientPid()));

        if (shellQuits)
            emit drovApp->lastMainWindowAboutQueryClose();
        else
            proxy->setForeground(true);
        // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
        BECOMES(connection->requests->suspensions, (QList{true, false}));
        connection->requests->answerSuspension(true);
        connection->settle();
        QCOMPARE(proxy->status(), Proxy::StatusRunning);
        QVERIFY(!os::isProcessSuspended(proxy->clientPid()));
    }

    // Stopped while it held the display to itself, the process would keep every program on the screen waiting until it
    // came back to the foreground.
    void leavesTheDisplayToTheOthersWhileSuspended()
    {
        const QString peer = QDir(QCoreApplication::applicationDirPath()).filePath("peer_servergrabber");
        const QString grabbing = test::documentProgram() + ".grabbing";
        QFile::remove(grabbing);
        // exec keeps the launched pid, so the process that gets stopped is the peer itself and not
        // a shell around it. "$0.grabbing" expands to the path held in grabbing.
        test::installDocumentProgram("exec '" + QFile::encodeName(peer) + "' \"$0.grabbing\"");
        const auto connection = startAndConnect();
        EVENTUALLY(QFile::exists(grabbing));
        auto &questions = connection->requests->suspensions;
        // It holds the display half of the time: a stop that does not look lands inside a hold within a few rounds.
        constexpr int Rounds = 16;
        // Each round adds two questions, true and then false: round 0 brings the count to 1 and 2,
        // round 15 to 31 and 32.
        for (int round = 0; round < Rounds; ++round) {
            proxy->setForeground(false);
            BECOMES(questions.size(), 2 * round + 1);
            connection->requests->answerSuspension(true);
            BECOMES(proxy->status(), Proxy::StatusSuspended);
            // Found holding it after all, with a hold that was still on its way, it goes on for a moment.
            EVENTUALLY(os::isProcessSuspended(proxy->clientPid()));
            // The pointer's position has to come from the display, so an answer beginning with x:
            // shows that no stopped process is holding it.
            QVERIFY2(test::xdotool({"getmouselocation"}).startsWith("x:"), "The display serves nobody");

            proxy->setForeground(true);
            QCOMPARE(proxy->status(), Proxy::StatusRunning);
            BECOMES(questions.size(), 2 * round + 2);
            QCOMPARE(questions.last(), false);
            connection->requests->answerSuspension(true);
        }
    }

    void letsGoOfAHoldThatIsTakenAfterTheStop()
    {
        const QString peer = QDir(QCoreApplication::applicationDirPath()).filePath("peer_servergrabber");
        const QString grabbing = test::documentProgram() + ".grabbing";
        QFile::remove(grabbing);
        // Its requests reach the display a moment late: a stop that finds the display serving others still has a hold
        // on its way, each time.
        test::installDocumentProgram("exec '" + QFile::encodeName(peer) + "' \"$0.grabbing\" 200");
        const auto connection = startAndConnect();
        EVENTUALLY(QFile::exists(grabbing));
        const qint64 pid = proxy->clientPid();
        // Announced before the suspension starts, since the warning may come during any wait
        // below; the test fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QString("Process %1 keeps holding the display and stays running").arg(pid)));
        proxy->setForeground(false);
        BECOMES(connection->requests->suspensions.size(), 1);
        connection->requests->answerSuspension(true);
        BECOMES(proxy->status(), Proxy::StatusSuspended);

        // The display keeps serving the others. Stopped again, the process takes the next hold too, until it is left
        // running.
        const QDeadlineTimer deadline(test::Patience);
        QElapsedTimer running;
        // Ends after the process has been seen running for 2000 ms on end, sampled about every 50
        // ms. If it is running at 0 and found stopped at 300, the timer is thrown away and
        // counting starts again at the next sample that finds it running.
        while (!running.isValid() || running.elapsed() < 2000) {
            QVERIFY2(test::xdotool({"getmouselocation"}).startsWith("x:"), "The display serves nobody");
            QVERIFY(!deadline.hasExpired());
            if (os::isProcessSuspended(pid))
                running.invalidate();
            else if (!running.isValid())
                running.start();
            QTest::qWait(50);
        }
        proxy->setForeground(true);
        QCOMPARE(proxy->status(), Proxy::StatusRunning);
        QVERIFY(!os::isProcessSuspended(pid));
    }

    void suspendsAProcessPrestartedInTheBackground()
    {
        // Nothing runs yet, so there is nothing to suspend.
        proxy->setForeground(false);
        // Holds the suspension back until the process has connected and can be asked.
        QSemaphore worker;
        // Frees the worker even when a check leaves the function early. With the release further
        // down there are two for one acquire, which does no harm.
        const auto release = qScopeGuard([&worker] { worker.release(); });
        drovApp->resourceManager()->taskPoster()->postTask(
            [&worker](const std::atomic_bool &) { worker.acquire(); },
            "TestClientProcess::suspendsAProcessPrestartedInTheBackground");

        test::processManager()->prestartClient(ZDrovPage::pageArdo);
        StandInConnection connection(proxy);
        connection.settle();
        worker.release();
        BECOMES(connection.requests->suspensions, QList{true});
        proxy->setPrestartType(Proxy::PreStartNone);
    }

    void ignoresAConfirmationThatNoLongerApplies_data()
    {
        QTest::addColumn<bool>("processDies");
        QTest::newRow("in the foreground meanwhile") << false;
        QTest::newRow("cannot be stopped") << true;
    }

    void ignoresAConfirmationThatNoLongerApplies()
    {
        QFETCH(bool, processDies);
        const auto connection = startAndConnect();
        proxy->setForeground(false);
        BECOMES(connection->requests->suspensions, QList{true});
        // Copied, because the question asked after the return to the background replaces the
        // stored callback.
        const auto answer = connection->requests->answerSuspension;
        if (processDies) {
            test::killProcess(proxy);
        } else {
            // The proxy ends in the background again, yet the old answer belongs to a question
            // that the foreground has overtaken, and the new one has not been answered.
            proxy->setForeground(true);
            proxy->setForeground(false);
        }
        answer(true);
        connection->settle();
        QVERIFY(proxy->status() != Proxy::StatusSuspended);
    }

    void staysInTheForegroundWhileAnyWindowShowsIt()
    {
        // A tab that is added comes to the front. After the first "help" the second window still
        // shows "a", so the proxy stays in the foreground; after the second "help" neither shows
        // it, and "b" brings it back.
        const test::TabbedWindow first, second;
        for (const auto *window : {&first, &second})
            window->addTab("a", ZDrovPage::pageArdo);
        first.addTab("help");
        QVERIFY(proxy->isForeground());
        second.addTab("help");
        QVERIFY(!proxy->isForeground());
        first.addTab("b", ZDrovPage::pageArdo);
        QVERIFY(proxy->isForeground());
    }

    void givesEveryWaitingPageOneWindow_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("asked while starting") << false;
        QTest::newRow("asked before the first window") << true;
    }

    void givesEveryWaitingPageOneWindow()
    {
        QFETCH(bool, connected);
        QWindow clientWindows[2];
        const test::TabbedWindow windows[2];
        ZDrovArdoPage *older = addPage(windows[0]);
        proxy->newMainWindow(older);
        StandInConnection connection(proxy);
        if (connected)
            connection.settle();
        ZDrovArdoPage *newer = addPage(windows[1]);
        // newer asks twice and older once more; the repeats must not earn a page a second window.
        for (ZDrovArdoPage *page : {newer, older, newer})
            proxy->newMainWindow(page);
        connection.settle();
        // Nothing is requested yet: the first window is expected to come from the process unasked.
        QVERIFY(connection.requests->pageIds.isEmpty());

        // Page id 0 names no page, so the window goes to the page that has waited longest, older.
        // The same window reported twice counts once.
        connection.addWindow(0, qint64(clientWindows[0].winId()));
        connection.addWindow(0, qint64(clientWindows[0].winId()));
        connection.settle();
        QCOMPARE(hostingPages(), QList{older});
        QCOMPARE(connection.requests->pageIds, QList{idOf(newer)});

        connection.addWindow(idOf(newer), qint64(clientWindows[1].winId()));
        connection.settle();
        QCOMPARE(hostingPages(), (QList{older, newer}));
        QCOMPARE(connection.requests->pageIds.size(), 1);

        connection.close();
        test::killProcess(proxy);
        BECOMES(ends, QList{true});
        QVERIFY(proxy->mainWindows().isEmpty());
    }

    void adoptsADocumentOnlyOfAPrestartedProcess_data()
    {
        QTest::addColumn<bool>("prestarted");
        QTest::newRow("prestarted") << true;
        QTest::newRow("started for a page") << false;
    }

    void adoptsADocumentOnlyOfAPrestartedProcess()
    {
        QFETCH(bool, prestarted);
        QWindow clientWindow;
        const auto connection = startAndConnect();
        proxy->setPrestartType(prestarted ? Proxy::PreStartByShell : Proxy::PreStartNone);
        const qint64 wid = qint64(clientWindow.winId());
        connection->addWindow(0, wid);
        connection->settle();

        const test::TabbedWindow window;
        constexpr qint64 DocumentId = 7;
        // Sent as the process host would for a document that turns up in the client's window. The
        // tabbed window has no document page yet, so for a prestarted process one has to be made.
        emit drovApp->processHost()->subWindowAdded(wid, DocumentId, "a.docx", "/docs/a.docx", false, true, false);
        const auto *page = qobject_cast<ZDrovArdoPage *>(window->centralArea()->pageByType(ZDrovPage::pageArdo));
        QCOMPARE(page != nullptr, prestarted);
        QVariantMap adopted;
        // Without a page the list is empty and adopted stays an empty map, which is what the
        // second row expects.
        for (const QPointer<ZDrovSubPage> &subPage :
             page ? page->subPages()->subPageList() : QList<QPointer<ZDrovSubPage>>()) {
            const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
            if (document && document->getID() == DocumentId)
                adopted = document->getFileInfoMap();
        }
        QCOMPARE(adopted, (prestarted ? QVariantMap{{"from", "ole"}} : QVariantMap()));

        proxy->setPrestartType(Proxy::PreStartNone);
        connection->close();
        test::killProcess(proxy);
        BECOMES(ends, QList{true});
    }

    void handsOutOnlyAFreeWindowThatStillExists()
    {
        QWindow destroyed, reserved, free;
        const test::TabbedWindow window;
        const auto connection = startAndConnect();
        connection->addWindow(0, qint64(destroyed.winId()));
        // Id 1 belongs to none of the pages here, so this window stays reserved and must not be
        // given away.
        connection->addWindow(1, qint64(reserved.winId()));
        connection->addWindow(0, qint64(free.winId()));
        connection->destroyWindow(qint64(destroyed.winId()));
        connection->settle();

        ZDrovArdoPage *page = addPage(window);
        // Adding the page may already have given it the free window; a window is asked for here
        // only if not.
        if (!hostingPages().contains(page))
            proxy->newMainWindow(page);
        connection->settle();
        // The destroyed window is gone, the reserved one still has no page, and the free one hosts
        // the page without a new window being requested.
        QCOMPARE(hostingPages(), (QList<ZDrovArdoPage *>{nullptr, page}));
        QVERIFY(connection->requests->pageIds.isEmpty());

        connection->close();
        test::killProcess(proxy);
        BECOMES(ends, QList{true});
    }
};

DROV_APP_TEST_MAIN(TestClientProcess, test::ShellApplication)
#include "tst_clientprocess.moc"
