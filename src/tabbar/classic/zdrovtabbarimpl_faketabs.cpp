#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/stats/zdcinfoc.h"
#include "innerhlayout.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/educationapp.h"
#include "tabbar/common/promotiontabconfig.h"
#include "tabbar/common/spaceaccountrules.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/buttons/zdrovwhatsnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"

namespace {

using Metrics = ZDrovTabBarMetrics;
using Sdk = zacctoutsdk::ZAccountSdkProxy;

constexpr char TabLaunchEvent[] = "zdrovane_tab_launch";
constexpr char PromotionTabName[] = "fake_tab";
constexpr char PromotionIcon[] = "StartPageFatTab";
constexpr char SingletonOption[] = "singleton";

void postTabLaunch(const QString &id, const QString &action)
{
    if (ZDrovCloudCollectInfoMgr *stats = drovApp ? drovApp->getCloudCollectInfoMgr() : nullptr)
        stats->sendStartPageCollectInfo(TabLaunchEvent,
                                        {{"type", PromotionTabConfig::StatisticsType}, {"id", id}, {"action", action}});
}

/// A space page's fake tab: what it is called and shows, and what its click opens.
struct SpaceTab
{
    const char *name;
    const char *perfMark;
    Metrics::Entry entry;
    Metrics::Text text;
    Metrics::Icon icon;
    int iconSize;
    ZDrovPage::WidgetType page;
};

constexpr SpaceTab GovAffairsTab{"govAffairs",
                                 "ZDrovTabBarImpl::initGovAffairsTab",
                                 Metrics::Entry::GovAffairs,
                                 Metrics::Text::GovAffairs,
                                 Metrics::Icon::GovAffairs,
                                 16,
                                 ZDrovPage::pageGovAffairs};
constexpr SpaceTab CuravelTab{"curavel",
                              "ZDrovTabBarImpl::initCuravelTab",
                              Metrics::Entry::Curavel,
                              Metrics::Text::Curavel,
                              Metrics::Icon::Curavel,
                              15,
                              ZDrovPage::pageCuravel};

/// Builds the hidden button of \a tab unless the edition has no such space.
QWidget *buildSpaceTab(const SpaceTab &tab, QPointer<QWidget> &member, QBoxLayout *layout, ZDrovTabBarImpl *bar)
{
    if (!layout || !drovApp)
        return nullptr;
    const Metrics metrics(bar);
    if (!metrics.isEnabled(tab.entry))
        return nullptr;
    if (!member)
        member = new ZDrovCollapsableWidget<ZDrovFixedTabButton>(tab.name, bar, ZLiteButton::LargeSize);
    auto *button = static_cast<ZDrovFixedTabButton *>(member.data());
    button->setObjectName(tab.name);
    button->setText(metrics.text(tab.text));
    button->setIcon(metrics.icon(tab.icon, button));
    button->setIconSize(metrics.iconSize(tab.iconSize));
    button->setIconPosition(ZLiteButton::IconLeft);
    button->hide();
    layout->addWidget(button, 0);
    return button;
}

/// Opens the space's page in \a window; null when it made none.
ZDrovPage *openSpacePage(ZDrovCentralArea *area, ZDrovPage::WidgetType type)
{
    ZDrovPage *page = area->addPage(type, {}, {});
    if (page) {
        area->setCurrentPage(page);
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    }
    return page;
}

} // namespace

void ZDrovTabBarImpl::initEduWorkBenchTab()
{
    ZPerfScope perf("ZDrovTabBarImpl::initEduWorkBenchTab");
    if (!Metrics(this).isEnabled(Metrics::Entry::EduWorkBench))
        return;
    if (!m_eduWorkBenchTab) {
        m_eduWorkBenchTab =
            new ZDrovCollapsableWidget<ZDrovWhatsNewTabButton>(educationapp::AppId, this, ZLiteButton::LargeSize);
    }
    auto *button = static_cast<ZDrovFixedTabButton *>(m_eduWorkBenchTab.data());
    button->setObjectName(educationapp::AppId);
    button->setTotalShowCount(1);
    button->setText(tr("Eduworkbench"));
    button->setIconName("nav_eduworkbench");
    button->setIconPosition(ZLiteButton::IconLeft);
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onAutoShowEduWorkBenchTab);
    m_fixedBtnLayout->addWidget(button, 0);
    // An installation without the app has no workspace to offer, and its tab would lead nowhere.
    educationapp::whenKnown(this, [this](bool installed) {
        if (!installed && m_eduWorkBenchTab)
            m_eduWorkBenchTab->hide();
    });
}

