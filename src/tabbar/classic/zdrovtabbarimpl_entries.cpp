#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "innerhlayout.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "os/systeminfo.h"
#include "plugins/apps/zdrovappmarketpanelproxy.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "popupplacement.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/buttons/customtabbuttons.h"
#include "tabs/buttons/zcompanytabbuttonctrl.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/buttons/zdrovplexatabbuttonctrl.h"
#include "tabs/buttons/zdrovtemplatelibtabbutton.h"
#include "tabs/buttons/zdrovtempleteshoptabbutton.h"
#include "tabs/buttons/zdrovwhatsnewtabbutton.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QCursor>

namespace {

using Metrics = ZDrovTabBarMetrics;

constexpr char WhatsNewLogTag[] = "whatsnew";
constexpr char AppMarketLogTag[] = "appMarketpanel";
constexpr char CrossTerminalLogTag[] = "crossterminalpanel";
constexpr char CrossTerminalEntry[] = "entry/crossTerminalBtn";
constexpr char AppMarketEntry[] = "entry/drovAppmarketBtn";
constexpr char NewDocEntry[] = "entry/newDoc";
constexpr char CrossTerminalSource[] = "CrossTerminalBtn";
constexpr QSize EntryIconSize(16, 16);
constexpr QSize MobileButtonSize(24, 24);

void logMissingRow(const char *tag, const char *operation)
{
    ZxLoggerLite::writeInfo(tag, QString("%1, init failed ! m_pRightbtnLayout is nullptr").arg(operation));
}

void watchEntry(const QString &entry, ZDrovTabBarImpl *bar,
                void (ZDrovTabBarImpl::*update)(bool, const QString &, const QString &))
{
    zrt::zentrycontrol::addWatch(
        {entry, bar,
         [bar, update](bool hidden, const QString &id, const QString &reason) { (bar->*update)(hidden, id, reason); }},
        true);
}

/// Whether the cursor has left \a button, so that its next click is one of its own.
bool isCursorOutside(const QWidget *button)
{
    return !button->rect().contains(button->mapFromGlobal(QCursor::pos()));
}
constexpr quint64 LeastMemoryForWhatsNewMiB = 500;

bool hasMemoryForWhatsNew()
{
    ZxLoggerLite::writeWarning(WhatsNewLogTag, "ShowWhatsNewWhenLaunch memory load");
    const os::MemoryStatus memory = os::memoryStatus();
    if (memory.totalPhysical == 0) {
        ZxLoggerLite::writeWarning(WhatsNewLogTag, "ShowWhatsNewWhenLaunch GetMemoryInfo failed");
        return false;
    }
    const quint64 available = memory.availablePhysical >> 20;
    if (available < LeastMemoryForWhatsNewMiB) {
        ZxLoggerLite::writeWarning(
            WhatsNewLogTag,
            QString("ShowWhatsNewWhenLaunch memory load limited, available physical memory:%1").arg(available));
        return false;
    }
    return true;
}

} // namespace

void ZDrovTabBarImpl::createFixedTabButtons()
{
    if (Metrics().isEnabled(Metrics::Entry::TemplateShop))
        initTempleteShopTab();
    if (Metrics().isEnabled(Metrics::Entry::TemplateLibrary))
        createTemplateLibButton();

    using StoreController = ZDrovPlexaTabButtonCtrl;
    m_plexaTabBtnCtrl = new StoreController(this, StoreController::PlexaButton);
    m_plexaTabBtnCtrl->createPlexaTabButton({});
    m_coworkTabBtnCtrl = new StoreController(this, StoreController::CoworkButton);
    m_coworkTabBtnCtrl->createPlexaTabButton({});

    initEduWorkBenchTab();
    initGovAffairsTab();
    initCuravelTab();
    createCompanyTabButtons();
    if (zrt::zcmc::support("StartPageTabBarWhatNewButton") && ZDrovUtils::isNewWhatsnewNotAutoShown())
        createWhatsNewButton();

    ZPerfScope perf("ZDrovTabBarImpl:Constructor:CustomTabButton");
    loadCustomTabButtonConfig();
    for (int index = 0; index < customTabButtonListSize(); ++index) {
        if (QWidget *button = createCustomTabButton(index, this))
            addToFixedRow(button);
    }
}

