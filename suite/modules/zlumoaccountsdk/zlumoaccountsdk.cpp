#include "zlumoaccountsdk.h"

#include "loginform.h"
#include "servicesignin.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zcloudanswerlimit.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitetoastwidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/registry.h"
#include "zrt/settings.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using namespace zacctoutsdk;

/// One login form and what its caller asked for.
struct LoginAttempt
{
    QPointer<LoginForm> form;
    QVariantMap parameters;
    bool ownWindow = false;
    bool finished = false;
    // The sign-in that waits for the service's answer, and the watch that gives it up at the limit.
    quint64 signIn = 0;
    QPointer<QTimer> answerWatch;
};

namespace {

const QString SettingsGroup = QStringLiteral("accountsdk/");
const QString LoginWindowGroup = QStringLiteral("halvern/loginwin/");
const QString WrongPasswordText = QStringLiteral("Wrong account or password.");
const QString UnavailableText = QStringLiteral("The cloud service is not available.");
const QString OfflineToastText = QStringLiteral("You are working without signing in.");
constexpr int ToastFadeMs = 1000;
constexpr int ToastStayMs = 8000;
constexpr int ToastOffsetY = 100;

ZCloudSvrProxy *cloudService()
{
    return zcoreApp ? zcoreApp->cloudService() : nullptr;
}

// A service that refused to start says why, and how to mend it; that is what the user needs to read.
QString unavailableText()
{
    const ZCloudSvrProxy *cloud = cloudService();
    const QString refusal = cloud ? cloud->lumoRefusal() : QString();
    return refusal.isEmpty() ? UnavailableText : refusal;
}

os::Registry userSettings()
{
    return os::Registry(os::Hive::User, os::Registry::productKey("6.0"));
}

// The shell hands its widget over as an address: only a widget that lives in this process is taken.
QWidget *liveWidget(qint64 address)
{
    if (address == 0)
        return nullptr;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (qint64(quintptr(widget)) == address)
            return widget;
    }
    return nullptr;
}

// Where the cloud service's own login window is, so that a later start does not open a second one.
void recordLoginWindow(const QWidget *form, const QWidget *owner)
{
    zrt::ZPluginsSettings settings;
    settings.setValue(LoginWindowGroup + "loginwin", qulonglong(form->winId()));
    settings.setValue(LoginWindowGroup + "loginwin_parent", qulonglong(owner ? owner->winId() : 0));
    settings.setValue(LoginWindowGroup + "loginwin_pid", QCoreApplication::applicationPid());
}

// Words for the user over the current main window, for a while.
void showToast(const QString &text)
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    if (!window)
        return;
    auto *toast = new ZLiteToastWidget(window, Qt::Tool);
    toast->setShowUpDuration(ToastFadeMs);
    toast->setShowStayDuration(ToastStayMs);
    toast->setShowOffDuration(ToastFadeMs);
    toast->setMessageType(ZLiteToastWidget::WarningMessage);
    toast->setDefaultText(text);
    toast->setAnchorOffset(ZLiteStyle::dpiScaledPoint(0, ToastOffsetY));
    toast->show(window, Qt::AlignTop);
    toast->raise();
}

void forgetLoginWindow()
{
    zrt::ZPluginsSettings settings;
    for (const char *key : {"loginwin", "loginwin_parent", "loginwin_pid"})
        settings.remove(LoginWindowGroup + key);
}

} // namespace

ZLumoAccountSdk::ZLumoAccountSdk(IAccountSdkNotifier *notifier)
    : m_notifier(notifier)
{
    m_account.update();
    m_lastUserId = m_account.userId();
    if (ZCloudSvrProxy *cloud = cloudService()) {
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZLumoAccountSdk::onCloudLoginChanged);
        // The sign-out holds whatever the service does, by whichever way it was asked for; a service that does not
        // answer is named.
        connect(cloud, &ZCloudSvrProxy::signOutUnanswered, this, [] {
            showToast(cloudanswer::noAnswerText() + QStringLiteral(". ")
                      + ZLumoAccountSdk::tr("You are signed out all the same."));
        });
        // A switch of account that the user gave up, and that the service took after all, has ended the account's
        // login before it was undone.
        connect(cloud, &ZCloudSvrProxy::abandonedSignInEndedLogin, this, [](const QString &userName) {
            showToast(ZLumoAccountSdk::tr("The cloud service took the sign-in that was given up after all, which ended "
                                          "the login of %1. Nobody is signed in now.")
                          .arg(userName));
        });
    }
}

ZLumoAccountSdk::~ZLumoAccountSdk()
{
    if (m_ownWindowAttempt && m_ownWindowAttempt->form) {
        disconnect(m_ownWindowAttempt->form, nullptr, this, nullptr);
        delete m_ownWindowAttempt->form.data();
        forgetLoginWindow();
    }
}

IAccount *ZLumoAccountSdk::getAccount(const QString &id)
{
    m_account.update();
    // Account ids are numbers; any other key is a subscriber's, which asks for the current account.
    bool accountId = false;
    id.toLongLong(&accountId);
    return !accountId || id == m_account.accountId() ? &m_account : nullptr;
}

