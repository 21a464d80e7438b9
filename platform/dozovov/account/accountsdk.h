#pragma once

#include <QDateTime>
#include <QMap>
#include <QMetaType>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

// What the account SDK's library implements. Callers go through ZAccountSdkProxy.
namespace zacctoutsdk {

// The privileges that an account holds, by name.
class IItemService
{
public:
    virtual ~IItemService() = default;

    virtual QVariantMap items() const = 0;
};

// One privilege of an account's membership.
struct ZPrivilegeInfo
{
    QString id;
    QString kind;
    QString detail;
    QDateTime start;
    QDateTime expiry;
};

class IAccount
{
public:
    enum StatusFlag { CompanyAccount = 0x2 };
    enum Type { PersonalType = 1, CompanyType = 2 };
    enum LoginMode { UnknownLogin = 0, TemporaryLogin = 1, LastingLogin = 2 };

    virtual ~IAccount() = default;

    virtual bool isLogined() const = 0;
    virtual bool isInfoReady() const = 0;
    virtual int statusFlags() const = 0;
    virtual QString accountId() const = 0;
    // These two are decimal numbers.
    virtual QString userId() const = 0;
    virtual QString companyId() const = 0;
    virtual IItemService *itemService() const = 0;
    // PersonalType or CompanyType; 0 while nobody is logged in.
    virtual int accountType() const { return 0; }
    // The workspace that the account works in: "0" is the personal one.
    virtual QString workspaceId() const { return {}; }
    // "personal" or "company"; empty while nobody is logged in.
    virtual QString accountTypeText() const { return {}; }
    virtual int loginMode() const { return UnknownLogin; }
    // The local file of the account's picture; empty without one.
    virtual QString avatarPath() const { return {}; }
    // Fills the privileges by id and the time they were read at; 0 on success.
    virtual int queryPrivileges(QDateTime &readAt, QMap<QString, ZPrivilegeInfo> &privileges) const
    {
        readAt = QDateTime::currentDateTime();
        privileges.clear();
        return 0;
    }
    // Reads the account again from the cloud service. \a kind and \a reason say why, for the log.
    virtual void refresh(int kind, const QString &reason, int flags) { Q_UNUSED(kind) Q_UNUSED(reason) Q_UNUSED(flags) }
};

// A running account task, such as a switch of accounts, as one of its steps sees it.
class ITaskContext
{
public:
    virtual ~ITaskContext() = default;

    // The step will answer later, with goOn() or stop().
    virtual bool wait() = 0;
    virtual bool goOn() = 0;
    virtual bool stop() = 0;
    virtual QVariantMap parameters() const = 0;
};

using TaskStep = std::function<bool(std::weak_ptr<ITaskContext> context)>;

class ITaskRegistry
{
public:
    virtual ~ITaskRegistry() = default;

    // Adds a step to every task of the scene, for as long as the owner lives.
    virtual void addTask(const QString &scene, const QString &name, QObject *owner, TaskStep step) = 0;
    virtual std::weak_ptr<ITaskContext> runningTask(const QString &name) const = 0;
};

class ICommands
{
public:
    virtual ~ICommands() = default;

    // Whether the service accepted the command.
    virtual bool run(const QString &name, const QVariantMap &arguments) = 0;
};

class ICallbackRegistry
{
public:
    virtual ~ICallbackRegistry() = default;
    // Names the native window that the SDK's dialogs belong to, for as long as the owner lives.
    virtual void setParentWindowCallback(QObject *owner, std::function<qint64(qint64)> callback) = 0;
};

// The login windows that guide a user to sign in, and what the account service has decided about them.
class IGuideLoginDialog
{
public:
    virtual ~IGuideLoginDialog() = default;

    virtual QVariantMap loginParameters() const = 0;
    // 0 to 3 for a scene such as "home".
    virtual int guideLoginType(const QString &scene) const = 0;
    virtual void notifyShown() = 0;
    virtual void notifyCancelled() = 0;
    // The login that opening a file of a component asks for; false where none was started.
    virtual bool guideLogin(const QString &component)
    {
        Q_UNUSED(component)
        return false;
    }
    // Whether the account panel is to follow the opening of a file, after how many milliseconds and for how long.
    virtual bool wantsAccountPanel(int &delayMs, int &durationMs) const
    {
        Q_UNUSED(delayMs) Q_UNUSED(durationMs) return false;
    }
};

class ILoginState
{
public:
    virtual ~ILoginState() = default;

    // How long after a day's boundary the login is checked again, in milliseconds.
    virtual int delayMs() const = 0;
};

// The tip that tells the user of unread messages, anchored at a widget.
class IUnreadMessageGuide
{
public:
    virtual ~IUnreadMessageGuide() = default;

    virtual bool hasUnread() const = 0;
    // Whether the tip is due: once for each rise of unread messages.
    virtual bool needToShow() const = 0;
    virtual bool isShowing() const = 0;
    // "anchorWidget" and "parentWidget" carry QWidget pointers.
    virtual void show(const QVariantMap &parameters) = 0;
    virtual void hide(const QVariantMap &parameters) = 0;
};

// Builds the dialogs that offer a membership.
class IUnifyVipDlgBuilder
{
public:
    virtual ~IUnifyVipDlgBuilder() = default;

    virtual bool canOpenUnifyVipDlg() const = 0;
    // "csource" says where the offer was asked for.
    virtual void upgradeMember(const QVariantMap &parameters) = 0;

