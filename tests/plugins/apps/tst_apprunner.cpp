/*
 * Runs apps the way the shell does on a request from a document process, and reads back the events
 * recorded along the way. A request that arrives before the catalogue has loaded is kept and
 * carried out later, when the load handlers move it on to the app's own dialog. Monitor events are
 * tied together by a session map that each post reads and updates. The recorded events pile up for
 * the whole process, so the cases note how many there were and look only at those added since.
 */
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "plugins/apps/zdrovapprunner.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>

namespace {

// A runner whose earlier requests' app objects stay connected to it, as they do in the shell.
class Runner : public ZDrovAppRunner
{
public:
    // Ties all three load outcomes of an app to the runner although no current request concerns
    // that app, so a case can send the runner signals that it has to ignore.
    void keepConnected(ZAppObj *app)
    {
        connect(app, &ZAppObj::loadSuccess, this, &Runner::onAppLoaded);
        connect(app, &ZAppObj::loadFailed, this, &Runner::onAppLoadFailed);
        connect(app, &ZAppObj::loadCanceled, this, &Runner::onAppLoadCanceled);
    }
};

// Returns the recorded monitor events in the order of posting, either all of them or, given a
// session id, those of that session alone.
QList<QVariantMap> monitorEvents(const QString &sessionOf = {})
{
    QList<QVariantMap> events = test::postedEvents("vas_apprun_monitor");
    if (!sessionOf.isEmpty()) {
        events.erase(std::remove_if(events.begin(), events.end(),
                                    [&](const QVariantMap &event) { return event["sessionid"] != sessionOf; }),
                     events.end());
    }
    return events;
}

QStringList results(const QList<QVariantMap> &events)
{
    QStringList texts;
    for (const QVariantMap &event : events)
        texts << event["result"].toString();
    return texts;
}

// Finds the dialog by its object name among the top-level windows and returns null when none is
// showing. The visibility check matters because a closed dialog may still exist for a while; the
// loop in cleanup relies on it to end.
QDialog *photosDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "ZPhoto2PdfDialog" && widget->isVisible())
            return qobject_cast<QDialog *>(widget);
    }
    return nullptr;
}

} // namespace

