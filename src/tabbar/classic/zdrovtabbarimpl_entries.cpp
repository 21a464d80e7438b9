#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "innerhlayout.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "os/systeminfo.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabs/buttons/customtabbuttons.h"
#include "tabs/buttons/zcompanytabbuttonctrl.h"
#include "tabs/buttons/zdrovplexatabbuttonctrl.h"
#include "tabs/buttons/zdrovtemplatelibtabbutton.h"
#include "tabs/buttons/zdrovtempleteshoptabbutton.h"
#include "tabs/buttons/zdrovwhatsnewtabbutton.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcmc.h"

namespace {

using Metrics = ZDrovTabBarMetrics;

constexpr char WhatsNewLogTag[] = "whatsnew";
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