    // What the dialog is built of, given before buildDialog. The two set-up switches mean what the service makes of
    // them.
    virtual void setUpFirst(bool on) { Q_UNUSED(on) }
    virtual void setUpSecond(bool on) { Q_UNUSED(on) }
    virtual void setSource(const QString &source) { Q_UNUSED(source) }
    virtual void setPosition(const QString &position) { Q_UNUSED(position) }
    virtual void setComponent(const QString &component) { Q_UNUSED(component) }
    virtual void addParameter(const QString &key, const QString &value) { Q_UNUSED(key) Q_UNUSED(value) }
    virtual void addBusinessParameter(const QString &key, const QString &value) { Q_UNUSED(key) Q_UNUSED(value) }
    // The dialog, which the caller shows; null where the service makes none.
    virtual QWidget *buildDialog() { return nullptr; }
};

// Actions that the account service asks its hosts to run, such as showing a window for a switch of networks.
class IActionRegistry
{
public:
    virtual ~IActionRegistry() = default;

    // The service calls the step when the action of the group is due, for as long as the context lives.
    virtual void registerAction(const QString &group, const QString &action, QObject *context, TaskStep step) = 0;
};

// The account service's login window, shown on request.
class ILoginWindow
{
public:
    virtual ~ILoginWindow() = default;

    // "source" says who asks, "from" where the request began.
    virtual void showLoginWindow(const QVariantMap &request) = 0;
};

// What the login window after installation reports, once: "bCloseSplashScreen", "bShowMainWindowToFront",
// "bLoginFailed" and "result".
using LoginResultCallback = std::function<void(const QVariantMap &result)>;

class ILoginObject
{
public:
    virtual ~ILoginObject() = default;

    // Shows the login window that follows an installation; the callback runs once, on the main thread.
    virtual void startLoginAfterInstall(QObject *receiver, LoginResultCallback callback) = 0;
};

class IAccountService
{
public:
    virtual ~IAccountService() = default;

    virtual ITaskRegistry *taskRegistry() = 0;
    virtual bool isCurrentAccountLogined() const { return false; }
    // Null where the service decides nothing about them.
    virtual IGuideLoginDialog *guideLoginDialog() { return nullptr; }
    virtual ILoginState *loginState() { return nullptr; }
    // Null for a service that takes no commands.
    virtual ICommands *commands() { return nullptr; }
    // Null for a service that shows no windows.
    virtual ICallbackRegistry *callbackRegistry() { return nullptr; }
    virtual IUnreadMessageGuide *unreadMessageGuide() { return nullptr; }
    virtual IUnifyVipDlgBuilder *unifyVipDlgBuilder() { return nullptr; }
    // Null where the service has none.
    virtual IActionRegistry *actionRegistry() { return nullptr; }
    virtual ILoginWindow *loginWindow() { return nullptr; }
    virtual ILoginObject *loginObject() { return nullptr; }
};

class IAccountSdk
{
public:
    virtual ~IAccountSdk() = default;

    virtual IAccount *getAccount(const QString &id) = 0;
    virtual IAccountService *getAccountService() = 0;
    virtual bool isEnable(const QString &capability) const = 0;
    virtual bool isSwitching() const = 0;
    virtual QVariant query(const QString &key, const QVariant &defaultValue) const = 0;
    virtual void setAccountProperty(const QString &key, const QVariant &value) = 0;
    virtual bool login(const QVariantMap &parameters) = 0;
    virtual void logout(const QVariantMap &options) = 0;
    virtual void onLoginStatusChanged() {}
    // Opens a web address with the user's login; false leaves it to the desktop's browser.
    virtual bool openUrl(const QString &) { return false; }
    // The login that the caller started with this id has been seen through.
    virtual void confirmLoginSuccess(const QString &) {}
};

// What a login form calls when it is done, with {"result": "ok"} or {"result": "cancel"}; carried in a QVariant
// under the login parameter "callbackTask".
using AccountCallbackTask = std::function<bool(const QVariantMap &result)>;

// The signals of the account SDK, which the module raises through the application's proxy.
class IAccountSdkNotifier
{
public:
    virtual ~IAccountSdkNotifier() = default;

    virtual void notifyCurrentAccountChanged() = 0;
    virtual void notifyAccountInfoReady() = 0;
    virtual void notifyLoginInfoChanged() = 0;
    virtual void notifyUserInfoChanged() = 0;
    virtual void notifyPrivilegeInfoChanged() = 0;
    virtual void notifyStartLumoCheck(bool withDetail) = 0;
    virtual void notifyMemberInfoChanged() {}
    virtual void notifyOnline() {}
    virtual void notifyOffline() {}
    virtual void notifyUnreadMessageInfoChanged() {}
};

// The account module's entries, resolved by name.
constexpr char CreateAccountSdkEntry[] = "CreateAccountSdk";
constexpr char ShowNewGuideEntry[] = "showNewGuide";
// Makes the module's SDK, which raises its signals through \a notifier for as long as it lives.
using CreateAccountSdkFunction = IAccountSdk *(*)(IAccountSdkNotifier *notifier);
// Shows the modal welcome of a new user; the argument says where it was asked for.
using ShowNewGuideFunction = void (*)(int source);

} // namespace zacctoutsdk

Q_DECLARE_METATYPE(zacctoutsdk::AccountCallbackTask)
Q_DECLARE_METATYPE(zacctoutsdk::ZPrivilegeInfo)
