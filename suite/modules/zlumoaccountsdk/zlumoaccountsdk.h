#pragma once

#include "accounttasks.h"
#include "lumoaccount.h"

#include <QObject>
#include <QPointer>

class LoginForm;
struct LoginAttempt;

// The account module: it signs the user in through the cloud service, with a form that the shell may embed in a
// dialog of its own, and runs the account tasks, such as a logout, whose steps the shell adds.
class ZLumoAccountSdk : public QObject,
                        public zacctoutsdk::IAccountSdk,
                        public zacctoutsdk::IAccountService,
                        public zacctoutsdk::IUnifyVipDlgBuilder,
                        public zacctoutsdk::IActionRegistry,
                        public zacctoutsdk::ILoginObject
{
    Q_OBJECT
    /// Whether one of the module's login forms shows, in a window of its own or in the shell's dialog.
    Q_PROPERTY(bool loginDialogVisible READ isLoginDialogVisible)

public:
    explicit ZLumoAccountSdk(zacctoutsdk::IAccountSdkNotifier *notifier);
    ~ZLumoAccountSdk() override;

    zacctoutsdk::IAccount *getAccount(const QString &id) override;
    zacctoutsdk::IAccountService *getAccountService() override { return this; }
    bool isEnable(const QString &capability) const override;
    bool isSwitching() const override { return m_switching; }
    QVariant query(const QString &key, const QVariant &defaultValue) const override;
    void setAccountProperty(const QString &key, const QVariant &value) override;
    bool login(const QVariantMap &parameters) override;
    void logout(const QVariantMap &options) override;
    void onLoginStatusChanged() override;
    bool isLoginDialogVisible() const;
    void confirmLoginSuccess(const QString &confirmId) override;

    zacctoutsdk::ITaskRegistry *taskRegistry() override { return &m_tasks; }
    bool isCurrentAccountLogined() const override;
    zacctoutsdk::IUnifyVipDlgBuilder *unifyVipDlgBuilder() override { return this; }
    // No message centre comes with the suite, so no guide leads to it: nothing tells of messages that nothing lists.
    zacctoutsdk::IActionRegistry *actionRegistry() override { return this; }
    zacctoutsdk::ILoginObject *loginObject() override { return this; }

    // The service has no actions of its own to ask for, so what is registered is never invoked.
    void registerAction(const QString &group, const QString &action, QObject *context,
                        zacctoutsdk::TaskStep step) override;
    // The sign-in form in a window of its own; the callback hears its outcome once.
    void startLoginAfterInstall(QObject *receiver, zacctoutsdk::LoginResultCallback callback) override;

    // No membership is sold here: there is no dialog to open, and an upgrade only tells where it was asked for.
    bool canOpenUnifyVipDlg() const override { return false; }
    void upgradeMember(const QVariantMap &parameters) override;

private:
    LoginForm *createForm(const QVariantMap &parameters, bool *ownWindow);
    void signIn(const std::shared_ptr<LoginAttempt> &attempt);
    void sendSignIn(const std::shared_ptr<LoginAttempt> &attempt, const QString &account, const QString &password,
                    bool lasting);
    // Stops waiting for the attempt's sign-in, and with \a abandon gives it up at the service.
    void endSignIn(const std::shared_ptr<LoginAttempt> &attempt, bool abandon);
    void skip(const std::shared_ptr<LoginAttempt> &attempt);
    void finish(const std::shared_ptr<LoginAttempt> &attempt, const QString &result);
    void onCloudLoginChanged();

    zacctoutsdk::IAccountSdkNotifier *const m_notifier;
    LumoAccount m_account;
    AccountTaskRegistry m_tasks;
    std::shared_ptr<LoginAttempt> m_ownWindowAttempt;
    QList<QPointer<LoginForm>> m_forms;
    QString m_lastUserId;
    bool m_switching = false;
};
