/*
 * Drives the application's account SDK through login, logout and account switching, and checks
 * what its task registry, its sign-in form and the stored settings show. Most tests register steps
 * for a scene with the registry, start the scene through sdk(), and read in m_steps which steps
 * ran and from where. A step can keep its task waiting through a context handed back to the test,
 * which later lets it go on or stops it. The form is reached as a user reaches it, by finding its
 * visible window, filling its fields and clicking its buttons. The SDK has to be attached once
 * before any of this.
 */
#include "cloud/login/zlumoaccountsdkmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "os/registry.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "update/frontend/zdrovardoupdatebase.h"
#include "zrt/settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

using namespace zacctoutsdk;

namespace {

const QString FormName = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");

ZAccountSdkProxy *sdk()
{
    return drovApp->getAccountSDK();
}

ITaskRegistry *tasks()
{
    return sdk()->getAccountService()->taskRegistry();
}

// Gives the form only while it is a visible top-level widget. A hidden form, or one placed inside
// another widget, gives nullptr, so a null answer does not prove that the form was destroyed.
QWidget *openForm()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == FormName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void press(QWidget *form, const QString &text)
{
    for (auto *button : form->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button->click();
    }
    // QFAIL leaves only this helper: the test function is marked as failed but runs on after the
    // call.
    QFAIL(qPrintable("No button " + text));
}

} // namespace

class AccountModuleTest : public QObject
{
    Q_OBJECT

    QStringList m_steps;
    /// The steps of a test function go with it.
    std::unique_ptr<QObject> m_owner;

    /// A step of the test's, which answers as \a answer says: "goOn", "stop", or "wait" until the test lets it go.
    void addStep(const QString &scene, const QString &name, const QString &answer,
                 std::shared_ptr<ITaskContext> *held = nullptr)
    {
        // The registration is tied to m_owner, while held is a plain pointer into the test
        // function, so the step must not run after that function has returned.
        tasks()->addTask(scene, name, m_owner.get(), [this, name, answer, held](std::weak_ptr<ITaskContext> task) {
            const auto context = task.lock();
            // The entry joins the step's name and the task's "from" parameter, so step "first" run
            // by a logout is noted as "first:logoutaccount".
            m_steps << name + ':' + context->parameters().value("from").toString();
            if (answer == "wait") {
                *held = context;
                // The context is stored before waiting, so the test can answer it as soon as the
                // call that started the task returns. A "wait" step therefore needs a held
                // pointer.
                return context->wait();
            }
            return answer == "goOn" ? context->goOn() : context->stop();
        });
    }

private slots:
    void initTestCase() { QVERIFY(ZLumoAccountSdkMgr::attachAccountSdk()); }

    // A form in the shell's own dialog is a login under way as much as one in a window of its own.
    void aFormInTheShellsDialogIsALoginUnderWay()
    {
        QVERIFY(!ZDrovArdoUpdateBase::isLoggingIn());
        QWidget dialog;
        sdk()->login({{"parentWidget", qint64(quintptr(&dialog))}});
        QVERIFY(!ZDrovArdoUpdateBase::isLoggingIn());
        dialog.show();
        QVERIFY(ZDrovArdoUpdateBase::isLoggingIn());
        dialog.hide();
        QVERIFY(!ZDrovArdoUpdateBase::isLoggingIn());
    }

    // Qt Test runs this before each test function. Replacing m_owner drops the previous function's
    // steps; otherwise "first" would still answer the logout scene in the next test and write
    // through a pointer to a variable that is gone.
    void init()
    {
        m_steps.clear();
        m_owner = std::make_unique<QObject>();
    }

    void itEnablesOnlyWhatTheShellAsksOf()
    {
        for (const char *capability : {"forcelogin", "syncWorkspaceId"})
            QVERIFY2(sdk()->isEnable(capability), capability);
        // Names are matched by case: "ForceLogin" is refused although "forcelogin" is enabled.
        for (const char *capability : {"ARDOPersonalLogin", "", "ForceLogin"})
            QVERIFY2(!sdk()->isEnable(capability), capability);
    }

    void answersComeFromTheUsersSettings()
    {
        // Asked before the value is written, since only then does the caller's default come back.
        QCOMPARE(sdk()->query("isNeedShowForceLoginWin", "fallback"), QVariant("fallback"));
        os::Registry(os::Hive::User, os::Registry::productKey("6.0"))
            .setValue("accountsdk/isNeedShowForceLoginWin", true);
        // The default is false here, so true can only come from the stored value.
        QCOMPARE(sdk()->query("isNeedShowForceLoginWin", false).toBool(), true);
        QVERIFY(!sdk()->getAccount()->isLogined());
        QCOMPARE(sdk()->getAccount()->accountType(), 0);
    }

