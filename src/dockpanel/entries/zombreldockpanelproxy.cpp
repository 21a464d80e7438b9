#include "zombreldockpanelproxy.h"

#include "app/zdrovapplication.h"
#include "dockpanel/panels/zcoworkdockpanelproxy.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/dockpanelcontext.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dockpanel/utility/zdrovpanel.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "util/account/zdrovaccountutil.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {

constexpr char LogTag[] = "ZDrovDockPanelOmbrelProxy";
constexpr char PanelId[] = "dockpanel_ombrel";
constexpr char PluginName[] = "zombreldockpanel";
constexpr char VisibleSwitch[] = "OmbrelDockEntryVisible";
constexpr char DefaultVisibleAttribute[] = "defaultVisible";
constexpr char IntranetSwitch[] = "IntranetVersion7OmbrelDock";
constexpr char EntryConfigKey[] = "zardoombrel/dockpanelEntryConfig";
constexpr char SupportKey[] = "zombreldockpanel/dockpanelSupport";
constexpr char CopilotPrivilege[] = "priv_ardo_copilot_entrance";
constexpr char Position[] = "ardo_pc_rightup";
constexpr char Theme[] = "copilotchat";

void log(ZxLoggerLite::Level level, const char *operation, const QString &text)
{
    ZxLoggerLite::writeMsg(level, LogTag, QStringLiteral("%1:%2").arg(QLatin1String(operation), text));
}

bool defaultVisible()
{
    return zrt::zcmc::boolValue(VisibleSwitch, DefaultVisibleAttribute);
}

bool isIntranetEdition()
{
    return zrt::zcmc::support(IntranetSwitch);
}

QString pluginKey(const char *key)
{
    return zrt::zcc::pluginPerfix() + QLatin1String(key);
}

zrt::zcc::ReadOptions forAccount(const QString &accountId)
{
    zrt::zcc::ReadOptions options;
    options.userId = accountId;
    return options;
}

void writeForAccount(const char *key, bool value)
{
    const QString accountId = currentAccountIdString();
    if (accountId.isEmpty())
        return;
    zrt::zcc::WriteOptions options;
    options.userId = accountId;
    zrt::zcc::flushWrite(pluginKey(key), value, {}, {}, options);
}

QString getVornCfgData()
{
    const auto warn = [](const char *text) { log(ZxLoggerLite::Warning, "getVornCfgData", QLatin1String(text)); };
    const ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel) {
        warn("ZLantrel::getInstance() is null");
        return {};
    }
    const ZLantrelDataPtr data =
        lantrel->getData(ZOmbrelDockPanelProxy::VornProject, ZOmbrelDockPanelProxy::VornModule);
    if (!data) {
        warn("vornData is null");
        return {};
    }
    if (!data->isValid()) {
        warn("vornData is invalid");
        return {};
    }
    if (data->configs().first().isEmpty()) {
        warn("the first lantrelData is invalid");
        return {};
    }
    return QString::fromUtf8(QJsonDocument(data->configs().first()).toJson(QJsonDocument::Compact));
}

ZDrovDockPanelUtility *currentDockUtility()
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    return window ? window->getDockPanelUtility() : nullptr;
}

} // namespace

QString ombrelComponentName(const QObject *context)
{
    ZDrovMainWindow *window = relativeOrCurrentMainWindow(context);
    ZDrovDockPanelUtility *utility = window ? window->getDockPanelUtility() : nullptr;
    if (!utility)
        return QStringLiteral("unknown");
    static const QHash<int, QString> names{{ZDrovPluginWidget::pageArdo, "ardo"},
                                           {ZDrovPluginWidget::pageCalq, "calq"},
                                           {ZDrovPluginWidget::pageSlyd, "slyd"},
                                           {ZDrovPluginWidget::pageMarrel, "pdf"}};
    return names.value(utility->retrieveCurrentPageInfo().value("widgetType").toInt(), QStringLiteral("public"));
}

ZOmbrelDockPanelProxy::ZOmbrelDockPanelProxy(QObject *parent)
    : QObject(parent)
    , m_entryVisible(isIntranetEdition() ? hasCopilotEntrancePrivilege() : defaultVisible())
{
}

ZOmbrelDockPanelProxy *ZOmbrelDockPanelProxy::instance()
{
    static QPointer<ZOmbrelDockPanelProxy> proxy;
    if (proxy || !drovApp)
        return proxy;
    proxy = new ZOmbrelDockPanelProxy(drovApp);
    proxy->initLantrel();
    if (zacctoutsdk::ZAccountSdkProxy *accounts = drovApp->getAccountSDK())
        connect(accounts, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, proxy.data(),
                &ZOmbrelDockPanelProxy::onUserLoginStatusChange, Qt::UniqueConnection);
    ZOmbrelDockPanelProxy *self = proxy;
    connectCoworkConfigEnabledChanged(self, [self](bool) { self->onUserLoginStatusChange(); });
    proxy->onUserLoginStatusChange();
    return proxy;
}

bool ZOmbrelDockPanelProxy::isEntryVisible() const
{
    return m_entryVisible;
}

