#include "cloud/login/zforceloginmodalwidget.h"
#include "cloud/login/zlumoaccountsdkmgr_p.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/sharedmemory.h"
#include "plugins/guide/zdrovmaskwidget.h"
#include "support/desktop.h"
#include "support/dialoganswers.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/zcc.h"

#include <QSignalSpy>
#include <QWindow>

using namespace zacctoutsdk;

namespace {

const QString MarkerKey = QStringLiteral("LOGIN__A814E878_5421_4E20_B264_67CFAF14A0CA__MUTEX");

/// What the account module puts into the dialog, by the names that the dialog looks for.
class FakeForm : public QWidget
{
    Q_OBJECT

public:
    explicit FakeForm(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName("Zlumoaccountsdk_zwebviewcontrol");
        setMinimumSize(200, 100);
    }

    QList<int> keys;

signals:
    void willClosed(bool closed);
    void willMinimized();
    void skipForceLogin();

public slots:
    void onForceLoginCallbackFailed() {}
    void onForceLoginCallbackStart() {}
    void onBeforeForceLoginWinHide() {}

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

constexpr quint32 F4Symbol = 0xffc1;

/// Counts the requests to close that reach an object, before its own filters see them.
struct CloseCount : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Close;
        return false;
    }

    int count = 0;
};

struct RecordingChannel : IZCloudChannel
{
    QList<QPair<QString, QVariant>> calls;

    QString call(const QString &method, const QVariant &argument, QObject *, const QString &) override
    {
        calls << qMakePair(method, argument);
        return QString::number(calls.size());
    }
};

/// The account SDK as the login windows see it: what it enables and answers, and the logins it was asked for.
class LoginSdk : public IAccountSdk, public IAccountService, public ITaskRegistry
{
public:
    IAccount *getAccount(const QString &) override { return nullptr; }
    IAccountService *getAccountService() override { return this; }
    bool isEnable(const QString &capability) const override { return enabled.contains(capability); }
    bool isSwitching() const override { return false; }
    QVariant query(const QString &key, const QVariant &fallback) const override { return answers.value(key, fallback); }
    void setAccountProperty(const QString &, const QVariant &) override {}
    bool login(const QVariantMap &parameters) override
    {
        logins << parameters;
        return false;
    }
    void logout(const QVariantMap &) override {}
    ITaskRegistry *taskRegistry() override { return this; }
    void addTask(const QString &scene, const QString &name, QObject *, TaskStep step) override
    {
        tasks << scene + '/' + name;
        steps << step;
    }
    std::weak_ptr<ITaskContext> runningTask(const QString &) const override { return {}; }

    QStringList enabled;
    QVariantMap answers;
    QList<QVariantMap> logins;
    QStringList tasks;
    QList<TaskStep> steps;
};

struct ToastTask : ITaskContext
{
    QVariantMap values;
    bool wait() override { return true; }
    bool goOn() override { return true; }
    bool stop() override { return true; }
    QVariantMap parameters() const override { return values; }
};

LoginSdk *sdk()
{
    static LoginSdk *const attached = [] {
        auto *made = new LoginSdk;
        drovApp->getAccountSDK()->attach(std::unique_ptr<IAccountSdk>(made));
        return made;
    }();
    return attached;
}

void logIn(const QString &userId)
{
    ZLumoIpcLoginCache login;
    login.isLogined = !userId.isEmpty();
    login.userID = userId;
    drovApp->cloudService()->setLoginInfo(login);
}

} // namespace

class ForcedLoginTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZForceLoginModalWidget> dialog;
    QPointer<FakeForm> form;

    void showDialog(QWidget *mainWindow = nullptr)
    {
        dialog = std::make_unique<ZForceLoginModalWidget>(nullptr, mainWindow);
        form = new FakeForm(dialog.get());
        dialog->initWebViewControl();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

private slots:
    void initTestCase() { (void)sdk(); }

    void cleanup()
    {
        dialog.reset();
        logIn({});
    }

    void theDialogRefusesToBeClosedUntilItDecides()
    {
        showDialog();
        QVERIFY(!dialog->close());
        dialog->windowHandle()->close();
        QTest::qWait(50);
        QVERIFY(dialog->isVisible());

        // The close key that the window manager leaves to the dialog asks it to close, and it refuses that too.
        CloseCount closes;
        dialog->installEventFilter(&closes);
        QVERIFY(test::sendKeyToWindow(dialog->winId(), F4Symbol, Qt::AltModifier));
        EVENTUALLY(closes.count == 1);
        dialog->removeEventFilter(&closes);
        QCoreApplication::sendPostedEvents();
        QVERIFY(dialog->isVisible());
    }

    void escapeReachesTheFormAndNotTheDialog()
    {
        showDialog();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EVENTUALLY(form->keys == QList<int>{Qt::Key_Escape});
        QVERIFY(dialog->isVisible());
    }

    // Another shell of the user has finished the forced login: its marker closes this dialog as a skip.
    void anotherShellsMarkerClosesTheDialog()
    {
        setLoginMarkerKey();
        showDialog();
        QSignalSpy skipped(dialog.get(), &ZForceLoginModalWidget::skipForceLogin);
        QTest::qWait(300);
        QVERIFY(dialog->isVisible());
        const os::SharedMemory otherShell(MarkerKey, 4);
        EVENTUALLY(!dialog->isVisible());
        QCOMPARE(skipped.count(), 1);
        QTest::qWait(300);
        QCOMPARE(skipped.count(), 1);
    }

    void aLoginHidesTheDialogOnce()
    {
        showDialog();
        QSignalSpy hiding(dialog.get(), &ZForceLoginModalWidget::forceLoginWinAboutToHide);
        logIn("7");
        QVERIFY(!dialog->isVisible());
        QVERIFY(ZLumoAccountSdkMgr::isLoginDone());
        QVERIFY(os::SharedMemory::exists(MarkerKey));
        logIn("8");
        QCOMPARE(hiding.count(), 1);
    }

    void preHideNeedsItsSourceAsWritten_data()
    {
        QTest::addColumn<bool>("personalLogin");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("preHide");
        QTest::newRow("listed") << true << true << "STARTUP_LASTUSER_GUIDE" << true;
        QTest::newRow("other case") << true << true << "startup_lastuser_guide" << false;
        QTest::newRow("not listed") << true << true << "OLD_DEVICE_STARTUP_FORCE_LOGIN" << false;
        QTest::newRow("switched off") << true << false << "STARTUP_FORCE_GUIDE" << false;
        QTest::newRow("no personal login") << false << true << "STARTUP_FORCE_GUIDE" << false;
    }

    void preHideNeedsItsSourceAsWritten()
    {
        QFETCH(bool, personalLogin);
        QFETCH(bool, enabled);
        QFETCH(QString, source);
        QFETCH(bool, preHide);
        sdk()->enabled = personalLogin ? QStringList{"ARDOPersonalLogin"} : QStringList();
        zrt::zcc::setValue("ardooffice/common/accountsdk/support/loginPreHideSourceInfo",
                           "STARTUP_FORCE_GUIDE,STARTUP_LASTUSER_GUIDE");
        zrt::zcc::setValue("ardooffice/common/accountsdk/support/loginPreHideEnable", enabled);
        QCOMPARE(ZLumoAccountSdkMgr::isLoginPreHideEnabled(source), preHide);
    }

    void anEarlierLoginWindowCountsOnlyAsItWasRecorded()
    {
        QWidget owner;
        owner.show();
        QWidget login;
        login.setWindowFlag(Qt::Dialog);
        login.winId();
        login.windowHandle()->setTransientParent(owner.windowHandle());
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        const auto record = [&](qulonglong parent, qint64 pid) {
            ZDrovPluginSettings settings;
            settings.setValue("halvern/loginwin/loginwin", qulonglong(login.winId()));
            settings.setValue("halvern/loginwin/loginwin_parent", parent);
            settings.setValue("halvern/loginwin/loginwin_pid", pid);
        };
        const qint64 pid = QCoreApplication::applicationPid();
        record(owner.winId(), pid);
        EVENTUALLY(ZLumoAccountSdkMgr::existingLoginWindow() == quintptr(login.winId()));
        ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
        EVENTUALLY(cloud->isLoginWinVisible());
        login.hide();
        EVENTUALLY(!cloud->isLoginWinVisible());
        login.show();
        EVENTUALLY(cloud->isLoginWinVisible());
        record(owner.winId(), pid + 1);
        QCOMPARE(ZLumoAccountSdkMgr::existingLoginWindow(), quintptr(0));
        QVERIFY(!cloud->isLoginWinVisible());
        record(login.winId(), pid);
        QCOMPARE(ZLumoAccountSdkMgr::existingLoginWindow(), quintptr(0));
    }

    // The record waits for a service that has not connected yet, however often it is asked for, and goes out at once
    // to one that has.
    void thePreHideRecordGoesOutOnceTheServiceConnects()
    {
        ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
        auto *channel = new RecordingChannel;
        cloud->setChannel(std::unique_ptr<IZCloudChannel>(channel));
        cloud->lumoEventObject()->setConnected(false);
        ZLumoAccountSdkMgr manager;
        manager.loginRecordGuideLoginPreHide(3);
        manager.loginRecordGuideLoginPreHide(3);
        QVERIFY(channel->calls.isEmpty());
        cloud->lumoEventObject()->setConnected(true);
        emit cloud->socketConnected();
        emit cloud->socketConnected();
        QCOMPARE(channel->calls.size(), 1);
        QCOMPARE(channel->calls[0].first, "lumoIpcCall");
        const auto record = channel->calls[0].second.value<ardo::lumo::LumoIpcArg>();
        QCOMPARE(record.method, "loginRecordGuideLoginPreHide");
        const std::map<std::string, std::string> expected{{"bizSrc", "loginPreHide"},
                                                          {"bizSrcDetail", "NEW_DEVICE_STARTUP_FORCE_LOGIN"}};
        QVERIFY(record.argMap == expected);

        manager.loginRecordGuideLoginPreHide(2);
        QCOMPARE(channel->calls.size(), 2);
        QCOMPARE(channel->calls[1].second.value<ardo::lumo::LumoIpcArg>().method, "loginRecordGuideLoginPreHide");
        emit cloud->socketConnected();
        QCOMPARE(channel->calls.size(), 2);
        cloud->setChannel(nullptr);
    }

    void theOfflineToastTaskIsAddedOnceAndNeedsItsText()
    {
        sdk()->answers.insert("enableForceLogin", true);
        ZLumoAccountSdkMgr manager;
        manager.addForceLoginShowToastTask();
        manager.addForceLoginShowToastTask();
        QCOMPARE(sdk()->tasks.filter("offlineUseComp/"), QStringList{"offlineUseComp/showToast"});
        const TaskStep toast = sdk()->steps.at(sdk()->tasks.indexOf("offlineUseComp/showToast"));

        const test::TabbedWindow window;
        auto task = std::make_shared<ToastTask>();
        QVERIFY(!toast(task));
        task->values.insert("toast_text", "You are working without signing in.");
        QVERIFY(toast(task));
        QVERIFY(!toast(std::weak_ptr<ITaskContext>()));
    }

    void theNewUserGuideShowsOnce()
    {
        static int beforeShow = 0;
        const test::DialogAnswers dialogs;
        ZLumoAccountSdkMgr manager;
        manager.showNewGuide(+[] { ++beforeShow; });
        QCOMPARE(beforeShow, 1);
        QCOMPARE(dialogs.seen(), QStringList{"QDialog"});
        manager.showNewGuide(+[] { ++beforeShow; });
        QCOMPARE(beforeShow, 1);
        QCOMPARE(dialogs.seen().size(), 1);
    }

    // The first decision holds for the process: a forced login on a device that the SDK does not call new.
    void aForcedLoginAsksTheSdkOnceWithTheMask()
    {
        test::setSwitches({{"LumoForceLogin", true}, {"Account", true}});
        sdk()->answers.insert("isNeedShowForceLoginWin", true);
        sdk()->enabled = QStringList{"forcelogin"};
        const test::TabbedWindow window;
        ZLumoAccountSdkMgr manager;
        QSignalSpy closed(&manager, &ZLumoAccountSdkMgr::sigForceLoginClose);
        manager.showForceLoginModalWindow({}, false);
        QCOMPARE(manager.getGuideLoginType(true), 3);
        QCOMPARE(closed.count(), 0);

        QCOMPARE(sdk()->logins.size(), 1);
        QVariantMap parameters = sdk()->logins[0];
        QVERIFY(parameters.take("parentWidget").toLongLong() != 0);
        QVERIFY(parameters.take("callbackTask").canConvert<AccountCallbackTask>());
        QCOMPARE(parameters, (QVariantMap{{"src", "forcelogin"},
                                          {"bizSrcDetail", "OLD_DEVICE_STARTUP_FORCE_LOGIN"},
                                          {"styleFlags", 2},
                                          {"bSupportLumoCheck", false}}));
        // The window was not opened, so the mask went again.
        EVENTUALLY(window->findChildren<ZDrovMaskWidget *>().isEmpty());
        manager.showForceLoginModalWindow({}, false);
        QCOMPARE(sdk()->logins.size(), 1);
    }

    // A service that had started before the dialog came up has finished its start as far as the dialog goes.
    void minimisingWaitsForTheServiceToHaveStarted_data()
    {
        QTest::addColumn<bool>("startedBefore");
        QTest::newRow("started before the dialog") << true;
        QTest::newRow("not started") << false;
    }

    void minimisingWaitsForTheServiceToHaveStarted()
    {
        QFETCH(bool, startedBefore);
        // A login done earlier in the process would keep the window up whatever the service did.
        ZLumoAccountSdkMgr::setLoginDone(false);
        ZLumoEventObject *events = drovApp->cloudService()->lumoEventObject();
        events->setConnected(startedBefore);
        QWidget mainWindow;
        mainWindow.show();
        showDialog(&mainWindow);
        emit form->willMinimized();
        QTest::qWait(50);
        QCOMPARE(mainWindow.isMinimized(), startedBefore);
        events->setConnected(false);
        ZLumoAccountSdkMgr::setCloudInitFinished(false);
    }

    // Last: the form's close ends the application's windows.
    void closingTheFormClosesEveryWindow()
    {
        QWidget mainWindow;
        mainWindow.show();
        // As it runs, in a modal loop of its own.
        showDialog(&mainWindow);
        dialog->hide();
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        emit form->willMinimized();
        QTest::qWait(50);
        QVERIFY(!mainWindow.isMinimized() && dialog->isVisible());

        emit form->willClosed(true);
        EVENTUALLY(!dialog->isVisible() && !mainWindow.isVisible());
    }
};

DROV_APP_TEST_MAIN(ForcedLoginTest, test::ShellApplication)
#include "tst_forcedlogin.moc"