bool ZLumoAccountSdk::isEnable(const QString &capability) const
{
    // "accountPanelCompatible", the loader that checks the account panel's pages first, stays off.
    return capability == QLatin1String("forcelogin") || capability == QLatin1String("syncWorkspaceId")
           || capability == QLatin1String("TempLoginAdvance");
}

void ZLumoAccountSdk::confirmLoginSuccess(const QString &confirmId)
{
    ZxLoggerLite::writeInfo("zlumoaccountsdk", QStringLiteral("confirmLoginSuccess %1").arg(confirmId));
}

void ZLumoAccountSdk::upgradeMember(const QVariantMap &parameters)
{
    ZxLoggerLite::writeInfo("zlumoaccountsdk",
                            QStringLiteral("upgradeMember csource: %1").arg(parameters.value("csource").toString()));
}

QVariant ZLumoAccountSdk::query(const QString &key, const QVariant &defaultValue) const
{
    return userSettings().value(SettingsGroup + key, defaultValue);
}

void ZLumoAccountSdk::setAccountProperty(const QString &key, const QVariant &value)
{
    os::Registry settings = userSettings();
    settings.setValue(SettingsGroup + key, value);
}

bool ZLumoAccountSdk::isCurrentAccountLogined() const
{
    const ZCloudSvrProxy *cloud = cloudService();
    return cloud && cloud->isLogined();
}

void ZLumoAccountSdk::onLoginStatusChanged()
{
    onCloudLoginChanged();
}

void ZLumoAccountSdk::onCloudLoginChanged()
{
    m_account.update();
    m_notifier->notifyLoginInfoChanged();
    if (m_account.userId() != m_lastUserId) {
        m_lastUserId = m_account.userId();
        m_notifier->notifyCurrentAccountChanged();
    }
    if (m_account.isLogined())
        m_notifier->notifyAccountInfoReady();
    // Signed in elsewhere, such as in another shell: the form of the service's own has done its work.
    if (m_account.isLogined() && m_ownWindowAttempt && !m_switching)
        finish(m_ownWindowAttempt, "ok");
}

bool ZLumoAccountSdk::login(const QVariantMap &parameters)
{
    ZCloudSvrProxy *cloud = cloudService();
    const bool available = cloud && cloud->startLumoProcess();
    QWidget *parent = liveWidget(parameters.value("parentWidget").toLongLong());
    if (!available && parent)
        return false;
    if (!parent && m_ownWindowAttempt && m_ownWindowAttempt->form) {
        m_ownWindowAttempt->form->raise();
        m_ownWindowAttempt->form->activateWindow();
        return available;
    }

    auto attempt = std::make_shared<LoginAttempt>();
    attempt->parameters = parameters;
    attempt->ownWindow = !parent;
    auto *form = new LoginForm(parent);
    attempt->form = form;
    m_forms.removeAll(nullptr);
    m_forms << form;
    connect(form, &LoginForm::signInRequested, this, [this, attempt] { signIn(attempt); });
    connect(form, &LoginForm::skipForceLogin, this, [this, attempt] { skip(attempt); });
    connect(form, &LoginForm::willClosed, this, [this, attempt] { finish(attempt, "cancel"); });

    if (parent) {
        form->show();
    } else {
        m_ownWindowAttempt = attempt;
        form->setWindowFlag(Qt::Dialog);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setWindowTitle(QStringLiteral("User Login"));
        connect(form, &LoginForm::willMinimized, form, &QWidget::showMinimized);
        ZDrovMainWindow *owner = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
        form->winId();
        if (owner && form->windowHandle())
            form->windowHandle()->setTransientParent(owner->windowHandle());
        connect(form, &QObject::destroyed, this, [this, attempt] {
            // Closed by the window manager, the form is no longer one: nothing may reach it as such.
            attempt->form.clear();
            forgetLoginWindow();
            finish(attempt, "cancel");
            if (m_ownWindowAttempt == attempt)
                m_ownWindowAttempt.reset();
        });
        form->show();
        recordLoginWindow(form, owner);
        if (!available)
            form->showError(unavailableText());
    }
    return available;
}

bool ZLumoAccountSdk::isLoginDialogVisible() const
{
    return std::any_of(m_forms.begin(), m_forms.end(),
                       [](const QPointer<LoginForm> &form) { return form && form->isVisible(); });
}

void ZLumoAccountSdk::registerAction(const QString &, const QString &, QObject *, zacctoutsdk::TaskStep) {}

void ZLumoAccountSdk::startLoginAfterInstall(QObject *receiver, zacctoutsdk::LoginResultCallback callback)
{
    const QPointer<QObject> guard = receiver;
    const bool hadReceiver = receiver != nullptr;
    const zacctoutsdk::AccountCallbackTask task = [callback, guard, hadReceiver](const QVariantMap &outcome) {
        if (callback && (!hadReceiver || guard))
            callback({{"bCloseSplashScreen", true},
                      {"bShowMainWindowToFront", true},
                      {"bLoginFailed", false},
                      {"result", outcome.value("result").toString()}});
        return true;
    };
    login({{"callbackTask", QVariant::fromValue(task)}, {"src", "startlogin_after_install"}});
}

