/*
 * Closes windows and bare objects that never answer, and checks how the close monitor times them
 * out, asks the user, and then forces the close or gives it up. The window tests share a pattern:
 * a first attempt hangs and is dropped silently, and a second one brings the dialog. Other tests
 * attach handlers to a monitor directly and drive their steps by hand. The manager is a single
 * shared object whose last result decides whether a hang counts as the first or a repeated one, so
 * it is reset before each test and its monitors are cleared afterwards.
 */
#include "docpages/page/exceptionuiswitch.h"
#include "dozovov/plugin/managermodule.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/closeevents.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/monitor/heartbeatsteps.h"
#include "pages/monitor/zdrovcloseerrorqueryfoceclosedlgproxy.h"
#include "pages/monitor/zdrovclosehandlermonitoritembase.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "pages/monitor/zdrovclosehanldermonitorbase.h"
#include "pages/monitor/zdrovcloseinfocol.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"
#include "zrt/product.h"

#include <QProcess>

#include <array>

using Manager = ZDrovCloseHandlerMonitorManger;
using Status = ZDrovMonitorStatusHandler;

// The time-out for a silent step, short so that each hang costs the tests little. It is also the
// unit for waits that must outlast it.
constexpr int HangMs = 150;

/// Never answers, like a document whose process has stopped.
class SilentSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    using ZDrovSubPage::ZDrovSubPage;
    ZDrovCloseHandler *handler() const { return findChild<ZDrovCloseHandler *>(); }

signals:
    // Sent from inside the query, after it has been ignored, so a test can answer while the
    // question is still being asked.
    void asked();

protected:
    void queryCloseEvent(QEvent *event) override
    {
        event->ignore();
        emit asked();
    }
};

class SilentPage : public ZDrovPage
{
    Q_OBJECT

public:
    using ZDrovPage::ZDrovPage;
    WidgetType type() const override { return pageHelp; }
    QString getPageTitle() const override { return "Silent"; }
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override { return new SilentSubPage(list); }
};

/// A window whose close the manager can watch from a test.
class WatchedWindow : public ZDrovMainWindow
{
    Q_OBJECT

public:
    // Does nothing: monitor() takes a receiver and a slot, and these tests look at the outcome
    // elsewhere.
    void heard(const QObject *, bool) {}
};

/// A step that does not answer the close, whatever its class.
class HungStep : public QObject
{
    Q_OBJECT

protected:
    bool event(QEvent *event) override
    {
        // Only the close query is swallowed. Everything else must reach QObject, which needs it
        // for such things as deferred deletion.
        if (event->type() != QueryCloseEvent)
            return QObject::event(event);
        // Returning true says that the event was handled, while the ignored state says that the
        // answer is still due.
        event->ignore();
        return true;
    }
};

/// A step whose outcome, once handled, runs \a then with the handler that it was handed.
class HandledItem : public ZDrovCloseHandlerMonitorItemBase
{
public:
    HandledItem(ZDrovCloseHandler *handler, std::function<void(ZDrovCloseHandler *)> then)
        : ZDrovCloseHandlerMonitorItemBase(handler)
        , m_then(std::move(then))
    {
    }

    void handle(ZDrovCloseHandler *handler, Status::MonitorResult result) override
    {
        // The base goes first, so the callback finds the outcome already applied. It may go as far
        // as deleting the watched window.
        ZDrovCloseHandlerMonitorItemBase::handle(handler, result);
        m_then(handler);
    }

private:
    const std::function<void(ZDrovCloseHandler *)> m_then;
};

class TestCloseMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ZDrovCommonSettings().setValue("heartbeat/timeout", HangMs);
        // The application quits with its last window.
        drovApp->newDrovMainWindow()->show();
    }

    void init()
    {
        // A time-out left over from the previous test would make the first hang of this one bring
        // the dialog at once.
        Manager::instance()->getStatusHandler()->setMonitorResult(nullptr, Status::MR_Finished);
        m_window = drovApp->newDrovMainWindow();
        m_window->show();
        m_tab = addSilentTab();
    }

    void cleanup()
    {
        // Monitors go before the window they watch. The window may be gone already after a forced
        // close; the pointer is then null and the delete does nothing.
        Manager::instance()->clearMonitors();
        delete m_window;
    }

    void secondAttemptOffersToForceAllHungSteps()
    {
        addSilentTab();
        addSilentTab();
        hangOnce();
        QVERIFY(!dialog());

        // Three tabs hang, but one confirmation has to be enough for all of them: no second dialog
        // is answered here.
        answerSecondAttempt(ZLiteContentDlg::ConfirmButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window, test::Patience);
        // Forcing applies to one close only. Were the policy to stay, the next close would be
        // forced without asking.
        QCOMPARE(Manager::instance()->getStatusHandler()->getHandlePolicy(), Status::HP_Wait);
    }

    void waitingKeepsTheWindowUsable()
    {
        hangOnce();
        answerSecondAttempt(ZLiteContentDlg::CancelButton);
        QTRY_VERIFY(!dialog());
        // Cancelling gives up this attempt completely: the tab stays, the window repaints again
        // and no monitor is left behind.
        QVERIFY(m_tab && !m_window->isClosing() && m_window->updatesEnabled());
        QVERIFY(Manager::instance()->isHashMonitorEmpty());
    }

    void refusalDuringAForcedCloseIsObeyed()
    {
        const QPointer<SilentSubPage> other = addSilentTab();
        hangOnce();
        // Connected only after the first attempt, which has to hang and not be refused. In the
        // second, this tab refuses as soon as it is asked.
        connect(other, &SilentSubPage::asked, this, [other] { other->handler()->abort(); });
        answerSecondAttempt(ZLiteContentDlg::ConfirmButton);
        QTRY_VERIFY(!m_tab);
        // The hung tab has been forced shut, yet the refusal of the other one still stops the
        // window from closing.
        QVERIFY(other && !m_window->isClosing());
        QCOMPARE(Manager::instance()->getStatusHandler()->getHandlePolicy(), Status::HP_Wait);
    }

    void dialogGoesWhenTheAnswerComesAfterAll()
    {
        hangOnce();
        closeWatched();
        QTRY_VERIFY(dialog());
        // The late refusal settles the close while the dialog is open, so there is nothing left to
        // ask and it must go by itself.
        m_tab->handler()->abort();
        QTRY_VERIFY(!dialog());
        QVERIFY(m_tab);
    }

    void heartbeatHoldsTheStopwatch()
    {
        closeWatched();
        heartbeat(QAbstractAnimation::Paused);
        // A paused heartbeat stops the clock: after 450 ms, three times the time-out, the close
        // must still be watched. Once running again, it times out as usual.
        QVERIFY(!QTest::qWaitFor([] { return Manager::instance()->isHashMonitorEmpty(); }, 3 * HangMs));
        heartbeat(QAbstractAnimation::Running);
        QTRY_VERIFY(Manager::instance()->isHashMonitorEmpty());
        QCOMPARE(Manager::instance()->getStatusHandler()->getStatus(), Status::Status_Error);
    }

    void loadingPageIsAskedAgain_data()
    {
        QTest::addColumn<bool>("stillLoading");
        QTest::addColumn<Status::MonitorStatus>("status");
        QTest::newRow("still loading: hung") << true << Status::Status_Error;
        // A page that has finished loading in the meantime is not reported as hung; its close is
        // just let go. The tab stays open in both rows.
        QTest::newRow("loaded: the close is dropped") << false << Status::Status_Normal;
    }

    void loadingPageIsAskedAgain()
    {
        QFETCH(bool, stillLoading);
        closeWatched();
        bool checked = false;
        // The handler exists only once the tab has been asked, so this must follow closeWatched().
        // The comma expression notes the call and then returns the answer.
        Manager::instance()->delayDoubleCheck(m_tab->handler(), [&] { return checked = true, stillLoading; });
        QTRY_VERIFY(Manager::instance()->isHashMonitorEmpty());
        QVERIFY(checked && m_tab);
        QTEST(Manager::instance()->getStatusHandler()->getStatus(), "status");
    }

    void releasedCheckIsFoundWhicheverMonitorWatchesFirst()
    {
        std::array<WatchedWindow, 6> windows;
        for (WatchedWindow &window : windows)
            Manager::instance()->monitor(new ZDrovCloseHandler(&window, false), &window, &WatchedWindow::heard);
        Manager::instance()->registerItemCreator(
            "QObject", [](ZDrovCloseHandler *handler) { return new ZDrovCloseHandlerMonitorItemBase(handler); });
        QObject step;
        auto *handler = new ZDrovCloseHandler(&step);
        QSignalSpy ended(handler, &ZDrovCloseHandler::finished);

        // Only the first window's monitor knows the handler when the check is delayed. The other
        // five start on it afterwards, so releasing the check must not depend on which of the six
        // is looked at first.
        Manager::instance()->getMonitorBase(&windows.front())->onStart(handler);
        Manager::instance()->delayDoubleCheck(handler, [] { return true; });
        for (auto window = windows.begin() + 1; window != windows.end(); ++window)
            Manager::instance()->getMonitorBase(&*window)->onStart(handler);
        Manager::instance()->releaseDoubleCheck(handler, nullptr);
        // Releasing the check ends the handler as aborted, exactly once.
        QCOMPARE(ended, (QList<QVariantList>{{true}}));
    }

    void monitorLetGoWhileHandlingAStepFinishesNothing()
    {
        // On the heap, because handling the step deletes it in the middle of the monitor's own
        // work.
        auto *watched = new WatchedWindow;
        WatchedWindow other;
        QObject step;
        auto *handler = new ZDrovCloseHandler(&step);
        // The other close keeps the steps recorded.
        Manager::instance()->monitor(new ZDrovCloseHandler(&other, false), &other, &WatchedWindow::heard);
        Manager::instance()->monitor(handler, watched, &WatchedWindow::heard);
        Manager::instance()->registerItemCreator("QObject", [watched](ZDrovCloseHandler *handler) {
            return new HandledItem(handler, [watched](ZDrovCloseHandler *) { delete watched; });
        });
        QList<bool> finished;
        // Limits the connection to this test, as the manager outlives it and the lambda refers to
        // a local list.
        const QObject listener;
        connect(Manager::instance(), &Manager::finished, &listener,
                [&finished](const QObject *, bool ok) { finished << ok; });

        handler->run();
        QCOMPARE(finished, QList<bool>{false});
        // The recorded step shows that the monitor was already gone when its end was handled,
        // although the handler had not been aborted.
        QVERIFY(Manager::instance()->getInfoCol()->getSteps(-1).contains(
            "[ZDrovCloseHanlderMonitorBase::onFinished_abort=0|spThis_null|"));
    }

    void stepsEndInnermostFirstAndTheFirstEndsTheClose()
    {
        WatchedWindow watched;
        HungStep outer;
        HungStep inner;
        auto *first = new ZDrovCloseHandler(&outer);
        auto *step = new ZDrovCloseHandler(&inner);
        Manager::instance()->registerItemCreator(
            "HungStep", [](ZDrovCloseHandler *handler) { return new ZDrovCloseHandlerMonitorItemBase(handler); });
        Manager::instance()->monitor(first, &watched, &WatchedWindow::heard);
        const auto monitor = Manager::instance()->getMonitorBase(&watched);
        QSignalSpy ended(monitor.get(), &ZDrovCloseHanlderMonitorBase::finished);
        // The step has to join the monitor before it runs, or its start would go unseen.
        step->setMonitor(monitor);
        first->run();
        step->run();
        // getItem() gives a weak reference. The strong one keeps the item alive, so that it can
        // still be queried after the close has ended.
        const auto firstItem = monitor->getItem(first).toStrongRef();
        QCOMPARE(monitor->getLastItem(), monitor->getItem(step).toStrongRef());

        step->finish();
        // When the inner step ends, the one around it becomes the last again. Only the end of the
        // first step ends the whole close.
        QCOMPARE(monitor->getLastItem(), firstItem);
        QVERIFY(ended.isEmpty());
        // A refusal ends the close as well as an agreement does.
        first->abort();
        QCOMPARE(ended, (QList<QVariantList>{{true}}));
        QVERIFY(firstItem->isFinished());
    }

    void forcingTheFirstStepLeavesTheStepsThatWaitedWithIt()
    {
        WatchedWindow watched;
        HungStep outer;
        HungStep inner;
        auto *first = new ZDrovCloseHandler(&outer);
        auto *step = new ZDrovCloseHandler(&inner);
        QList<ZDrovCloseHandler *> handled;
        Manager::instance()->registerItemCreator("HungStep", [&handled](ZDrovCloseHandler *handler) {
            return new HandledItem(handler, [&handled](ZDrovCloseHandler *forced) { handled << forced; });
        });
        Manager::instance()->monitor(first, &watched, &WatchedWindow::heard);
        const auto monitor = Manager::instance()->getMonitorBase(&watched);
        step->setMonitor(monitor);
        first->run();
        step->run();

        // The user has waited once already; both steps hang, the first one's time-out brings the dialog.
        Manager::instance()->getStatusHandler()->setMonitorResult(nullptr, Status::MR_Timeout);
        // Sent by hand instead of waiting for the clock, which fixes the order in which the two
        // steps time out.
        emit monitor->getItem(first).toStrongRef()->timeout();
        QVERIFY(dialog());
        // The second time-out arrives while the dialog is open. It must neither open another one
        // nor be handled on its own.
        emit monitor->getItem(step).toStrongRef()->timeout();
        dialog()->button(ZLiteContentDlg::ConfirmButton)->click();

        QTRY_VERIFY(!dialog());
        QCOMPARE(handled, QList<ZDrovCloseHandler *>{first});
        QVERIFY(Manager::instance()->isHashMonitorEmpty());
    }

    void stepHistoryIsKeptWhileACloseIsWatched()
    {
        ZDrovCloseInfoCol steps;
        steps.setInfo("c", "a", "b", "Running", 0);
        // Nothing is recorded while no close is watched: the step is three empty texts joined by
        // bars.
        QCOMPARE(steps.getStep(), "||");

        WatchedWindow watched;
        QObject target;
        Manager::instance()->monitor(new ZDrovCloseHandler(&target), &watched, &WatchedWindow::heard);
        steps.setInfo("c", "a", "b", "Running", 0);
        steps.setInfo("f", "d", "e", QAbstractAnimation::Paused, 0);
        // The newest step comes first, numbered from 0 in the order of recording, and a limit of 0
        // returns them all. The first argument of setInfo() ends up last in the text.
        QCOMPARE(steps.getSteps(0), "1[d|e|f]0[a|b|c]");
        // Only the steps' own texts count against the limit.
        QCOMPARE(steps.getSteps(6), "1[d|e|f]");
        QCOMPARE(steps.getActionType(), "Paused");
        steps.clearSteps();
        QCOMPARE(steps.getSteps(0), QString());
        // Clearing drops the history but keeps the latest step.
        QCOMPARE(steps.getStep(), "d|e|f");
    }

    void dialogReportsTellWhetherTheDocumentProcessCrashed_data()
    {
        QTest::addColumn<QString>("restartInfo");
        QTest::addColumn<bool>("listedProcessRuns");
        QTest::addColumn<QString>("iscrash");
        QTest::newRow("listed and running") << "1,%1" << true << "false";
        // Only a process that is listed but no longer runs counts as crashed. One that is gone
        // without being listed does not, as the next row shows.
        QTest::newRow("listed and gone") << "%1," << false << "true";
        QTest::newRow("not listed") << "1" << false << "false";
    }

    void dialogReportsTellWhetherTheDocumentProcessCrashed()
    {
        QFETCH(QString, restartInfo);
        QFETCH(bool, listedProcessRuns);
        QProcess gone;
        gone.start("true", QStringList());
        QVERIFY(gone.waitForStarted());
        // The process id has to be read before waitForFinished(), because QProcess reports 0 once
        // the process has ended.
        const qint64 pid = listedProcessRuns ? QCoreApplication::applicationPid() : gone.processId();
        QVERIFY(gone.waitForFinished());
        ZDrovBaseSettings settings;
        settings.beginGroup(zrt::productVersion() + "/ardo/Application Settings");
        settings.setValue("RestartAppInfo", restartInfo.arg(pid));

        WatchedWindow watched;
        QObject target;
        // Steps are recorded only while some close is watched, so this comes before setInfo().
        Manager::instance()->monitor(new ZDrovCloseHandler(&target), &watched, &WatchedWindow::heard);
        ZDrovCloseInfoCol steps;
        steps.setInfo("ZDrovArdoSubPage pageArdo", "step", {}, "Running", int(pid));
        // Events from earlier tests stay in the list, so the count taken here is used to skip
        // them.
        const int shows = test::postedEvents("abnormalprocesserror_forceclosed_show").size();
        const int clicks = test::postedEvents("abnormalprocesserror_forceclosed_click").size();
        steps.sendShowInfo();
        steps.sendClickInfo({{"click", "wait"}, {"independentmode", "left by the caller"}});

        const QList<QVariantMap> shown = test::postedEvents("abnormalprocesserror_forceclosed_show").mid(shows);
        QCOMPARE(shown.size(), 1);
        QTEST(shown.first().value("iscrash").toString(), "iscrash");
        QCOMPARE(shown.first().value("class_type"), "ZDrovArdoSubPage pageArdo");
        const QList<QVariantMap> clicked = test::postedEvents("abnormalprocesserror_forceclosed_click").mid(clicks);
        // The caller's value for this key is overwritten, while its other entries are passed on.
        QCOMPARE(clicked, QList<QVariantMap>{QVariantMap({{"click", "wait"}, {"independentmode", "false"}})});
    }

    void newStyleDialogCountsItsShowingsAndRecordsItsClose_data()
    {
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<QString>("page");
        // With 2 showings stored, this is the third and still counts as a plain failure. With 3
        // stored, it is the fourth and is reported under the repeated name.
        QTest::newRow("third showing") << 2 << "closefail";
        QTest::newRow("fourth showing: repeated") << 3 << "closefailTimes";
    }

    void newStyleDialogCountsItsShowingsAndRecordsItsClose()
    {
        QFETCH(int, shownBefore);
        QFETCH(QString, page);
        test::setSwitches({{"EnableNewExceptionUI", true}});
        // Later tests look for the other kind of dialog, so the switch must be turned off even if
        // a check fails.
        const auto reset = qScopeGuard([] { test::setSwitches({{"EnableNewExceptionUI", false}}); });
        test::writeRemoteGroup(83836, {{"EnableNewExceptionUI", true}});
        // The remote value need not take effect at once, so the test waits for it before it causes
        // a hang.
        EVENTUALLY(isNewExceptionUiEnabled());
        ZDrovPluginSettings().setValue("zdrovforceclosedlg/showDlgCount", shownBefore);
        const int shows = test::postedEvents("zdrovane_newclosefailed_show").size();
        const int clicks = test::postedEvents("zdrovane_newclosefailed_buttonclick").size();

        hangOnce();
        // The dialog runs a loop of its own, so it is answered from inside that.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [] {
            // Fires every 10 ms and does nothing until a modal dialog is up. Rejecting that dialog
            // is recorded as a click on "close".
            if (auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                shown->reject();
        });
        answer.start(10);
        closeWatched();
        QTRY_VERIFY(!m_window->isClosing());

        QVERIFY(m_tab && Manager::instance()->isHashMonitorEmpty());
        QCOMPARE(ZDrovPluginSettings().value("zdrovforceclosedlg/showDlgCount").toInt(), shownBefore + 1);
        // A main window is no document's: the application is the shell.
        QVariantMap record{
            {"version", zrt::productVersion()}, {"page", page}, {"source", "drovane"}, {"errorcode", "nothing"}};
        QCOMPARE(test::postedEvents("zdrovane_newclosefailed_show").mid(shows), QList<QVariantMap>{record});
        record.insert("click", "close");
        QCOMPARE(test::postedEvents("zdrovane_newclosefailed_buttonclick").mid(clicks), QList<QVariantMap>{record});
    }

    // The last test, because the dialog's module does not come back.
    void withoutADialogTheCloseIsGivenUp()
    {
        ZDrovCloseErrorQueryFoceCloseDlgProxy::instance()->init();
        dozovov::deleteModuleManager(zrt::dirs::getLibRelativePath("zdrovforceclosedlg"));
        hangOnce();
        // The second hang is the one that would bring the dialog. With its module deleted, the
        // close has to end by itself and leave the tab and window usable.
        hangOnce();
        QVERIFY(!dialog() && m_tab && m_window->updatesEnabled());
        QVERIFY(Manager::instance()->isHashMonitorEmpty());
    }

