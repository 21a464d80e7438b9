/*
 * Builds the three workspace buttons of the fixed layout, each from one `Space` record, and opens
 * the matching page on a click, after which the button is removed. The education button starts
 * without an account check and is taken away if its app turns out not to be installed. The other
 * two start hidden and follow account rules, which are asked once at creation and again whenever
 * the account SDK signals a change. Building needs `metrics`, and an entry that `metrics` does not
 * enable gets no button.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "tabbar/common/educationapp.h"
#include "tabbar/common/spaceaccountrules.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "util/shelllog.h"

namespace {

using Metrics = ZDrovTabBarMetrics;
using SpaceButton = ZDrovCollapsableWidget<ZDrovFixedTabButton>;

// What tells the three space buttons apart.
struct Space
{
    Metrics::Entry entry;
    const char *name;
    Metrics::Text text;
    Metrics::Icon icon;
    // This number goes through `metrics->iconSize()` before the button gets it.
    int iconSize;
    // Logged when `metrics` does not enable the entry; it is not shown on the button.
    const char *unsupported;
};

const Space EduWorkBench{Metrics::Entry::EduWorkBench,
                         "nav_eduworkbench",
                         Metrics::Text::EduWorkBench,
                         Metrics::Icon::EduWorkBench,
                         14,
                         "The \"Eduworkbench\" button is not support in this environment."};
const Space GovAffairs{Metrics::Entry::GovAffairs,
                       "nav_govaffairs",
                       Metrics::Text::GovAffairs,
                       Metrics::Icon::GovAffairs,
                       16,
                       "The \"GovAffairs\" button is not support in this environment."};
const Space Curavel{Metrics::Entry::Curavel,
                    "nav_curavel",
                    Metrics::Text::Curavel,
                    Metrics::Icon::Curavel,
                    15,
                    "The \"Curavel\" button is not supported in this environment."};

// Takes `metrics` by reference, so callers must have ruled out null. The button comes back
// unconnected, not stored in `entries` and not yet in a layout; those steps are left to the
// caller.
SpaceButton *createSpaceButton(const Space &space, const Metrics &metrics, QWidget *bar)
{
    auto *button = new SpaceButton(space.name, bar, ZLiteButton::MediumSize);
    button->setText(metrics.text(space.text));
    button->setIcon(metrics.icon(space.icon, button));
    button->setIconSize(metrics.iconSize(space.iconSize));
    button->setIconPosition(ZLiteButton::IconLeft);
    return button;
}

// Changes the button only when the rule disagrees with it. A button of a window that is not on screen, such as a
// prestarted one, is not visible either way, so its own shown state is what counts.
void follow(QWidget *button, bool visible)
{
    // Equal values mean disagreement here, since one side says hidden and the other visible.
    // Hidden true with visible true shows the button, false with false hides it, and the mixed
    // pairs leave it alone.
    if (button && button->isHidden() == visible)
        button->setVisible(visible);
}

} // namespace

void ZDrovTabBar2024Private::ensureEduWorkBenchButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureEduWorkBenchButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.eduWorkBenchButton)
        return;
    // `entries` stays empty on this path, so a later call asks again and can build the button if
    // the entry has become enabled.
    if (!metrics->isEnabled(EduWorkBench.entry)) {
        DROV_LOG_INFO(EduWorkBench.unsupported);
        return;
    }
    SpaceButton *button = createSpaceButton(EduWorkBench, *metrics, q);
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onEduWorkBenchButtonClicked);
    entries.eduWorkBenchButton = button;
    insertWidget(-1, button, FixedLayout);
    postEduWorkBenchEvent("365zuz_page_show");
    // An installation without the app has no workspace to offer, and its button would lead nowhere.
    educationapp::whenKnown(this, [this](bool installed) {
        // The answer may arrive after a click has already removed the button, so the pointer is
        // checked again. The request comes after the insertion, so an answer given at once also
        // finds a button to remove.
        if (!installed && entries.eduWorkBenchButton)
            removeEntry(entries.eduWorkBenchButton, HideWidget);
    });
}

void ZDrovTabBar2024Private::ensureGovAffairsButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureGovAffairsButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.govAffairsButton)
        return;
    if (!metrics->isEnabled(GovAffairs.entry)) {
        DROV_LOG_INFO(GovAffairs.unsupported);
        return;
    }
    SpaceButton *button = createSpaceButton(GovAffairs, *metrics, q);
    // Hidden before it enters the layout, so the button does not show up before the account rule
    // has been asked.
    button->hide();
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onGovAffairsButtonClicked);
    entries.govAffairsButton = button;
    insertWidget(-1, button, FixedLayout);
    // Needs the pointer stored in `entries` above, because the update reads the button from there.
    // Called any earlier, it would do nothing and the button would stay hidden.
    updateGovAffairsButton();
    if (const auto *sdk = drovApp ? drovApp->getAccountSDK() : nullptr) {
        // Without an SDK there is no further signal, and the button keeps the state it got at
        // creation.
        connect(sdk, &zacctoutsdk::ZAccountSdkProxy::privilegeInfoChanged, this,
                &ZDrovTabBar2024Private::updateGovAffairsButton);
    }
}

void ZDrovTabBar2024Private::ensureCuravelButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureCuravelButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.curavelButton)
        return;
    if (!metrics->isEnabled(Curavel.entry)) {
        DROV_LOG_INFO(Curavel.unsupported);
        return;
    }
    SpaceButton *button = createSpaceButton(Curavel, *metrics, q);
    button->hide();
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onCuravelButtonClicked);
    entries.curavelButton = button;
    insertWidget(-1, button, FixedLayout);
    updateCuravelButton();
    if (const auto *sdk = drovApp ? drovApp->getAccountSDK() : nullptr) {
        using Sdk = zacctoutsdk::ZAccountSdkProxy;
        // One loop can connect all three because the signals have the same type. A single account
        // change may raise several of them, which costs little: `follow()` acts only when the rule
        // and the button disagree.
        for (const auto signal : {&Sdk::accountInfoReady, &Sdk::currentAccountChanged, &Sdk::privilegeInfoChanged})
            connect(sdk, signal, this, &ZDrovTabBar2024Private::updateCuravelButton);
    }
}

void ZDrovTabBar2024Private::updateGovAffairsButton()
{
    // The signal stays connected after a click has removed the entry, so an update can arrive when
    // there is no button left.
    if (entries.govAffairsButton)
        follow(entries.govAffairsButton, spaceaccountrules::showsGovAffairs());
}

void ZDrovTabBar2024Private::updateCuravelButton()
{
    if (entries.curavelButton)
        follow(entries.curavelButton, spaceaccountrules::showsCuravel());
}

// The button goes even when no page came of the click.
void ZDrovTabBar2024Private::onEduWorkBenchButtonClicked()
{
    q->showEducationWorkspacePage();
    removeEntry(entries.eduWorkBenchButton, HideWidget);
    // Posted after the page has been asked for, with the login and company values of that moment.
    postEduWorkBenchEvent("365zuz_button_click");
}

void ZDrovTabBar2024Private::onGovAffairsButtonClicked()
{
    q->showGovernmentAffairsPage();
    removeEntry(entries.govAffairsButton, HideWidget);
    // This event goes straight to the info object and not through `postCollectInfoEvent()`, so
    // both pointers are checked here.
    if (drovApp && drovApp->getDcInfo())
        drovApp->getDcInfo()->postGeneralEvent("ardogov_entry_click", {{"entry_source", "titlebar"}});
}

void ZDrovTabBar2024Private::onCuravelButtonClicked()
{
    q->showCuravelPage();
    // The button goes whether or not a page was opened, and unlike the other two clicks this one
    // posts no event.
    removeEntry(entries.curavelButton, HideWidget);
}

// Serves both the show and the click event, so the two carry the same fields. Flags are sent as
// text: signed in and outside shell-less mode gives `is_login` "1" and `type` "0". A missing
// application also gives `type` "0".
void ZDrovTabBar2024Private::postEduWorkBenchEvent(const QString &name)
{
    postCollectInfoEvent(name, {{"page_name", "ardoedu_topbar_ewbtab"},
                                {"is_login", isAccountLoggedIn() ? "1" : "0"},
                                {"companyid", currentCompanyId()},
                                {"type", drovApp && drovApp->isDrovShelllessMode() ? "1" : "0"}});
}