void ZDrovTabBarImpl::addToFixedRow(QWidget *button)
{
    m_fixedBtnLayout->addWidget(button);
    m_entryWidgets.append(button);
}

int ZDrovTabBarImpl::firstFreeFixedRowPosition() const
{
    const auto place = [](const QWidget *button) { return button && button->isVisible() ? 1 : 0; };
    return 1 + place(m_templeteShopTabBtn) + place(m_templateLibTabBtn);
}

void ZDrovTabBarImpl::createTemplateLibButton()
{
    auto *button = new ZDrovCollapsableWidget<ZDrovTemplateLibTabButton>("TemplateLib", this, ZLiteButton::MediumSize);
    button->setIconName("private_template_library_normal");
    button->setText(Metrics().text(Metrics::Text::TemplateLibrary));
    button->setIconSize(ZLiteStyle::dpiScaledSize(16, 16));
    button->setProperty("app_name", QCoreApplication::applicationName());
    button->setCloseButtonDisplayable(false);
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onTemplateLibBtnClicked);
    addToFixedRow(button);
    m_templateLibTabBtn = button;
}

void ZDrovTabBarImpl::createCompanyTabButtons()
{
    using Controller = ZCompanyTabButtonCtrl;
    m_companyTabBtnCtrl = new Controller(this, this);
    connect(m_companyTabBtnCtrl, &Controller::sig_requestInsertButton, this,
            &ZDrovTabBarImpl::onCompanyTabCtrlInsertButton);
    connect(m_companyTabBtnCtrl, &Controller::sig_requestRemoveButton, this,
            &ZDrovTabBarImpl::onCompanyTabCtrlRemoveButton);
    m_companyTabBtnCtrl->init({});
}

void ZDrovTabBarImpl::createWhatsNewButton()
{
    auto *button = new ZDrovCollapsableWidget<ZDrovWhatsNewTabButton>("whatsnew", this, ZLiteButton::LargeSize);
    button->setTotalShowCount(1);
    button->setText(Metrics().text(Metrics::Text::WhatsNew));
    button->setIconName("update_normal_zd");
    connect(button, &QAbstractButton::clicked, this, [this](bool checked) { onWhatsNewClicked(checked, {}); });
    addToFixedRow(button);
    m_whatsNewTabBtn = button;

    ZDrovUtils::setNewWhatsnewAutoShown();
    dozovov::postEvent("whatsnew_show", {{"page_ver", "202312"}, {"page_name", "whatsnew_tab"}});
}

void ZDrovTabBarImpl::createEntryButtons()
{
    const Metrics metrics;
    initUpgradeBtn();
    if (metrics.isEnabled(Metrics::Entry::CoworkPanel))
        initCoworkPanelBtn();
    if (supportsOmbrelDockEntryVisible())
        initOmbrelPanelBtn();
    offerOmbrelDockPanel();
    initWebIMDockPanelBtn();

    if (metrics.isEnabled(Metrics::Entry::CrossTerminal)) {
        ZPerfScope perf("ZDrovTabBarImpl:Constructor:CrossTerminalButton");
        if (isCrossTerminalAvailable())
            initCrossTerminalBtn();
        else
            initTabFileListBtn();
    }
    {
        ZPerfScope perf("ZDrovTabBarImpl::checkInitAppMarketBtn");
        if (metrics.isEnabled(Metrics::Entry::AppMarket) && zrt::zcmc::support("StartpageAppMarket"))
            initAppMarketBtn();
    }
    if (metrics.isEnabled(Metrics::Entry::Mobile))
        initMobileBtn();
    if (m_pTabFileListBtn && !zrt::zcmc::support("FileListButtonInWorkSpace"))
        m_pTabFileListBtn->hide();
}

