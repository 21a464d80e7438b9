#include "zautosavesettings.h"

#include "app/zdrovapplication.h"
#include "backup/settings/optionaccount.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/znc/znc.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "util/settings/log.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QJsonValue>

namespace {

const QString DataSet = QStringLiteral("autosave_global_switch");
const QString DataSetVersion = QStringLiteral("1.0");
const QString SwitchKey = QStringLiteral("switch_state");
const QString ClickedKey = QStringLiteral("user_has_clicked");
const QString EnableKey = QStringLiteral("AutoSaveGlobalSettingEnable");
const QString SupportSwitch = QStringLiteral("AutoSaveGlobalSetting");
constexpr qint64 LantrelGroup = 79649;
const QString StatisticsEvent = QStringLiteral("cloud_autosave_globalsettings");
// The applications whose documents are saved automatically, in the order in which they are told.
const char *const AutoSaveApps[] = {"ardo", "calq", "slyd"};
// The memberships that the statistics tell apart; any other is left out.
const QStringList MemberTypes = {QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("40")};
const QString NoMemberType = QStringLiteral("0");
const QString MemberKind = QStringLiteral("vip");

QString stateText(ZAutoSaveSettings::SwitchState state)
{
    switch (state) {
    case ZAutoSaveSettings::Unavailable:
        return QStringLiteral("unavailable");
    case ZAutoSaveSettings::On:
        return QStringLiteral("on");
    case ZAutoSaveSettings::Off:
        return QStringLiteral("off");
    }
    return {};
}

QString accountTypeText()
{
    const zacctoutsdk::IAccount *account = optionaccount::current();
    if (!account)
        return {};
    if (!account->isLogined())
        return QStringLiteral("unlogin");
    switch (account->accountType()) {
    case zacctoutsdk::IAccount::PersonalType:
        return QStringLiteral("personal");
    case zacctoutsdk::IAccount::CompanyType:
        return QStringLiteral("company");
    default:
        return {};
    }
}

QString memberTypesText()
{
    const zacctoutsdk::IAccount *account = optionaccount::current();
    QDateTime readAt;
    QMap<QString, zacctoutsdk::ZPrivilegeInfo> privileges;
    if (!account || account->queryPrivileges(readAt, privileges) != 0 || privileges.isEmpty())
        return NoMemberType;
    const QDateTime reference = readAt.isValid() ? readAt : QDateTime::currentDateTime();
    QStringList types;
    for (const zacctoutsdk::ZPrivilegeInfo &privilege : qAsConst(privileges)) {
        if (privilege.expiry >= reference && privilege.kind == MemberKind && MemberTypes.contains(privilege.id))
            types << privilege.id;
    }
    return types.isEmpty() ? NoMemberType : types.join(u',');
}

bool flagOf(const QJsonObject &data, const QString &key)
{
    const QJsonValue value = data.value(key);
    return value.isBool() && value.toBool();
}

} // namespace

ZAutoSaveSettings::ZAutoSaveSettings(QObject *parent)
    : QObject(parent)
{
    doInit();
}

void ZAutoSaveSettings::log(const char *step, const QString &message) const
{
    const zacctoutsdk::IAccount *account = optionaccount::current();
    ZxLoggerLite::writeInfo(moduleTagName(), QStringLiteral("%1,%2,%3")
                                                 .arg(QStringLiteral("ZAutoSaveSettings::") + QLatin1String(step),
                                                      account ? account->userId() : QString(), message));
}

// The system's version does not limit the feature here: every supported system has what it needs.
void ZAutoSaveSettings::doInit()
{
    if (m_hasInited) {
        log("doInit", QStringLiteral("hasInited"));
        return;
    }
    m_hasInited = true;
    if (!zrt::zcmc::support(SupportSwitch)) {
        log("doInit", QStringLiteral("!support"));
        return;
    }
    ZPluginManager *plugins = ZPluginManager::getInstance();
    if (!plugins) {
        log("doInit", QStringLiteral("!ZPluginManager::getInstance"));
        return;
    }
    if (plugins->isLoadFinished()) {
        log("doInit", QStringLiteral("ZPluginManager::getInstance()->isLoadFinished"));
        onPluginMgrLoadFinished();
        return;
    }
    log("doInit", QStringLiteral("wait for pluginmgr inited"));
    connect(plugins, &ZPluginManager::loadFinished, this, &ZAutoSaveSettings::onPluginMgrLoadFinished,
            Qt::UniqueConnection);
}

void ZAutoSaveSettings::onPluginMgrLoadFinished()
{
    log("onPluginMgrLoadFinished");
    doInitAfterCanCheckCompatibility();
}