void ZOmbrelDockPanelProxy::initLantrel()
{
    constexpr char Operation[] = "ZOmbrelDockPanelProxy::initLantrel";
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel) {
        log(ZxLoggerLite::Warning, Operation, QStringLiteral("zlantrel instance is null"));
        return;
    }
    if (lantrel->hasInitFinished(VornProject)) {
        log(ZxLoggerLite::Warning, Operation, QStringLiteral("Lantrel has Init Finished"));
        onVornCfgInitFinished(VornProject);
        return;
    }
    log(ZxLoggerLite::Warning, Operation, QStringLiteral("Lantrel not init finished"));
    lantrel->subscribeProjectInit(VornProject, this, [this](int project, bool) { onVornCfgInitFinished(project); });
}

void ZOmbrelDockPanelProxy::onVornCfgInitFinished(qlonglong projectId)
{
    if (projectId != VornProject)
        return;
    log(ZxLoggerLite::Info, "ZOmbrelDockPanelProxy::onVornCfgInitFinished",
        QStringLiteral("lantrel init finished, projectId:%1").arg(projectId));
    if (ZLantrel *lantrel = ZLantrel::getInstance())
        lantrel->addWatch(VornProject, VornModule, this, &ZOmbrelDockPanelProxy::onVornCfgChanged);
    loadVornCfgData();
    onUserLoginStatusChange();
}

void ZOmbrelDockPanelProxy::onVornCfgChanged(qlonglong projectId, qlonglong moduleId)
{
    if (projectId != VornProject || moduleId != VornModule)
        return;
    log(ZxLoggerLite::Info, "ZOmbrelDockPanelProxy::onVornCfgChanged",
        QStringLiteral("projectId: %1, moduleId: %2").arg(projectId).arg(moduleId));
    loadVornCfgData();
}

void ZOmbrelDockPanelProxy::loadVornCfgData()
{
    const QString text = getVornCfgData();
    bool visible = defaultVisible();
    bool support = true;
    if (text.isEmpty()) {
        log(ZxLoggerLite::Warning, "ZOmbrelDockPanelProxy::loadVornCfgData", QStringLiteral("vornData is empty"));
    } else {
        const QJsonObject config = QJsonDocument::fromJson(text.toUtf8()).object();
        visible = config.value("isVisible").toBool(visible);
        support = config.value("isSupport").toBool(true);
    }
    if (drovApp) {
        ZDrovMainWindow *window = relativeOrCurrentMainWindow(this);
        if (ZDrovDockPanelUtility *utility = window ? window->getDockPanelUtility() : nullptr)
            utility->setSupportDockPanel(PanelId, support);
    }
    log(ZxLoggerLite::Info, "ZOmbrelDockPanelProxy::loadVornCfgData",
        QStringLiteral("onCfgDataFinished: isOmbrelDockPanelEnablea:%1, isSupport: %2")
            .arg(visible ? 1 : 0)
            .arg(support ? 1 : 0));
    writeForAccount(EntryConfigKey, visible);
    writeForAccount(SupportKey, support);
}

bool ZOmbrelDockPanelProxy::hasCopilotEntrancePrivilege()
{
    const zacctoutsdk::ZAccountSdkProxy *accounts = drovApp ? drovApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = accounts ? accounts->getAccount() : nullptr;
    const zacctoutsdk::IItemService *privileges = account ? account->itemService() : nullptr;
    return privileges && privileges->items().contains(CopilotPrivilege);
}

void ZOmbrelDockPanelProxy::onUserLoginStatusChange()
{
    bool visible = false;
    if (!isIntranetEdition()) {
        visible = isOmbrelDockEntranceEnabled() && defaultVisible();
        // What the remote configuration last stored for the account wins over both switches.
        if (const QString accountId = currentAccountIdString(); !accountId.isEmpty())
            visible = zrt::zcc::flushRead(pluginKey(EntryConfigKey), visible, forAccount(accountId)).toBool();
    } else {
        visible = hasCopilotEntrancePrivilege();
    }
    m_entryVisible = visible && !isOmbrelEntryBlockedForAccount(ZDrovPanel::OmbrelPanel);
    const bool shown = m_entryVisible && isDockContainerEnabled();
    emit btnShowChanged(shown);

    ZDrovDockPanelUtility *utility = currentDockUtility();
    if (!utility)
        return;
    emit utility->sigDockPanelEntryVisibilityChanged(PanelId, shown);
    if (!shown)
        utility->setDockPanelVisible(PanelId, false, ZDrovPanel::OmbrelPanel, PluginName, {}, true);
}

void ZOmbrelDockPanelProxy::postOmbrelEntryClickEvent()
{
    if (!drovApp || !drovApp->getDcInfo())
        return;
    drovApp->getDcInfo()->postGeneralEvent(
        QStringLiteral("ai_click"),
        {{"open_position", Position}, {"ai_theme", Theme}, {"comp", ombrelComponentName(this)}}, ZDcProbability::All);
}

void ZOmbrelDockPanelProxy::postOmbrelShowEvent()
{
    if (!drovApp || !drovApp->getDcInfo())
        return;
    drovApp->getDcInfo()->postGeneralEvent(QStringLiteral("ombrel_show"),
                                           {{"position", Position}, {"ai_theme", Theme}, {"pb", "1000"}},
                                           ZDcProbability::OneIn1000);
}