void ZDrovTabBarImpl::initGovAffairsTab()
{
    ZPerfScope perf(GovAffairsTab.perfMark);
    QWidget *button = buildSpaceTab(GovAffairsTab, m_govAffairsTab, m_fixedBtnLayout, this);
    if (!button)
        return;
    connect(static_cast<QAbstractButton *>(button), &QAbstractButton::clicked, this,
            &ZDrovTabBarImpl::onAutoShowGovAffairsTab);
    updateGovAffairsTabVisibility();
    if (const Sdk *sdk = drovApp->getAccountSDK()) {
        for (const auto signal : {&Sdk::currentAccountChanged, &Sdk::privilegeInfoChanged})
            connect(sdk, signal, this, &ZDrovTabBarImpl::updateGovAffairsTabVisibility);
    }
}

void ZDrovTabBarImpl::initCuravelTab()
{
    ZPerfScope perf(CuravelTab.perfMark);
    QWidget *button = buildSpaceTab(CuravelTab, m_curavelTab, m_fixedBtnLayout, this);
    if (!button)
        return;
    connect(static_cast<QAbstractButton *>(button), &QAbstractButton::clicked, this,
            &ZDrovTabBarImpl::onAutoShowCuravelTab);
    updateCuravelTabVisibility();
    if (const Sdk *sdk = drovApp->getAccountSDK()) {
        for (const auto signal : {&Sdk::accountInfoReady, &Sdk::currentAccountChanged, &Sdk::privilegeInfoChanged})
            connect(sdk, signal, this, &ZDrovTabBarImpl::updateCuravelTabVisibility);
    }
}

void ZDrovTabBarImpl::updateGovAffairsTabVisibility()
{
    if (!m_govAffairsTab || !Metrics(this).isEnabled(Metrics::Entry::GovAffairs))
        return;
    const bool visible = spaceaccountrules::showsGovAffairs();
    if (visible == m_govAffairsTab->isHidden())
        m_govAffairsTab->setVisible(visible);
}

void ZDrovTabBarImpl::updateCuravelTabVisibility()
{
    if (!m_curavelTab || !Metrics(this).isEnabled(Metrics::Entry::Curavel))
        return;
    const bool visible = spaceaccountrules::showsCuravel();
    if (visible == m_curavelTab->isHidden())
        m_curavelTab->setVisible(visible);
}

void ZDrovTabBarImpl::onAutoShowEduWorkBenchTab()
{
    // A click before the catalogue has been read finds the app once it has.
    educationapp::whenKnown(this, [this](bool) { openEduWorkBench(); });
}

void ZDrovTabBarImpl::openEduWorkBench()
{
    const ZAppMgr *apps = ZAppMgr::getInstance();
    ZAppObj *app = apps ? apps->getApp(educationapp::AppId) : nullptr;
    ZDrovCentralArea *area = mainWindow() ? mainWindow()->centralArea() : nullptr;
    if (!app || !drovApp || !area)
        return;

    ZAppContext context;
    context.source = "fakeTab_auto";
    context.appId = educationapp::AppId;
    context.mainWindow = mainWindow();
    if (app->appProperty(SingletonOption, QVariant()).toBool())
        context.properties.insert(SingletonOption, true);

    ZDrovPage *page = area->addAppPage(ZDrovPage::pageWebApp, context, {}, {});
    if (!page)
        return;
    page->setProperty("webAppId", educationapp::AppId);
    area->setCurrentPage(page);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    if (m_eduWorkBenchTab)
        m_eduWorkBenchTab->hide();
}

