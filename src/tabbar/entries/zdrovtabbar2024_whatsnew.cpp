#include "tabbar/core/zdrovtabbar2024_p.h"

#include "whatsnewpage.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "plugins/apps/zdrovapprunner.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/common/newprocessguide.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabs/buttons/zdrovwhatsnewtabbutton.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"
#include "zrt/info.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QAbstractButton>

namespace {

/// Tells the module that the tab bar has asked for its page.
constexpr int RequestedByTabBar = 2;

enum WhatsNewButtonType { NoWhatsNewButton = 0, StandardWhatsNewButton = 1 };

constexpr char ButtonName[] = "whatsnew";
constexpr char IconName[] = "update_normal_zd";
constexpr char AppId[] = "zwebwhatsnew";
constexpr char ClickSource[] = "fakeTab";
constexpr char AutoShowSource[] = "fakeTab_auto";
constexpr char AutoShownKey[] = "newwhatsnewAutoShown";
constexpr char TasteNewPageShownKey[] = "tasteNewPageShown";

/// Below this much free memory the page is not opened by itself.
constexpr quint64 MinimumAvailableMb = 500;
constexpr quint64 UnknownAvailableMb = 0xFFFFFF;

// The remote configurations that the What's New page reads.
struct WatchedGroup
{
    qint64 project;
    qint64 group;
    void (*store)(qint64 project, qint64 group);
};
constexpr WatchedGroup WatchedGroups[] = {
    {84153, 167, storeWhatsNewConfig},
    {84691, 188, storeWhatsNewCompetitorConfig},
};

const TasteNewPageParam UpdateNewPage{QSize(616, 504), QStringLiteral("newedition"), QStringLiteral("updateNewPage")};
const TasteNewPageParam NewProcessGuidePage{QSize(), QString(), QStringLiteral("personalSettings")};

void setWhatsNewAutoShown()
{
    zrt::ZCommonSettings().setValue(AutoShownKey, "1");
}

bool isLoggedIn()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    return account && account->isLogined();
}

/// Whether no login guide is due that must come before the pages that introduce a version.
bool hasNoPendingLoginGuide()
{
    if (isLoggedIn())
        return true;
    if (zrt::product::isDrovShelllessMode(false) && !ZDrovUtils::isUpdateNewPageEnable())
        return false;
    if (ZDrovAccountUtil::queryEnableForceLogin())
        return false;
    if (ZDrovAccountUtil::enableGuideLoginV2() && ZDrovAccountUtil::isMeetLoginInfoExistGuideLogin())
        return false;
    if (ZDrovAccountUtil::enable2019ForceLoginStyle() || !ZDrovAccountUtil::enableGuideLoginStyle())
        return true;
    return !ZDrovAccountUtil::isMeetGuideLogin();
}

void watchWhatsNewConfigs()
{
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    // The page reads them in any window, whichever bar asked: the watches last as long as the client.
    for (const WatchedGroup &watched : WatchedGroups)
        lantrel->addWatch(watched.project, watched.group, lantrel, watched.store);
}

void postShowEvent()
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    if (statistics)
        statistics->postGeneralEvent("whatsnew_show", {{"page_ver", "202606"}, {"page_name", "whatsnew_tab"}});
}

} // namespace

void ZDrovTabBar2024Private::ensureWhatsNewButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureWhatsNewButton");
    if (!q)
        return;
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (!ZDrovUtils::isUpdateNewPageEnable() || ZDrovUtils::isUpdateNewPageAutoShown()) {
        if (metrics->isEnabled(ZDrovTabBarMetrics::Entry::WhatsNew))
            ensureStandardWhatsNewButton();
        return;
    }
    // The page of the update comes first, unless a login guide must come before it.
    if (hasNoPendingLoginGuide()) {
        DROV_LOG_INFO("drovane enable auto show update new page schedule task");
        executeTasteNewPageTask(UpdateNewPage);
        DROV_LOG_INFO("UpdatePageAutoShown set fasle");
    }
    DROV_LOG_INFO("Satisfy the ForceLogin scenario and prioritize displaying the ForceLogin");
}

void ZDrovTabBar2024Private::ensureStandardWhatsNewButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureStandardWhatsNewButton");
    if (!q) {
        DROV_LOG_WARNING("No tabbar.");
        return;
    }
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.whatsNewButton)
        return;
    if (!metrics->isEnabled(ZDrovTabBarMetrics::Entry::WhatsNew)) {
        DROV_LOG_INFO("The \"What's New\" button is not support in this environment.");
        return;
    }

    if (isNewProcessGuideEnabled()) {
        watchWhatsNewConfigs();
        if (hasNoPendingLoginGuide()) {
            DROV_LOG_INFO("drovane enable show taste new page schedule task");
            zrt::ZCommonSettings settings;
            settings.setValue(AutoShownKey, "1");
            settings.setValue(TasteNewPageShownKey, "1");
            executeTasteNewPageTask(NewProcessGuidePage);
        }
    }

    auto *button = new ZDrovCollapsableWidget<ZDrovWhatsNewTabButton>(ButtonName, q, ZLiteButton::LargeSize);
    button->setTotalShowCount(1);
    button->setIconName(IconName);
    button->setText(metrics->text(ZDrovTabBarMetrics::Text::WhatsNew));
    button->setIconPosition(ZLiteButton::IconLeft);

    const QPointer<ZDrovTabBar2024> bar(q);
    connect(
        button, &QAbstractButton::clicked, button,
        [bar] {
            if (ZDrovTabBar2024Private *d = bar ? ZDrovTabBar2024Private::get(bar) : nullptr)
                d->onWhatsNewButtonClicked();
        },
        Qt::DirectConnection);
    connect(button, &ZDrovFixedTabButton::tabClose, button, setWhatsNewAutoShown, Qt::DirectConnection);
    entries.whatsNewButton = button;
    insertWidget(-1, button, FixedLayout);

    // Shown once: the guide has stored this already, and without it the button's first show does.
    if (!isNewProcessGuideEnabled())
        setWhatsNewAutoShown();
    postShowEvent();
    whatsNewButtonType = StandardWhatsNewButton;
}

