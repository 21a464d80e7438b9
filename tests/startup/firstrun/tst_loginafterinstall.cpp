/*
 * Stands in for the account SDK, so that a test can decide how the login after installation ends.
 * The startup code asks the fake to start a login, the fake keeps the callback, and the test calls
 * it with a result of its choice. What followed is read from the settings, an application property
 * and the log. The fake must be attached before a login can be shown, and the guide's marks are
 * cleared before each test.
 */
#include "dozovov/account/zaccountsdkproxy.h"
#include "startup/core/zdrovstartup.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

// The login window after installation, and the first-run guide that its outcome leads to.

namespace {

// One object plays the SDK, its account service and its login object, and hands itself out for the
// latter two.
class LoginSdk : public test::FakeAccountSdk, public zacctoutsdk::IAccountService, public zacctoutsdk::ILoginObject
{
public:
    using FakeAccountSdk::FakeAccountSdk;

    zacctoutsdk::IAccountService *getAccountService() override { return this; }
    zacctoutsdk::ITaskRegistry *taskRegistry() override { return nullptr; }
    zacctoutsdk::ILoginObject *loginObject() override { return this; }
    // Nothing is shown or answered here. The request is only stored, so the login stays open until
    // the test calls the callback.
    void startLoginAfterInstall(QObject *receiver, zacctoutsdk::LoginResultCallback callback) override
    {
        receivers << receiver;
        callbacks << std::move(callback);
    }

    // Both lists grow together, so the same index in each belongs to one request.
    QList<QObject *> receivers;
    QList<zacctoutsdk::LoginResultCallback> callbacks;
};

// A key that was never written or has been removed reads as "0", which is false.
bool flag(const char *key)
{
    return zrt::ZCommonSettings().value(key, "0").toBool();
}

// The count covers the whole log so far, so tests compare it with an earlier count.
int outcomeLines()
{
    return test::logText().count("showLoginDialog bCloseSplashScreen:");
}

} // namespace

class TestLoginAfterInstall : public QObject
{
    Q_OBJECT

    test::FakeAccount account;
    // Not the owner: the object belongs to the application's account SDK once it is attached.
    LoginSdk *sdk = nullptr;

    // Shows the window and answers it.
    void answer(const QVariantMap &result)
    {
        QVERIFY(drovApp->startupInfo()->showLoginDialog(nullptr));
        QCOMPARE(sdk->receivers.last(), drovApp->startupInfo());
        // The last callback is the one that the call above has just stored, so older requests stay
        // untouched.
        sdk->callbacks.last()(result);
    }

private slots:
    void initTestCase()
    {
        // Has to come before attach(), since it checks that without an SDK no login window is
        // shown.
        QVERIFY(!drovApp->startupInfo()->showLoginDialog(nullptr));
        auto owned = std::make_unique<LoginSdk>(&account);
        sdk = owned.get();
        drovApp->getAccountSDK()->attach(std::move(owned));
        test::setSwitches({{"NewProcessGuide", true}});
        zrt::ZCommonSettings().setValue("FirstInstall", true);
    }

    void init()
    {
        zrt::ZCommonSettings settings;
        settings.remove("tasteNewPageShown");
        settings.remove("newwhatsnewAutoShown");
        // Setting an invalid QVariant removes a dynamic property, so isValid() later tells whether
        // the guide has set it anew.
        drovApp->setProperty("ztastenewpage", QVariant());
    }

    // The guide stops the answer's handling there: the outcome is not logged either.
    void aResultWithoutOutcomeLeavesTheGuideForLater()
    {
        const int logged = outcomeLines();
        // There is no "result" entry, only the two window flags.
        answer({{"bCloseSplashScreen", true}, {"bShowMainWindowToFront", true}});
        QVERIFY(!flag("tasteNewPageShown") && !flag("newwhatsnewAutoShown"));
        QCOMPARE(outcomeLines(), logged);
    }

    void aCancelledLoginMarksTheGuideShownOnce()
    {
        const int logged = outcomeLines();
        answer({{"result", "cancel"}});
        QCOMPARE(outcomeLines(), logged + 1);
        QVERIFY(flag("tasteNewPageShown") && flag("newwhatsnewAutoShown"));
        QCOMPARE(drovApp->property("ztastenewpage").toInt(), 8);

        // A later start finds the guide done.
        drovApp->setProperty("ztastenewpage", QVariant());
        answer({{"result", "cancel"}});
        QVERIFY(!drovApp->property("ztastenewpage").isValid());
    }

    void aFailedLoginCountsAsCancelled()
    {
        // The failure flag outweighs the "ok" beside it, and the property gets the same value as
        // after a cancel.
        answer({{"result", "ok"}, {"bLoginFailed", true}});
        QCOMPARE(drovApp->property("ztastenewpage").toInt(), 8);
    }

    void aSuccessfulLoginWithoutANewTabBarSetsNothingElse()
    {
        answer({{"result", "ok"}});
        QVERIFY(flag("tasteNewPageShown") && flag("newwhatsnewAutoShown"));
        // The marks are set as after a cancel, so the missing property is what tells the two
        // outcomes apart.
        QVERIFY(!drovApp->property("ztastenewpage").isValid());
    }
};

DROV_APP_TEST_MAIN(TestLoginAfterInstall, test::ShellApplication)
#include "tst_loginafterinstall.moc"