    // The steps run in the order they came; one that waits holds the rest, and a stop ends the task.
    void aLogoutRunsItsStepsInOrder()
    {
        std::shared_ptr<ITaskContext> held;
        addStep("logout", "first", "wait", &held);
        addStep("logout", "second", "goOn");
        // Belongs to another scene, so its name must not turn up in m_steps during the logout.
        addStep("switchaccount", "elsewhere", "goOn");
        sdk()->logout({{"directGotoLogout", true}});
        QCOMPARE(m_steps, QStringList{"first:logoutaccount"});
        QCOMPARE(tasks()->runningTask("logout").lock(), held);
        QCOMPARE(held->parameters().value("logoutParams").toMap(), (QVariantMap{{"directGotoLogout", true}}));

        held->goOn();
        EVENTUALLY(m_steps.size() == 2);
        QCOMPARE(m_steps, (QStringList{"first:logoutaccount", "second:logoutaccount"}));
        // The test's own pointer still keeps the context alive, so expiry here means that the
        // registry no longer gives the task out. The late answers below are then refused.
        EVENTUALLY(tasks()->runningTask("logout").expired());
        QVERIFY(!held->goOn() && !held->stop());
    }

    void aStoppedTaskRunsNoMoreSteps()
    {
        addStep("logout", "stopper", "stop");
        addStep("logout", "after", "goOn");
        sdk()->logout({});
        QVERIFY(m_steps.contains("stopper:logoutaccount"));
        QVERIFY(!m_steps.contains("after:logoutaccount"));
        QVERIFY(tasks()->runningTask("logout").expired());
    }

    // While the documents of the account that is signed in close, the form takes no second sign-in, not even by Enter.
    void aSwitchUnderWayTakesNoSecondSignIn()
    {
        ZLumoIpcLoginCache alice;
        alice.isLogined = true;
        alice.userID = "1";
        alice.userName = "alice";
        zcoreApp->cloudService()->setLoginInfo(alice);
        const auto signedOut = qScopeGuard([] { zcoreApp->cloudService()->setLoginInfo({}); });
        std::shared_ptr<ITaskContext> held;
        addStep("switchaccount", "closeDocuments", "wait", &held);
        sdk()->login({});
        QWidget *form = openForm();
        QVERIFY(form);
        // Guards run in reverse order, also when a check fails early: the form closes first, then
        // alice is signed out.
        const auto closed = qScopeGuard([form] { form->close(); });
        form->findChild<QLineEdit *>("account")->setText("bob");
        auto *password = form->findChild<QLineEdit *>("password");
        password->setText("pw");
        press(form, "Sign in");
        QCOMPARE(m_steps, QStringList{"closeDocuments:switchaccount"});

        // A second sign-in accepted here would add another "closeDocuments:switchaccount" entry.
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(m_steps, QStringList{"closeDocuments:switchaccount"});
        QCOMPARE(tasks()->runningTask("switchaccount").lock(), held);
        held->stop();
        QVERIFY(!sdk()->isSwitching());
    }

    // The form says why a sign-in failed and stays, and a skipped forced login leaves the user working offline.
    void aFormOfItsOwnTellsWhyItCannotSignIn()
    {
        const test::TabbedWindow window;
        QStringList toasts;
        tasks()->addTask("offlineUseComp", "testToast", m_owner.get(), [&](std::weak_ptr<ITaskContext> task) {
            toasts << task.lock()->parameters().value("toast_text").toString();
            return task.lock()->goOn();
        });
        QStringList results;
        const AccountCallbackTask done = [&](const QVariantMap &result) {
            results << result.value("result").toString();
            return true;
        };
        // Whether the service could be started decides the answer; the form comes either way.
        const bool started = sdk()->login({{"src", "forcelogin"}, {"callbackTask", QVariant::fromValue(done)}});
        QWidget *form = openForm();
        QVERIFY(form);
        const QLabel *error = form->findChild<QLabel *>("error");
        // The error shows from the start exactly when login() reported that the service was not
        // started.
        QCOMPARE(error->isVisible(), !started);
        QCOMPARE(zrt::ZPluginsSettings().value("halvern/loginwin/loginwin").toULongLong(), qulonglong(form->winId()));
        QCOMPARE(zrt::ZPluginsSettings().value("halvern/loginwin/loginwin_parent").toULongLong(),
                 qulonglong(window->winId()));

        // Nobody of that name has an account here.
        form->findChild<QLineEdit *>("account")->setText("nobody");
        form->findChild<QLineEdit *>("password")->setText("wrong");
        press(form, "Sign in");
        const QStringList reasons{"Wrong account or password.", "The cloud service is not available."};
        EVENTUALLY(error->isVisible() && reasons.contains(error->text()));
        // A failed attempt must not reach the callback; the form stays open for another try.
        QVERIFY(openForm() && results.isEmpty());

        QVERIFY(ZDrovArdoUpdateBase::isLoggingIn());
        form->hide();
        QVERIFY(!ZDrovArdoUpdateBase::isLoggingIn());
        // Shown again before skipping, because openForm() overlooks hidden forms and the wait for
        // it to go would otherwise pass at once.
        form->show();
        press(form, "Skip");
        EVENTUALLY(!openForm());
        QVERIFY(!ZDrovArdoUpdateBase::isLoggingIn());
        // A single entry shows that the callback ran once, for the skip.
        QCOMPARE(results, QStringList{"cancel"});
        QCOMPARE(toasts, QStringList{"You are working without signing in."});
        EVENTUALLY(!zrt::ZPluginsSettings().contains("halvern/loginwin/loginwin"));
    }
};

DROV_APP_TEST_MAIN(AccountModuleTest, test::ShellApplication)
#include "tst_accountmodule.moc"