void ZLumoAccountSdk::signIn(const std::shared_ptr<LoginAttempt> &attempt)
{
    LoginForm *form = attempt->form;
    if (!form || attempt->finished)
        return;
    const QString account = form->account();
    const QString password = form->password();
    const bool lasting = form->keepSignedIn();
    form->setBusy(true);

    m_account.update();
    if (!m_account.isLogined() || m_account.userName() == account) {
        sendSignIn(attempt, account, password, lasting);
        return;
    }
    // Another account: the shell first closes the documents of the one that is signed in.
    m_switching = true;
    const QPointer<ZLumoAccountSdk> self = this;
    m_tasks.run(
        "switchaccount",
        {{"from", "switchaccount"},
         {"logoutUserId", m_account.userId()},
         {"bFilterOfflineDocument", false},
         {"logoutParams", QVariantMap()}},
        [self, attempt, account, password, lasting] {
            if (self)
                self->sendSignIn(attempt, account, password, lasting);
        },
        [self, attempt] {
            // The documents stayed open: the user stays signed in as before.
            if (self)
                self->m_switching = false;
            if (attempt->form)
                attempt->form->setBusy(false);
        });
}

void ZLumoAccountSdk::sendSignIn(const std::shared_ptr<LoginAttempt> &attempt, const QString &account,
                                 const QString &password, bool lasting)
{
    if (attempt->finished) {
        m_switching = false;
        return;
    }
    const QString source = attempt->parameters.value("src").toString();
    const quint64 id =
        signInThroughService(account, password, lasting, source, this, [this, attempt](SignInResult result) {
            endSignIn(attempt, false);
            m_switching = false;
            if (result == SignInResult::SignedIn) {
                finish(attempt, "ok");
                return;
            }
            if (attempt->form)
                attempt->form->showError(result == SignInResult::WrongPassword ? WrongPasswordText : unavailableText());
        });
    if (id == 0)
        return;
    attempt->signIn = id;
    // A service that is stopped or hung does not keep the form waiting: past the limit the sign-in is given up, so
    // that a late answer signs nobody in, and the form says so and may be sent again.
    auto *watch = new QTimer(this);
    watch->setSingleShot(true);
    // A coarse timer may end the wait before its time.
    watch->setTimerType(Qt::PreciseTimer);
    attempt->answerWatch = watch;
    connect(watch, &QTimer::timeout, this, [this, attempt] {
        endSignIn(attempt, true);
        m_switching = false;
        ZxLoggerLite::writeWarning("zlumoaccountsdk", QStringLiteral("the cloud service has not answered the sign-in "
                                                                     "for %1 ms")
                                                          .arg(cloudanswer::LimitMs));
        if (attempt->form)
            attempt->form->showError(cloudanswer::noAnswerText() + QLatin1Char('.'));
    });
    watch->start(cloudanswer::LimitMs);
}

void ZLumoAccountSdk::endSignIn(const std::shared_ptr<LoginAttempt> &attempt, bool abandon)
{
    if (attempt->answerWatch)
        attempt->answerWatch->deleteLater();
    attempt->answerWatch.clear();
    const quint64 id = std::exchange(attempt->signIn, 0);
    if (abandon)
        abandonSignIn(id);
}

void ZLumoAccountSdk::skip(const std::shared_ptr<LoginAttempt> &attempt)
{
    if (attempt->finished)
        return;
    const bool forced = attempt->parameters.value("src").toString() == QLatin1String("forcelogin");
    finish(attempt, "cancel");
    if (forced)
        m_tasks.run("offlineUseComp", {{"toast_text", OfflineToastText}});
}

void ZLumoAccountSdk::finish(const std::shared_ptr<LoginAttempt> &attempt, const QString &result)
{
    if (std::exchange(attempt->finished, true))
        return;
    // Skipped or closed, the form ends its sign-in as well: an answer that comes after all signs nobody in. Ended by a
    // login that the service has reported, as its own may be, it leaves the sign-in be.
    if (attempt->signIn != 0) {
        endSignIn(attempt, result != QLatin1String("ok"));
        m_switching = false;
    }
    if (attempt->ownWindow && attempt->form)
        attempt->form->close();
    const auto callback = attempt->parameters.value("callbackTask").value<AccountCallbackTask>();
    if (callback)
        callback({{"result", result}});
}

void ZLumoAccountSdk::logout(const QVariantMap &options)
{
    m_account.update();
    const QPointer<ZLumoAccountSdk> self = this;
    m_tasks.run("logout",
                {{"from", "logoutaccount"},
                 {"logoutUserId", m_account.userId()},
                 {"bFilterOfflineDocument", false},
                 {"logoutParams", options}},
                [self] {
                    if (ZCloudSvrProxy *cloud = self ? cloudService() : nullptr)
                        cloud->logout(QString());
                });
}

extern "C" IAccountSdk *CreateAccountSdk(IAccountSdkNotifier *notifier)
{
    return new ZLumoAccountSdk(notifier);
}
