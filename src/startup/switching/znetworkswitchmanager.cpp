#include "znetworkswitchmanager.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "startup/switching/relaunch.h"
#include "zrt/product.h"

namespace zmultinetwork {

namespace {

constexpr char LogTag[] = "zdrovane";
constexpr char RestartReason[] = "network_changed";
constexpr char ActionsSignature[] = "signalNotifyActionsMapDefault(QMap<QString,QString>)";

void logNetworkSwitch(const QString &text)
{
    ZxLoggerLite::writeInfo(LogTag, text);
}

zacctoutsdk::IAccountService *accountService()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    return sdk ? sdk->getAccountService() : nullptr;
}

} // namespace

ZNetworkSwitchManager::ZNetworkSwitchManager()
{
    IZdcSvrProxy *recent = drovApp ? drovApp->zdcService() : nullptr;
    QObject *events = recent ? recent->eventObject() : nullptr;
    // A service that announces no actions has no such signal.
    if (events && events->metaObject()->indexOfSignal(ActionsSignature) >= 0)
        connect(events, SIGNAL(signalNotifyActionsMapDefault(QMap<QString, QString>)), this,
                SLOT(slotNotifyActionsMapDefault(QMap<QString, QString>)));
    registerShowLoginWindow();
}

ZNetworkSwitchManager *ZNetworkSwitchManager::instance()
{
    static ZNetworkSwitchManager *const Manager = new ZNetworkSwitchManager;
    return Manager;
}

void ZNetworkSwitchManager::setActionNetworkSwitchProperty()
{
    if (drovApp)
        drovApp->setProperty("ActionNetworkSwitch", true);
}

void ZNetworkSwitchManager::registerShowLoginWindow()
{
    zacctoutsdk::IAccountService *service = accountService();
    zacctoutsdk::IActionRegistry *actions = service ? service->actionRegistry() : nullptr;
    if (!actions)
        return;
    actions->registerAction(QStringLiteral("switchNetEnv"), QStringLiteral("showAccountLoginWindow"), this,
                            [this](std::weak_ptr<zacctoutsdk::ITaskContext> context) {
                                const std::shared_ptr<zacctoutsdk::ITaskContext> task = context.lock();
                                if (!task) {
                                    logNetworkSwitch(
                                        "ZNetworkSwitchManager::registerShowLoginWindow contextPtr is null");
                                    return false;
                                }
                                onShowLoginWindow(task->parameters());
                                return true;
                            });
    logNetworkSwitch("ZNetworkSwitchManager::registerShowLoginWindow showAccountLoginWindow");
}

void ZNetworkSwitchManager::onShowLoginWindow(const QVariantMap &parameters)
{
    zacctoutsdk::IAccountService *service = accountService();
    if (!service)
        return;
    logNetworkSwitch("ZNetworkSwitchManager::onShowLoginWindow");
    if (zacctoutsdk::ILoginWindow *window = service->loginWindow())
        window->showLoginWindow({{"source", "NetworkSwitch"}, {"from", parameters.value("from")}});
}

void ZNetworkSwitchManager::slotNotifyActionsMapDefault(const QMap<QString, QString> &action)
{
    const QString type = action.value(QStringLiteral("type"));
    logNetworkSwitch(
        QStringLiteral(
            "ZNetworkSwitchManager::slotNotifyActionsMapDefault parser ardodoccenter actions, args[type]: %1")
            .arg(type));
    if (type != QLatin1String("restartProcess") || !drovApp)
        return;
    logNetworkSwitch("ZNetworkSwitchManager::restartProcess restart component or ardooffice");
    relaunch::closeApplication([this](bool aborted) {
        if (!aborted)
            startProcess();
    });
}

void ZNetworkSwitchManager::startProcess()
{
    const QStringList arguments = relaunch::arguments(zrt::product::isIndependentModeEx(), RestartReason);
    logNetworkSwitch(QStringLiteral("ZNetworkSwitchManager::startProcess start component or ardooffice args: %1")
                         .arg(arguments.join(u' ')));
    relaunch::start(arguments);
}

} // namespace zmultinetwork