void ZDrovTabBarImpl::onAutoShowGovAffairsTab()
{
    ZDrovCentralArea *area = drovApp && mainWindow() ? mainWindow()->centralArea() : nullptr;
    if (!area)
        return;
    openSpacePage(area, GovAffairsTab.page);
    if (m_govAffairsTab)
        m_govAffairsTab->hide();
    if (ZDcInfoC *dc = drovApp->getDcInfo())
        dc->postGeneralEvent("ardogov_entry_click", {{"entry_source", "titlebar"}}, ZDcProbability::All);
}

void ZDrovTabBarImpl::onAutoShowCuravelTab()
{
    ZDrovCentralArea *area = drovApp && mainWindow() ? mainWindow()->centralArea() : nullptr;
    if (!area)
        return;
    openSpacePage(area, CuravelTab.page);
    if (m_curavelTab)
        m_curavelTab->hide();
}

bool ZDrovTabBarImpl::createPromotionTab(const QVariantMap &request)
{
    const PromotionTabConfig config = PromotionTabConfig::fromMap(request);
    if (!config.isComplete())
        return false;
    postTabLaunch(config.id, "show");
    if (!m_fixedBtnLayout)
        return false;

    auto *button = new ZDrovFixedTabButton(PromotionTabName, this, ZLiteButton::LargeSize);
    button->setObjectName(PromotionTabName);
    button->setProperty(PromotionTabConfig::UrlProperty, config.url);
    button->setProperty(PromotionTabConfig::IdProperty, config.id);
    button->setText(config.title);
    button->setIconName(PromotionIcon);
    button->setMaximumWidth(PromotionTabConfig::maximumWidth(this));
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onFakeTabClick);
    connect(button, &ZDrovFixedTabButton::tabClose, this, &ZDrovTabBarImpl::onFakeTabClose);
    m_fixedBtnLayout->insertWidget(1, button);
    m_entryWidgets.append(button);
    button->show();

    if (config.autoActive && currentMainWindowPageType() == ZDrovPage::pageStartPage) {
        button->setProperty(PromotionTabConfig::AutoActivateProperty, true);
        button->click();
    }
    return true;
}

void ZDrovTabBarImpl::onFakeTabClick(bool)
{
    auto *button = qobject_cast<ZDrovFixedTabButton *>(sender());
    ZDrovCentralArea *area = mainWindow() ? mainWindow()->centralArea() : nullptr;
    if (!button || !area)
        return;
    const bool autoActivate = button->property(PromotionTabConfig::AutoActivateProperty).toBool();
    const QString url = button->property(PromotionTabConfig::UrlProperty).toString();
    const QString id = button->property(PromotionTabConfig::IdProperty).toString();
    button->hide();

    ZDrovPage *page = area->addBrowserPage(url, true, ZDrovPage::pageBrowser, nullptr, {}, {});
    const ZDrovSubPages *subPages = page ? page->subPages() : nullptr;
    if (subPages && m_scrollTabBar) {
        if (ZDrovTab *tab = m_scrollTabBar->findTab(subPages->currentSubPage())) {
            connect(tab, &ZDrovTab::tabTryClose, this,
                    [this, id] { emit promotionTabClicked(PromotionTabConfig::openedTabCloseRecord(id)); });
        }
    }
    emit promotionTabClicked(PromotionTabConfig::clickRecord(id));
    postTabLaunch(id, autoActivate ? "activate" : "click");
}

void ZDrovTabBarImpl::onFakeTabClose()
{
    const auto *button = qobject_cast<ZDrovFixedTabButton *>(sender());
    if (!button)
        return;
    const QString id = button->property(PromotionTabConfig::IdProperty).toString();
    postTabLaunch(id, "close");
    emit promotionTabClicked(PromotionTabConfig::closeRecord(id));
}

int ZDrovTabBarImpl::currentMainWindowPageType() const
{
    const ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    const ZDrovPage *page = area ? area->currentPage() : nullptr;
    return page ? page->type() : -1;
}