void ZDrovTabBar2024Private::onWhatsNewButtonClicked()
{
    if (!q) {
        DROV_LOG_WARNING("No tabbar.");
        return;
    }
    const QString source = whatsNewSource.isEmpty() ? QString(ClickSource) : whatsNewSource;
    whatsNewSource.clear();
    if (whatsNewButtonType == StandardWhatsNewButton) {
        // No authorisation is registered for the app before it opens, as its id with an empty token and no
        // authorisation object would be: a web view lets a page reach the shell by the origin of its frame and its
        // document alone, checked at every call and every event. The app's page, from the install folder or an
        // address that the configuration names, may call already, and a page at any other origin must not, whatever
        // was registered for its app.
        setWhatsNewAutoShown();
        onShowWhatsNewPage(source);
        postCollectInfoEvent("zdrovane_tab_launch", {{"type", "whatsnew_click"}});
    } else {
        DROV_LOG_ERROR(QString("Unsupported \"What's New\" button type: %1.").arg(whatsNewButtonType));
    }
    // The hidden button stays alive, so that a deferred opening can still click it.
    removeWidget(entries.whatsNewButton.data(), HideWidget);
    entries.whatsNewButton.clear();
}

void ZDrovTabBar2024Private::onShowWhatsNewPage(const QString &source)
{
    DROV_LOG_INFO(QString("source: %1.").arg(source));
    ZPluginManager *plugins = ZPluginManager::getInstance();
    if (!plugins) {
        DROV_LOG_ERROR("`ZPluginManager::getInstance` returns nullptr.");
        return;
    }
    // Until the plug-ins have loaded, the button's click comes again when they have.
    const auto deferTo = [&](void (ZPluginManager::*signal)(), const char *name) {
        whatsNewSource = source;
        auto *button = qobject_cast<QAbstractButton *>(entries.whatsNewButton.data());
        if (!button)
            return;
        connect(plugins, signal, button, &QAbstractButton::click, Qt::UniqueConnection);
        DROV_LOG_INFO(
            QString("Save `source=%1` and active the What's New page later by `%2` signal.").arg(source, name));
    };
    if (!plugins->isLoadFinished()) {
        deferTo(&ZPluginManager::loadFinished, "loadFinished");
        return;
    }
    if (!plugins->isRunnerLoadFinished()) {
        deferTo(&ZPluginManager::runnerLoadFinished, "runnerLoadFinished");
        return;
    }
    if (!drovApp) {
        DROV_LOG_ERROR("No drovApp.");
        return;
    }
    ZDrovAppRunner *runner = drovApp->drovAppRunner();
    if (!runner) {
        DROV_LOG_ERROR("`drovApp->drovAppRunner` returns nullptr.");
        return;
    }
    const QString parameters = ZAppContext::switchMapToString({{"from", source}});
    QMetaObject::invokeMethod(
        runner, [runner, source, parameters] { runner->on_processHost_drovRunApp(AppId, source, parameters); },
        Qt::QueuedConnection);
}

void ZDrovTabBar2024Private::onAppFirstMainWindowShown(ZDrovMainWindow *, bool shown)
{
    if (!shown)
        return;
    if (drovApp && drovApp->startupInfo() && drovApp->startupInfo()->isNeedOpenFile()) {
        DROV_LOG_INFO("Start up with openning file.");
        return;
    }
    quint64 availableMb = UnknownAvailableMb;
    {
        ZPerfScope perf("onAppFirstMainWindowShown GetMemoryInfo");
        if (!zrt::sysinfo::GetMemoryInfo(&availableMb))
            DROV_LOG_ERROR("Unable to get memory info by `zrt::sysinfo::GetMemoryInfo`.");
    }
    if (availableMb < MinimumAvailableMb) {
        DROV_LOG_ERROR(
            QString("No enough memory to load What's New page, available physical memory: %1 MB.").arg(availableMb));
        return;
    }
    auto *button = qobject_cast<QAbstractButton *>(entries.whatsNewButton.data());
    if (!button || !ZDrovUtils::showWhatsnewWhenLaunch() || zrt::zcmc::support("NewProcessGuide"))
        return;
    whatsNewSource = AutoShowSource;
    DROV_LOG_INFO(QString("Show What's New page by `clicked` signal with source=%1.").arg(whatsNewSource));
    emit button->clicked(false);
}

void ZDrovTabBar2024Private::executeTasteNewPageTask(const TasteNewPageParam &param)
{
    if (drovApp)
        drovApp->setProperty("ztastenewpage", RequestedByTabBar);
    scheduleTask(taskKey("ZDrovTabBar2024Private::executeTasteNewPageTask", __LINE__), 0,
                 [param] { showTasteNewPage(param); });
}