// The runner of the apps that document processes and later launches ask for, with its monitor events.
class TestAppRunner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Later cases count monitor events, so reporting is switched on first and the runner is
        // asked whether it sees the setting.
        zrt::ZPluginsSettings settings;
        settings.setValue("zappmgr/isNeedReport", true);
        QVERIFY(ZDrovAppRunner::isAppRunReportEnabled());
    }

    // A dialog that a failed case left open is not the next case's.
    void cleanup()
    {
        while (QDialog *dialog = photosDialog())
            dialog->close();
    }

    void resultTexts()
    {
        QCOMPARE(ZDrovAppRunner::appRunResultText(0), "failed, app object is null");
        QCOMPARE(ZDrovAppRunner::appRunResultText(41), "failed, launch app failed");
        QCOMPARE(ZDrovAppRunner::appRunResultText(48), "failed, launch app timeout");
        QCOMPARE(ZDrovAppRunner::appRunResultText(1009), "success, prepare end");
        // Codes without a text of their own, here 50 and -1, fall back to the bare "failed".
        QCOMPARE(ZDrovAppRunner::appRunResultText(50), "failed");
        QCOMPARE(ZDrovAppRunner::appRunResultText(-1), "failed");
    }

    void monitorEventsOfOneSession()
    {
        // The map starts empty and is filled by the calls: the first post puts in the session id
        // and the last operation, which the lines below read.
        QVariantMap session;
        ZDrovAppRunner::postAppRunMonitorEvent(session, "x", "first", "failed", "src");
        // Neither this call nor the next has an app id, and the session holds none yet, so no
        // event is posted and the last operation remains "first".
        ZDrovAppRunner::postAppRunMonitorEvent(session, {}, "second", "FAILED, or not", {});
        ZDrovAppRunner::postAppRunMonitorEvent(session, "", "third", "", {});
        const QList<QVariantMap> events = monitorEvents(session["sessionid"].toString());
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0]["timeconsumption"], "0");
        QCOMPARE(events[0]["issuccess"], "0");
        QCOMPARE(events[0]["lastoperation"], "");
        QCOMPARE(events[0]["source"], "src");
        QCOMPARE(session["lastoperation"], "first");

        // Without an id of its own the event takes the session's.
        session.insert("app_id", "y");
        ZDrovAppRunner::postAppRunMonitorEvent(session, {}, "second", "FAILED, or not", {});
        const QList<QVariantMap> both = monitorEvents(session["sessionid"].toString());
        QCOMPARE(both.size(), 2);
        QCOMPARE(both[1]["appid"], "y");
        QCOMPARE(both[1]["lastoperation"], "first");
        // The match with "failed" respects case: the first event's "failed" counts as no success,
        // while "FAILED, or not" does.
        QCOMPARE(both[1]["issuccess"], "1");
        const qint64 between = both[1]["timestamp"].toLongLong() - both[0]["timestamp"].toLongLong();
        // The time consumed is the distance to the session's previous event: with stamps of 1000
        // and 1007 it would be 7. The first event has no predecessor and reports 0.
        QCOMPARE(both[1]["timeconsumption"].toLongLong(), between);
    }

    // The outcome of an earlier request's load, whose app stays connected, does not reach the pending one.
    void aRequestWhileTheCatalogueLoadsRunsWhenItHasLoaded()
    {
        Runner runner;
        ZAppObj other("other", {{"library", "other"}}, QDir::tempPath());
        runner.keepConnected(&other);
        ZAppMgr *manager = ZAppMgr::getInstance();
        // This case needs the catalogue before its first load, which happens once in a process, so
        // no earlier case may start it.
        QVERIFY(!manager->isLoaded());
        const int before = monitorEvents().size();
        // The switches come as URL query text, in which %2F stands for a slash, so the file is
        // /tmp/a.png. Nothing here calls init: the request itself has to set the catalogue
        // loading.
        runner.on_processHost_drovRunApp("photo2pdf", "unit", "file=%2Ftmp%2Fa.png&timestamp=1");
        emit other.loadFailed();
        // The app's whole load may pass between two looks at it. The other app's outcomes come in the turn that
        // starts it instead: the runner sees the catalogue first, for it asked for it first.
        bool wasLoading = false;
        // Using the other app as context ends this connection when that app is destroyed, so the
        // lambda cannot run later with references to locals that are gone.
        connect(manager, &ZAppMgr::loadFinished, &other, [&] {
            wasLoading = manager->getApp("photo2pdf") && manager->getApp("photo2pdf")->isLoading();
            emit other.loadFailed();
            emit other.loadCanceled();
            emit other.loadSuccess();
        });
        QTRY_VERIFY(photosDialog());
        QVERIFY(wasLoading);
        photosDialog()->close();

        const QList<QVariantMap> events = monitorEvents().mid(before);
        // Exactly four results, all successes: had one of the other app's signals been taken for
        // the pending request, a failure or a second run would show up here.
        QCOMPARE(results(events), QStringList({"success, load app manager", "success, start load app object",
                                               "success, load app object success", "success, start run app object"}));
        QCOMPARE(events[0]["operation"], "drov app runner run app for process host");
        QCOMPARE(events[1]["lastoperation"], "drov app runner run app for process host");
        QCOMPARE(events[2]["operation"], "ZDrovAppRunner::onAppLoaded");
        QCOMPARE(events[2]["source"], "");
        for (const QVariantMap &event : events) {
            QCOMPARE(event["sessionid"], events[0]["sessionid"]);
            QCOMPARE(event["appid"], "photo2pdf");
            QCOMPARE(event["issuccess"], "1");
        }

        const QList<QVariantMap> failures = test::postedEvents("vas_appcenter_platform_fail");
        QVERIFY(!failures.isEmpty());
        QCOMPARE(failures.first()["position"], "ZDrovAppRunner::on_processHost_drovRunApp");
        // Arriving before the catalogue is ready is reported as a platform failure, even though
        // the request is later carried out.
        QCOMPARE(failures.first()["reason"], "!appMgr->isLoaded true");
    }

    void requestsThatRunNothing_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown") << "nosuchapp"
                                 << "failed, app object is null"
                                 << "!appObj";
        QTest::newRow("empty") << ""
                               << ""
                               << "!m_runnerParams.isVaild";
    }

    void requestsThatRunNothing()
    {
        QFETCH(QString, appId);
        QFETCH(QString, result);
        QFETCH(QString, reason);
        Runner runner;
        // With the catalogue loaded, the request is answered within the call, so the events can be
        // compared directly afterwards without waiting.
        QTRY_VERIFY(ZAppMgr::getInstance()->isLoaded());
        const int before = monitorEvents().size();
        const int failuresBefore = test::postedEvents("vas_appcenter_platform_fail").size();
        runner.on_processHost_drovRunApp(appId, "unit", {});
        // An empty id has no event of its own: the monitor event needs an app id.
        QCOMPARE(results(monitorEvents().mid(before)), result.isEmpty() ? QStringList() : QStringList{result});
        // Both rows post exactly one platform failure, so a request with an empty id still leaves
        // a trace although it has no monitor event.
        const QList<QVariantMap> failures = test::postedEvents("vas_appcenter_platform_fail").mid(failuresBefore);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures[0]["reason"], reason);
        QCOMPARE(failures[0]["position"], "ZDrovAppRunner::runApp");
        QVERIFY(!photosDialog());
    }
};

DROV_APP_TEST_MAIN(TestAppRunner, test::ShellApplication)
#include "tst_apprunner.moc"