void ZAutoSaveSettings::doInitAfterCanCheckCompatibility()
{
    updateLantrelEnable();
    // The remote value read in this run counts from the next one.
    m_globalSettingsEnable = zrt::zcc::flushRead(EnableKey, false).toBool();
    if (!m_globalSettingsEnable) {
        log("doInitAfterCanCheckCompatibility", QStringLiteral("!globalSettingsEnable"));
        return;
    }
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    log("doInitAfterCanCheckCompatibility");
    ZLumoEventObject *events = cloud->lumoEventObject();
    bool connected = false;
    if (events
        && dozovov::callByName(events, "checkConnectServerState", Qt::DirectConnection, Q_ARG(bool &, connected))) {
        if (connected)
            onLumoConnected();
        else
            dozovov::connectByName(events, SIGNAL(SocketConnected()), this, SLOT(onLumoConnected()));
    } else {
        log("doInitAfterCanCheckCompatibility", QStringLiteral("getLumoConnectStatus failed"));
        tryResetSwitchInfo();
    }
    if (const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp->getAccountSDK())
        connect(sdk, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, this,
                &ZAutoSaveSettings::onCurrentAccountChanged);
    connect(this, &ZAutoSaveSettings::sigGlobalSwitchOptionChanged, this,
            &ZAutoSaveSettings::notifySwitchChanged2AllComponents);
}

void ZAutoSaveSettings::updateLantrelEnable()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ZAutoSaveSettings::onAppQuit, Qt::UniqueConnection);
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    if (lantrel->hasInitFinished()) {
        initLantrelSwitch();
        return;
    }
    log("updateLantrelEnable", QStringLiteral("wait for lantrel inited"));
    lantrel->subscribeProjectInit(ZLantrel::DefaultProject, this, [this](int, bool) { onVornCfgInited(); });
}

void ZAutoSaveSettings::onVornCfgInited()
{
    log("onVornCfgInited", QStringLiteral("lantrel inited"));
    initLantrelSwitch();
}

void ZAutoSaveSettings::initLantrelSwitch()
{
    if (m_hasInitLantrelEnable) {
        log("initLantrelSwitch", QStringLiteral("m_hasInitLantrelEnable"));
        return;
    }
    m_hasInitLantrelEnable = true;
    if (const ZLantrel *lantrel = ZLantrel::getInstance()) {
        m_lantrelEnable = lantrel->getMostApplicableGroupConfig(ZLantrel::DefaultProject, LantrelGroup)
                              .value(QLatin1String("enable"))
                              .toBool(false);
        log("initLantrelSwitch", QStringLiteral("m_hasInitLantrelEnable:%1").arg(int(m_lantrelEnable)));
    }
}

// A run that never heard the remote value leaves the stored one for the next run.
void ZAutoSaveSettings::onAppQuit()
{
    if (!m_hasInitLantrelEnable)
        return;
    zrt::zcc::flushWrite(EnableKey, m_lantrelEnable);
}

void ZAutoSaveSettings::onLumoConnected()
{
    log("onLumoConnected");
    updateOptionsSyncData();
}

void ZAutoSaveSettings::onCurrentAccountChanged()
{
    log("onCurrentAccountChanged");
    updateOptionsSyncData();
}

void ZAutoSaveSettings::updateOptionsSyncData()
{
    if (optionaccount::isLoggedIn()) {
        log("updateOptionsSyncData", QStringLiteral("setOrrathConfigSwitch"));
        dozovov::znc::setOrrathConfigSwitch(DataSet, true, this, QStringLiteral("onSyncSwitchOpenFinished"));
        return;
    }
    tryResetSwitchInfo();
    log("updateOptionsSyncData", QStringLiteral("!checkLoggedIn"));
}

void ZAutoSaveSettings::onSyncSwitchOpenFinished(bool ok)
{
    log("onSyncSwitchOpenFinished", QString::number(int(ok)));
    if (ok)
        initSwitchByServer();
    else
        tryResetSwitchInfo();
}

void ZAutoSaveSettings::initSwitchByServer()
{
    log("initSwitchByServer", QStringLiteral("getNCDataInLocalCache"));
    const QJsonObject data =
        dozovov::znc::getNCDataInLocalCache(DataSet, {}, this, QStringLiteral("onGetOptionsSyncDataFinished"));
    if (data.isEmpty()) {
        tryResetSwitchInfo();
        reportGlobalSwitchState(m_switchState);
        log("initSwitchByServer", QStringLiteral("dataObj isEmpty"));
        return;
    }
    handleOptionData(data);
    reportGlobalSwitchState(m_switchState);
}

