/*
 * Keeps what the main frame shows of the message centre and carries calls between the shell and
 * the plug-in's API object. News comes in through sign-in changes, socket connections and the
 * reply to getUnshownMsgFlag; the flag, the count and the version-2 switch then go through setters
 * that emit only on a change. The red point depends on two inputs, which updateMsgIconPointEnable
 * joins into one cached value. The constructor makes the connections to the services, so the
 * application object must exist by the first call of instance(). Calls to the plug-in are queued,
 * and are dropped while no API object is attached.
 */
#include "zmessagecenterproxy.h"

#include "zmsgcenterviewswitch.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "util/account/zdrovaccountutil.h"
#include "util/remote/remotefeatures.h"

#include <QJsonDocument>

namespace {

constexpr char LogTag[] = "ZMessagecenterProxy";
constexpr char ApiObjName[] = "zmessagecentersdk_apiobj";
constexpr char InstanceObjName[] = "zmessagecenterproxy";
constexpr char IconKey[] = "mainframe_msgicon";
constexpr char IconPointKey[] = "mainframe_msgicon_redpoint";

void logInfo(const char *method, const QString &message)
{
    // Both texts go in by one arg call, so a "%1" inside a logged JSON text stays as it is; two
    // chained calls would take it for a place marker.
    ZxLoggerLite::writeInfo(LogTag, QString("%1:%2").arg(QLatin1String(method), message));
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool isV7Mode()
{
    return dozovov::isSupported(dozovov::FeatureV7Cloud);
}

/// Empty while nobody is signed in.
QString currentUserId()
{
    if (!drovApp)
        return {};
    // The account has a different source in each mode. The callers test only for an empty string,
    // so a missing service counts as signed out too.
    if (isV7Mode()) {
        const IZdcSvrProxy *service = drovApp->zdcService();
        return service ? service->currentUserId() : QString();
    }
    return currentAccountIdString();
}

/// What the message centre's panel is told when the right side bar shows it again.
const QString &reShowDockPanelParam()
{
    static const QString param = JsonHelper::convertQJsonToString(QJsonObject{
        {"source", "rightSidebar"},
        {"btnX", 0},
        {"btnY", 0},
        {"btnWidth", 0},
        {"btnHeight", 0},
        {"extraParam",
         QJsonObject{{"widgetType", "0"},
                     {"pageType", ZDrovPluginWidget::convertWidgetType(ZDrovPluginWidget::pageStartPage)}}},
    });
    return param;
}

} // namespace

ZMessagecenterProxy *ZMessagecenterProxy::instance()
{
    // The initialisation of the static runs create() once, even when several threads make the
    // first call. Nothing that create() runs may call instance() again, since entering the
    // initialisation anew from the same thread is undefined.
    static ZMessagecenterProxy *const proxy = create();
    return proxy;
}

ZMessagecenterProxy *ZMessagecenterProxy::create()
{
    auto *proxy = new ZMessagecenterProxy(drovApp);
    if (drovApp)
        connect(drovApp, SIGNAL(aboutToQuit()), proxy, SLOT(onAppAboutToQuit()));
    ZPluginManager::registerPluginInstanceObject(InstanceObjName, proxy);
    proxy->updateApiInstanceObjLater();
    return proxy;
}

// The view switch is made in the initialiser list because the body already asks it for the entry
// point's state. The members are then set directly, without signals: no outside listener can have
// connected yet, so listeners must read the starting values from the getters.
ZMessagecenterProxy::ZMessagecenterProxy(QObject *parent)
    : ZPluginApiObjBase(parent, ApiObjName)
    , m_viewSwitch(new ZMsgCenterViewSwitch(this, IconKey, IconPointKey))
{
    ZPerfScope perf("ZMessagecenterProxy::ZMessagecenterProxy");
    m_msgCenterV2Enable = isMessageCenterV2Enable();
    m_redPointSwitch = isMainFrameRedPointEnable();
    m_feedbackMoveInGlobalSettings = isFeedbackMoveInGlobalSettings();
    m_msgIconPointEnable = m_redPointSwitch && m_viewSwitch->isEntryPointEnable();
    logInfo("ZMessagecenterProxy::ZMessagecenterProxy",
            QString("msg center switch is %1").arg(flag(m_msgCenterV2Enable)));

    connect(m_viewSwitch, &ZMsgCenterViewSwitch::msgEntryEnableChanged, this,
            &ZMessagecenterProxy::msgIconEnableChanged);
    // The bool that this signal carries is only half of the answer, so the slot ignores it and
    // works out the joined value again.
    connect(m_viewSwitch, &ZMsgCenterViewSwitch::msgEntryPointEnableChanged, this,
            &ZMessagecenterProxy::onRedPointViewConfChange);

    if (!drovApp)
        return;
    ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
    if (!isV7Mode()) {
        if (ZLumoEventObject *events = cloud ? cloud->lumoEventObject() : nullptr)
            connect(events, &ZLumoEventObject::signal_broadcast, this, &ZMessagecenterProxy::onReceiveBroadcast,
                    Qt::UniqueConnection);
        if (zacctoutsdk::ZAccountSdkProxy *sdk = drovApp->getAccountSDK()) {
            // An account that was signed in before the connection below is made raises no change
            // signal, so the status is read once here. Queued, the call runs from the event loop
            // after the constructor and create() have finished, and listeners connected in the
            // meantime get its signals.
            QMetaObject::invokeMethod(this, &ZMessagecenterProxy::onUserLoginStatusChange, Qt::QueuedConnection);
            connect(sdk, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, this,
                    &ZMessagecenterProxy::onUserLoginStatusChange, Qt::UniqueConnection);
        }
    } else if (const IZdcSvrProxy *service = drovApp->zdcService()) {
        // The document centre's notices are known by name only.
        if (QObject *events = service->eventObject()) {
            // Signatures are matched as text at run time: a changed parameter list on either side
            // stops the notices without a compile error. The text then takes the same route as one
            // from signal_broadcast.
            dozovov::connectByName(events, SIGNAL(signal_notifyLocalMsg(const QString &)), this,
                                   SLOT(onV7NotifyBroadcast(const QString &)), Qt::UniqueConnection);
            QMetaObject::invokeMethod(this, &ZMessagecenterProxy::onUserLoginStatusChange, Qt::QueuedConnection);
            dozovov::connectByName(events, SIGNAL(signalLoginStatusChanged()), this, SLOT(onUserLoginStatusChange()),
                                   Qt::UniqueConnection);
        }
    }
    // Made in both modes, so that each connection of the socket brings the switches and the unread
    // state up to date through onIpcSocketConnected.
    if (cloud)
        connect(cloud, &ZDrovCloudSvrProxy::socketConnected, this, &ZMessagecenterProxy::onIpcSocketConnected,
                Qt::UniqueConnection);
}

ZMessagecenterProxy::~ZMessagecenterProxy()
{
    // Done here and not left to the base destructor, because a virtual call made from there would
    // no longer reach this class's onApiObjDetached.
    uninitApiInstanceObj();
}

bool ZMessagecenterProxy::isMsgIconEnable() const
{
    return m_viewSwitch->isEntryEnable();
}

void ZMessagecenterProxy::onAppAboutToQuit() {}

// The plug-in's API object is a module's object, known by its signals' names only.
void ZMessagecenterProxy::onApiObjAttached()
{
    QObject *object = apiObj();
    if (!object)
        return;
    // Queued, so that the plug-in's emit returns at once and the document is opened later from the
    // event loop. The two signals below are passed on as this class's own signals of the same
    // name.
    dozovov::connectByName(object, SIGNAL(requestOpenDocPostion(const QJsonObject &)), this,
                           SLOT(onRequestOpenDocPostion(const QJsonObject &)), Qt::QueuedConnection);
    dozovov::connectByName(object, SIGNAL(sigClearEnterRedPoint()), this, SIGNAL(sigClearEnterRedPoint()),
                           Qt::QueuedConnection);
    dozovov::connectByName(object, SIGNAL(sigClosePanel()), this, SIGNAL(sigClosePanel()), Qt::QueuedConnection);
}

void ZMessagecenterProxy::onApiObjDetached()
{
    QObject *object = apiObj();
    if (!object)
        return;
    // Takes back the connections made in onApiObjAttached. The signatures must stay the same in
    // both places, or an object that is attached again would deliver each signal twice.
    disconnect(object, SIGNAL(requestOpenDocPostion(const QJsonObject &)), this,
               SLOT(onRequestOpenDocPostion(const QJsonObject &)));
    disconnect(object, SIGNAL(sigClearEnterRedPoint()), this, SIGNAL(sigClearEnterRedPoint()));
    disconnect(object, SIGNAL(sigClosePanel()), this, SIGNAL(sigClosePanel()));
}

void ZMessagecenterProxy::noticeDockPanelReShow()
{
    // A queued call gives no result back, and without an API object the notice is lost, not kept
    // for later.
    if (QObject *object = apiObj())
        dozovov::callByName(object, "reShowDockPanel", Qt::QueuedConnection, Q_ARG(QString, reShowDockPanelParam()));
}

void ZMessagecenterProxy::notifyNavigateToChat(const QJsonObject &object)
{
    if (object.isEmpty())
        return;
    if (QObject *api = apiObj())
        dozovov::callByName(api, "notifyNavigateToChat", Qt::QueuedConnection, Q_ARG(QJsonObject, object));
}

void ZMessagecenterProxy::onNotificationMsgRequest(const QVariantMap &message)
{
    if (message.isEmpty())
        return;
    if (QObject *api = apiObj())
        dozovov::callByName(api, "notificationMsgRequest", Qt::QueuedConnection, Q_ARG(QVariantMap, message));
}

void ZMessagecenterProxy::onRequestOpenDocPostion(const QJsonObject &param)
{
    logInfo("ZMessagecenterProxy::onRequestOpenDocPostion",
            QString("param:%1").arg(JsonHelper::convertQJsonToString(param)));
    openDocPosition(param);
}

void ZMessagecenterProxy::onNotificationOpenDoc(const QJsonObject &object)
{
    if (!object.isEmpty())
        openDocPosition(object);
}

void ZMessagecenterProxy::updateMsgIconPointEnable()
{
    // Both inputs must be on. If the switch is turned on while the view configuration is off, the
    // joined value stays false, equals the cached one and nothing is emitted.
    const bool enable = m_redPointSwitch && m_viewSwitch->isEntryPointEnable();
    if (enable == m_msgIconPointEnable)
        return;
    m_msgIconPointEnable = enable;
    emit msgIconPointEnableChanged(enable);
}

void ZMessagecenterProxy::onRedPointViewConfChange(bool)
{
    updateMsgIconPointEnable();
}

void ZMessagecenterProxy::setMsgCenterV2Switch(bool on)
{
    if (on == m_msgCenterV2Enable)
        return;
    logInfo("ZMessagecenterProxy::setMsgCenterV2Switch", QString("msg center switch change to %1").arg(flag(on)));
    m_msgCenterV2Enable = on;
    emit msgCenterV2SwitchChanged(on);
}

void ZMessagecenterProxy::setUnreadMsgCount(int count)
{
    // An unset count equals no number, so the first count after a reset is emitted even when it is
    // 0.
    if (m_unreadMsgCount == count)
        return;
    m_unreadMsgCount = count;
    emit sigUnreadMsgCount(count);
}

void ZMessagecenterProxy::setUnshownMsgFlag(bool hasUnshown)
{
    if (hasUnshown == m_hasUnshownMsg)
        return;
    m_hasUnshownMsg = hasUnshown;
    emit unshownMsgFlagChanged(hasUnshown);
}

void ZMessagecenterProxy::onUserLoginStatusChange()
{
    ZPerfScope perf("ZMessagecenterProxy::onUserLoginStatusChange");
    // Signed out needs no question to the service: flag and count are cleared at once, and the
    // setters tell the listeners.
    if (currentUserId().isEmpty()) {
        setUnshownMsgFlag(false);
        setUnreadMsgCount(0);
        return;
    }
    // Forgets the earlier count so that the next one is announced even if it is the same: going
    // from an account with 3 unread messages to another with 3 still emits 3. The reset itself
    // emits nothing.
    m_unreadMsgCount.reset();
    refreshUnshownMsgFlagFromCloudSrv();
    m_viewSwitch->reloadUserMsgViewConfig();
}

void ZMessagecenterProxy::onIpcSocketConnected()
{
    logInfo("ZMessagecenterProxy::onIpcSocketConnected", "onIpcSocketConnected");
    // Without support for the cache the switches keep the values they have. The red-point switch
    // is only stored here; updateMsgIconPointEnable below does the emitting.
    if (isRemoteConfigCacheSupported()) {
        logInfo("ZMessagecenterProxy::onIpcSocketConnected",
                QString("msg center switch is %1").arg(flag(m_msgCenterV2Enable)));
        setMsgCenterV2Switch(isMessageCenterV2Enable());
        m_redPointSwitch = isMainFrameRedPointEnable();
        m_feedbackMoveInGlobalSettings = isFeedbackMoveInGlobalSettings();
    }
    m_viewSwitch->onMsgCenterSrvConnected();
    // Comes after the switch has been read again and the view switch has heard of the connection,
    // as the joined value is made from both.
    updateMsgIconPointEnable();
    if (!currentUserId().isEmpty())
        refreshUnshownMsgFlagFromCloudSrv();
}

void ZMessagecenterProxy::refreshUnshownMsgFlagFromCloudSrv()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud) {
        ZxLoggerLite::writeError(LogTag, QString("%1:%2").arg("ZMessagecenterProxy::refreshUnshownMsgFlagFromCloudSrv",
                                                              "drovApp or cloudSvrProxy is null"));
        return;
    }
    ardo::lumo::LumoIpcArg record;
    record.method = "getUnshownMsgFlag";
    // Returns before the answer is there; flag and count keep their old values until then. The
    // receiving slot is given as text, so a new name for it must be entered here as well.
    cloud->asynCallEx("lumoIpcCall", QVariant::fromValue(record), this, "onReceiveUshownMsgFlagFromLumo");
}

bool ZMessagecenterProxy::onReceiveUshownMsgFlagFromLumo(bool ok, const QString &,
                                                         const ardo::lumo::LumoIpcResult &result)
{
    constexpr char method[] = "ZMessagecenterProxy::onReceiveUshownMsgFlagFromLumo";
    // A failed call leaves the last known flag and count in place, as does a reply without a
    // usable JSON object below.
    if (!ok || result.state != 0) {
        logInfo(method, QString("bOk:%1 result.state:%2").arg(flag(ok)).arg(result.state));
        return false;
    }
    const auto response = result.resultMap.find("response");
    const QString text = response == result.resultMap.end() ? QString() : QString::fromStdString(response->second);
    const QJsonObject object = JsonHelper::convertStringToQJson(text);
    logInfo(method, QString("response:%1").arg(text));
    if (object.isEmpty())
        return false;
    // In a usable reply a key that is absent or of another type counts as false or 0: a reply with
    // only hasUnshownMsg true sets the flag and brings the count to 0.
    setUnshownMsgFlag(object.value("hasUnshownMsg").toBool(false));
    setUnreadMsgCount(object.value("unreadMsgCount").toInt(0));
    return true;
}