void ZDrovTabBarImpl::setCommercialButtonsEnabled(bool enable)
{
    for (QWidget *widget : qAsConst(m_entryWidgets)) {
        if (widget)
            widget->setEnabled(enable);
    }
    // The tab list stays off while it has nothing to show.
    if (enable)
        updateEntryIcon(m_scrollTabBar->visibleTabCount());
}

void ZDrovTabBarImpl::ShowWhatsNewWhenLaunch()
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (!startup || startup->isNeedOpenFile() || !hasMemoryForWhatsNew())
        return;
    ZxLoggerLite::writeWarning(WhatsNewLogTag, "ShowWhatsNewWhenLaunch show whatsnew");
    if (m_whatsNewTabBtn && !m_activityLinkBtn && ZDrovUtils::showWhatsnewWhenLaunch())
        onWhatsNewClicked(true, "fakeTab_auto");
    else if (m_activityLinkBtn && property("activity_auto_show").toBool())
        onActivityLinkBtnClicked(true);
}

void ZDrovTabBarImpl::initAppMarketBtn()
{
    if (!m_pRightbtnLayout) {
        logMissingRow(AppMarketLogTag, "ZDrovTabBarImpl::initAppMarketBtn");
        return;
    }
    if (m_pAppMarketBtn)
        return;
    auto *button = new ZDrovCollapsableWidget<ZDrovTabFileListButton>(this);
    button->setObjectName("RightAppMarketBtn");
    button->setContentsMargins({});
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(ZLiteStyle::dpiScaledSize(EntryIconSize));
    button->setIcon(Metrics().icon(Metrics::Icon::AppMarket, button));
    button->setText({});
    button->setToolTip(tr("App Market"));
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onAppMarketBtnClick);
    connect(button, &ZDrovTabFileListButton::hover, this, &ZDrovTabBarImpl::onAppMarketBtnHover);
    m_pRightbtnLayout->addWidget(button, 0, Qt::AlignBottom);
    m_entryWidgets.append(button);
    m_pAppMarketBtn = button;
    watchEntry(AppMarketEntry, this, &ZDrovTabBarImpl::onEntryControlUpdate);
}

void ZDrovTabBarImpl::initCrossTerminalBtn()
{
    if (!m_pRightbtnLayout) {
        logMissingRow(CrossTerminalLogTag, "ZDrovTabBarImpl::initCrossTerminalBtn");
        return;
    }
    ZDrovCrossTerminalPanelProxy *proxy = ZDrovCrossTerminalPanelProxy::instance();
    if (!proxy || m_pCrossTerminalBtn)
        return;
    const bool tabManager = proxy->isOpenTabManagerPanelEnabled();
    m_pCrossTerminalBtn = new ZDrovTabFileListButton(this);
    m_pCrossTerminalBtn->setObjectName("CrossTerminalBtn");
    m_pCrossTerminalBtn->setToolTip(tabManager ? tr("Access the tab") : tr("work with Ardo"));
    m_pCrossTerminalBtn->setContentsMargins({});
    m_pCrossTerminalBtn->setCursor(Qt::PointingHandCursor);
    updateCrossTerminalBtnIcon();
    m_pRightbtnLayout->addWidget(m_pCrossTerminalBtn, 0, Qt::AlignBottom);
    m_entryWidgets.append(m_pCrossTerminalBtn);
    if (!tabManager)
        watchEntry(CrossTerminalEntry, this, &ZDrovTabBarImpl::onEntryControlUpdate);

    using Proxy = ZDrovCrossTerminalPanelProxy;
    connect(proxy, &Proxy::sigDeviceTagsCountChanged, this, &ZDrovTabBarImpl::onDeviceTagsCountChanged);
    connect(proxy, &Proxy::sigCrossTerminalPanelInitFailed, this, &ZDrovTabBarImpl::onCrossTerminalPanelInitFailed);
    connect(proxy, &Proxy::sigCrossTerminalPanelConfigUpdated, this,
            &ZDrovTabBarImpl::onCrossTerminalPanelConfigUpdated);
    connect(m_pCrossTerminalBtn, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onCrossTerminalBtnClick);
    m_crossWidgetAttached = proxy->attachNewCrossWidgetIfNeed(m_pCrossTerminalBtn);
}

