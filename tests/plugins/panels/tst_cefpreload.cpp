#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/app/izappidlesvr.h"
#include "plugins/panels/panelstandin.h"
#include "plugins/panels/zdrovcefpreload.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

constexpr char Module[] = "zdrovcefpreload";
const QString PlexaRequest = "CreatePlexaPreloadContainer plexaPagePreCreateBrowser";
const QString CloudDocsRequest = "DelayCreatePreloadContainer cloudDocsPreCreateBrowser";

QStringList &calls()
{
    return test::panelStandInCalls(Module);
}

// Hands the cloud service a fresh login record in which just the login flag is set.
void setLoggedIn(bool loggedIn)
{
    ZLumoIpcLoginCache login;
    login.isLogined = loggedIn;
    drovApp->cloudService()->setLoginInfo(login);
}

// The idle service works when the event loop would block, which QTest's waits never let it do.
bool waitInEventLoop(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    // The condition is polled, so it may run many times and must not change what it checks. The
    // captured locals outlive the nested loop.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(20);
    // Ends the wait if the condition never holds. The condition is then asked once more, so the
    // result is the state at the end and not the reason for leaving the loop.
    QTimer::singleShot(test::Patience, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Counts the idle events that it is sent while its window shows.
class IdleProbe : public QObject
{
public:
    explicit IdleProbe(QObject *parent)
        : QObject(parent)
    {
        drovApp->idleSvr()->registerItem(this, true);
    }
    bool event(QEvent *event) override
    {
        if (event->type() == ZIdleEvent::EventType)
            ++idleEvents;
        // The event is counted and still passed on, so the object's normal handling is kept.
        return QObject::event(event);
    }
    int idleEvents = 0;
};

} // namespace

// The web-engine preload with the preload module in place.
class TestCefPreload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(test::loadPanelStandIn(Module));
        QVERIFY(drovApp->drovStartupInfo());
        // As the first main window's show does.
        drovApp->idleSvr()->start();
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    void switchedOffItAsksForNothing()
    {
        test::setSwitches({{"DrovCefPreloadIdle", false}});
        const ZDrovCefPreload preload(&m_window);
        emit drovApp->firstMainwindowShown(nullptr);
        // The probe gives the empty list its meaning: once it has had an idle event, idle work has
        // really run, and a preloader that was switched on would have had its chance.
        const IdleProbe probe(&m_window);
        QVERIFY(waitInEventLoop([&] { return probe.idleEvents > 0; }));
        QVERIFY(calls().isEmpty());
    }

    void theTemplateStoreAtIdleAndTheCloudDocumentsOnceLoggedIn()
    {
        test::setSwitches({{"DrovCefPreloadIdle", true}});
        auto *preload = new ZDrovCefPreload(&m_window);
        emit drovApp->firstMainwindowShown(nullptr);
        QVERIFY(waitInEventLoop([] { return !calls().isEmpty(); }));
        // Nobody is logged in yet, so the idle period brings the template request alone.
        QCOMPARE(calls(), QStringList{PlexaRequest});

        setLoggedIn(true);
        // Compared without waiting, so the second request has to be made while the login is being
        // set.
        QCOMPARE(calls(), QStringList({PlexaRequest, CloudDocsRequest}));
        setLoggedIn(false);
        setLoggedIn(true);
        // A logout, a second login and one more idle event sent straight to the preloader must
        // repeat neither request.
        ZIdleEvent again(0, 1);
        QCoreApplication::sendEvent(preload, &again);
        QCOMPARE(calls(), QStringList({PlexaRequest, CloudDocsRequest}));
    }

private:
    QWidget m_window;
};

DROV_APP_TEST_MAIN(TestCefPreload, test::ShellApplication)
#include "tst_cefpreload.moc"