void ZAutoSaveSettings::onGetOptionsSyncDataFinished(int errorCode, const QJsonObject &data, const QVariantMap &)
{
    log("onGetOptionsSyncDataFinished",
        QStringLiteral("errorCode:%1,data empty:%2").arg(errorCode).arg(int(data.isEmpty())));
    if (errorCode >= 0 && !data.isEmpty())
        handleOptionData(data);
    else
        tryResetSwitchInfo();
}

void ZAutoSaveSettings::handleOptionData(const QJsonObject &data)
{
    const bool on = flagOf(data, SwitchKey);
    const bool clicked = flagOf(data, ClickedKey);
    const SwitchState state = !clicked ? Unavailable : on ? On : Off;
    log("handleOptionData", QStringLiteral("switchOn:%1,userHasClicked:%2").arg(int(on)).arg(int(clicked)));
    if (state == m_switchState)
        return;
    m_userHasClicked = clicked;
    m_switchState = state;
    m_switchOn = on;
    emit sigGlobalSwitchOptionChanged();
    notifyDataChanged2UI();
}

void ZAutoSaveSettings::tryResetSwitchInfo()
{
    if (m_switchState == Unavailable)
        return;
    log("tryResetSwitchInfo");
    m_switchState = Unavailable;
    m_userHasClicked = false;
    m_switchOn = false;
    notifyDataChanged2UI();
    emit sigGlobalSwitchOptionChanged();
}

void ZAutoSaveSettings::notifyDataChanged2UI()
{
    log("notifyDataChanged2UI");
    emit sigGlobalSwitchDataChanged();
}

bool ZAutoSaveSettings::getGlobalSwitch() const
{
    if (!m_globalSettingsEnable) {
        log("getGlobalSwitch", QStringLiteral("!globalSettingsEnable"));
        return false;
    }
    if (!optionaccount::isLoggedIn()) {
        log("getGlobalSwitch", QStringLiteral("!checkLoggedIn"));
        return false;
    }
    return m_switchOn;
}

void ZAutoSaveSettings::setGlobalSwitchByUser(bool on)
{
    if (!m_globalSettingsEnable) {
        log("setGlobalSwitchByUser", QStringLiteral("!globalSettingsEnable"));
        return;
    }
    if (!optionaccount::isLoggedIn()) {
        log("setGlobalSwitchByUser", QStringLiteral("!checkLoggedIn"));
        return;
    }
    log("setGlobalSwitchByUser", QStringLiteral("setOrrathConfigData"));
    dozovov::znc::setOrrathConfigData(DataSet, DataSetVersion, {{SwitchKey, on}, {ClickedKey, true}});
    const SwitchState state = on ? On : Off;
    if (state == m_switchState)
        return;
    m_switchState = state;
    m_userHasClicked = true;
    m_switchOn = on;
    emit sigGlobalSwitchOptionChanged();
}

void ZAutoSaveSettings::setGlobalSwitchByHalvern(bool on)
{
    setGlobalSwitchByUser(on);
    notifyDataChanged2UI();
}

void ZAutoSaveSettings::notifyGetGlobalSwitch(const QString &app)
{
    if (!m_globalSettingsEnable) {
        log("notifyGetGlobalSwitch", QStringLiteral("!globalSettingsEnable"));
        return;
    }
    notifySwitchChanged2Component(app);
}

void ZAutoSaveSettings::notifySwitchChanged2AllComponents()
{
    for (const char *app : AutoSaveApps)
        notifySwitchChanged2Component(QLatin1String(app));
}

// A process that does not run is not told: it asks when it starts.
void ZAutoSaveSettings::notifySwitchChanged2Component(const QString &app)
{
    ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr;
    const auto client = host ? host->cobClient(ZDrovPluginWidget::appName2WidgetType(app)) : nullptr;
    if (!client || !client->isGood())
        return;
    log("notifySwitchChanged2Component",
        QStringLiteral("notifyAutoSaveSwitchChanged,state:%1,app:%2").arg(int(m_switchState)).arg(app));
    client->notifyAutoSaveSwitchChanged({{QStringLiteral("state"), QString::number(int(m_switchState))}}, {this});
}

void ZAutoSaveSettings::reportGlobalSwitchState(SwitchState state) const
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    if (!statistics)
        return;
    statistics->postGeneralEvent(StatisticsEvent, {{QStringLiteral("action"), QStringLiteral("start")},
                                                   {QStringLiteral("switch_state"), stateText(state)},
                                                   {QStringLiteral("account_type"), accountTypeText()},
                                                   {QStringLiteral("vip_type"), memberTypesText()}});
}