void ZDrovTabBarImpl::initMobileBtn()
{
    if (!m_pRightbtnLayout || m_pMobileBtn)
        return;
    auto *button = new ZDrovCollapsableWidget<ZLiteButton>(this, ZLiteButton::LargeSize);
    button->setObjectName("MobileBtn");
    button->applyThemeClass("ZDrovStandAloneWindowTitleButton", false);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(ZLiteStyle::dpiScaledSize(EntryIconSize));
    button->setIcon(Metrics().icon(Metrics::Icon::Mobile, button));
    button->setText({});
    button->setFixedSize(ZLiteStyle::dpiScaledSize(MobileButtonSize));
    button->setToolTip(tr("Mobile"));
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onShowGuideDownloadWidget);
    m_pRightbtnLayout->addWidget(button, 0, Qt::AlignBottom);
    m_entryWidgets.append(button);
    m_pMobileBtn = button;
}

void ZDrovTabBarImpl::onAppMarketBtnClick(bool)
{
    if (!std::exchange(m_appMarketClickable, true))
        return;
    ZDrovAppMarketPanelProxy *proxy = ZDrovAppMarketPanelProxy::instance();
    if (!m_pAppMarketBtn || !proxy)
        return;
    const QRect anchor = m_pAppMarketBtn->rect().translated(m_pAppMarketBtn->mapToGlobal(QPoint()));
    if (QObject *panel = proxy->popupAppMarketPanel(m_pAppMarketBtn, anchor))
        followPanelHiding(panel, this, SLOT(onAppMarketAboutToHide()), AppMarketLogTag);
}

void ZDrovTabBarImpl::onAppMarketBtnHover()
{
    postTopRightEntranceHoverEvent();
}

void ZDrovTabBarImpl::onAppMarketAboutToHide()
{
    if (m_pAppMarketBtn)
        m_appMarketClickable = isCursorOutside(m_pAppMarketBtn);
}

void ZDrovTabBarImpl::onCrossTerminalBtnClick(bool)
{
    showCrossTerminalPanel(CrossTerminalSource, {});
}

void ZDrovTabBarImpl::onCrossTerminalAboutToHide()
{
    if (m_pCrossTerminalBtn)
        m_crossTerminalClickable = isCursorOutside(m_pCrossTerminalBtn);
}

void ZDrovTabBarImpl::onCrossTerminalPanelInitFailed()
{
    initTabFileListBtn();
    if (m_pCrossTerminalBtn && m_pTabFileListBtn) {
        m_pCrossTerminalBtn->hide();
        m_pTabFileListBtn->setGeometry(m_pCrossTerminalBtn->geometry());
    }
    onFileListBtnClick();
}

void ZDrovTabBarImpl::onDeviceTagsCountChanged(int count)
{
    ZxLoggerLite::writeInfo(CrossTerminalLogTag,
                            QString("%1, count = %2").arg("ZDrovTabBarImpl::onDeviceTagsCountChanged").arg(count));
    if (count < 0 || count == m_deviceTagsCount)
        return;
    m_deviceTagsCount = count;
    updateCrossTerminalBtnIcon();
}

void ZDrovTabBarImpl::onEntryControlUpdate(bool hidden, const QString &entryId, const QString &)
{
    if (entryId == CrossTerminalEntry && m_pCrossTerminalBtn)
        m_pCrossTerminalBtn->setVisible(!hidden);
    if (entryId == AppMarketEntry && m_pAppMarketBtn)
        m_pAppMarketBtn->setVisible(!hidden);
    if (entryId == NewDocEntry && m_pNewTabBtn) {
        const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
        if (startup && startup->getIndependentAppType() == ZDrovStartup::IndependentAppType::Pdf)
            m_pNewTabBtn->setVisible(!hidden && !m_newTabBtnHiddenAtStart);
    }
}