private:
    SilentSubPage *addSilentTab()
    {
        // The page type leads to SilentPage through the factory item below, and newDocument()
        // gives the page the sub-page returned here.
        ZDrovPage *page = m_window->centralArea()->addPage(ZDrovPage::pageHelp);
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        return qobject_cast<SilentSubPage *>(page->initialSubPage());
    }

    void closeWatched()
    {
        // A close that replaces an earlier one clears the creators, so register once it has done that.
        const auto registration = connect(m_window, &ZDrovMainWindow::aboutQueryClose, this, [] {
            Manager::instance()->registerItemCreator("SilentSubPage", [](ZDrovCloseHandler *handler) {
                return new ZDrovArdoSubPageCloseHandlerMonitorItem(handler);
            });
        });
        m_window->close();
        // The signal comes during close(), so the connection is needed no longer. Kept, it would
        // add one more registration with every attempt.
        disconnect(registration);
    }

    void hangOnce()
    {
        closeWatched();
        // The close must still be pending when close() returns; then the time-out has to drop it
        // with nobody answering.
        QVERIFY(m_window->isClosing());
        QTRY_VERIFY(!m_window->isClosing());
    }

    // Needs a hang before it, since only a repeated one asks the user. It returns right after the
    // click, so callers wait for the effect themselves.
    void answerSecondAttempt(ZLiteContentDlg::ButtonType button)
    {
        closeWatched();
        QTRY_VERIFY(dialog());
        test::savePicture(dialog()->grab().toImage(), "force-close");
        dialog()->button(button)->click();
    }

    // Null when no modal widget is active or it is of another class, so the result also tells
    // whether the dialog is shown.
    static ZLiteContentDlg *dialog() { return qobject_cast<ZLiteContentDlg *>(QApplication::activeModalWidget()); }

    static void heartbeat(QAbstractAnimation::State action)
    {
        Manager::instance()->handlerHeartbeatSlot(HeartbeatStep::WriterQueryClose, {}, action, 0, 0, {});
    }

    ZDrovPluginWidgetFactoryItem<SilentPage> m_factoryItem{ZDrovPage::pageHelp};
    // Guarded pointers, because a close may delete the window or the tab during a test. Turning
    // null is how the tests see that they were closed.
    QPointer<ZDrovMainWindow> m_window;
    QPointer<SilentSubPage> m_tab;
};

DROV_APP_TEST_MAIN(TestCloseMonitor, test::ShellApplication)
#include "tst_closemonitor.moc"
