/*
 * Sets up the bar and forwards its simpler calls to the private part, which holds the entries, the
 * layouts and the recovery of fixed tabs. The private constructor settles which animations are
 * enabled; the bar's constructor then connects services and signals, and last makes the entry
 * widgets. Commercial buttons are looked up in their layout and not in a list of their own, so a
 * button counts as long as it is placed there.
 */
#include "zdrovtabbar2024.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "pages/model/zdrovsubpage.h"
#include "style/skin/zdrovskin.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"
#include "zdrovtabbar2024_p.h"

namespace {

// With the setting off no occasion triggers a recovery by these flags, yet recoverTabs() does not
// consult them and can still be called directly.
ZDrovTabBar::RecoverOptions defaultFixedTabsRecoverFlags()
{
    if (!ZDrovUtils::isRecoverFixedTabsEnabled())
        return {};
    return ZDrovTabBar::RecoverOnShow | ZDrovTabBar::RecoverOnSelectionChanged;
}

} // namespace

// The two call-backs of the hold capture this object and are only stored here, to be called later.
// Whether the upgrade is optimised is read once, so a later change of the proxy does not reach
// this bar.
ZDrovTabBar2024Private::ZDrovTabBar2024Private(ZDrovTabBar2024 *bar, Qt::Orientation orientation)
    : q(bar)
    , orientation(orientation)
    , pendingActivation(bar)
    , tabWidthsHold([this] { return isPointerOverLastTabs(); }, [this] { onTabWidthsReleased(); })
    , enabledAnimations(InsertAnimation | MoveAnimation | DropAnimation | ActivatingAnimation)
    , metrics(std::make_unique<ZDrovTabBarMetrics>())
    , upgradeOptimize(ZDrovArdoUpdateProxy::instance() && ZDrovArdoUpdateProxy::instance()->isUpgradeOptimize())
    , fixedTabsRecoverFlags(defaultFixedTabsRecoverFlags())
{
    addMorphProperty(ActivatingMorphName, RestsAtOne);
    // The animation flag and its morph property go together: both are set up only when delayed
    // resizing is turned on.
    if (ZDrovUtils::tabBarDelayResizingEnabled()) {
        enabledAnimations |= DelayResizingAnimation;
        addMorphProperty(DelayResizingMorphName, RestsAtOne);
    }
}

ZDrovTabBar2024Private::~ZDrovTabBar2024Private() = default;

void ZDrovTabBar2024Private::ensureEntries()
{
    ensureTemplateLibraryButton();
    ensurePlexaMarketButton();
    ensureCompanyTabButtonCtrl();
    ensureEduWorkBenchButton();
    ensureGovAffairsButton();
    ensureCuravelButton();
    ensureWhatsNewButton();
    ensureTemplateMarketButton();
    ensureBetaButton();
    ensureCommercialWidgets();
    ensureTabFocusChain();
}

ZDrovTabBar2024::ZDrovTabBar2024(QWidget *parent, ZDrovCentralSubPages *subPages, Qt::Orientation orientation)
    : ZDrovTabBar(parent)
    , d(std::make_unique<ZDrovTabBar2024Private>(this, orientation))
{
    ZPerfScope perf("ZDrovTabBar2024::ZDrovTabBar2024");
    // Reads the flag that the private constructor has just settled, so hover events are asked for
    // only when delayed resizing is in use.
    setAttribute(Qt::WA_Hover, d->enabledAnimations.testFlag(ZDrovTabBar2024Private::DelayResizingAnimation));
    setContentsMargins(ZLiteStyle::dpiScaledMargins(2, 0, 0, 0));
    setMouseTracking(true);

    // Without an application object the bar gets no service, sub page, window or drag connections,
    // but its own signals and entries are still set up below.
    if (drovApp) {
        if (ZDrovSkin *skin = drovApp->drovSkin())
            skin->regIconThemeArea(this, "ZDrovTabBar_IconColor");
        d->connectServices();
        d->ensureSnapshotManagerSignalsConnected();
        d->ensureSubPagesSignalsConnected(subPages);
        d->ensureApplicationSignalsConnected(drovApp);
        d->ensureMainWindowSignalsConnected(mainWindow());
        d->ensureDragSupport();
    }
    d->connectOwnSignals();
    d->ensureEntries();
}

ZDrovTabBar2024::~ZDrovTabBar2024()
{
    // The children go after the private part, and must not report their end to it.
    for (auto entry = d->autoRemoveWidgets.cbegin(); entry != d->autoRemoveWidgets.cend(); ++entry) {
        // A connection that is already gone makes this return false; that is logged and the loop
        // goes on with the rest.
        if (!disconnect(entry.value())) {
            DROV_LOG_WARNING(QString("Unable to disconnect `destroyed` signal of widget(%1) from `autoRemoveWidgets`.")
                                 .arg(toHexString(entry.key())));
        }
    }
}

void ZDrovTabBar2024::newTab(const QVariantMap &params, ZDrovSubPage *from)
{
    ZPerfScope perf("ZDrovTabBar2024::newTab");
    DROV_LOG_INFO(QString("subPage: %1.").arg(toLogString(from)));
    ZDrovTabBar::newTab(params, from);
}

void ZDrovTabBar2024::logNewTabStep(ZxLoggerLite::Level level, const QString &text) const
{
    writeShellLog(level, "ZDrovTabBar2024::newTab", text);
}

ZDrovTabBar::RecoverOptions ZDrovTabBar2024::recoverOptions() const
{
    return d->fixedTabsRecoverFlags;
}

void ZDrovTabBar2024::setRecoverOptions(RecoverOptions options)
{
    // Replaces the whole set, so a caller who wants to add one occasion has to pass the present
    // ones too.
    d->fixedTabsRecoverFlags = options;
}

bool ZDrovTabBar2024::isRecoveringFixedTabs() const
{
    return d->recoveringFixedTabs;
}

void ZDrovTabBar2024::recoverTabs()
{
    d->recoverFixedTabs();
}

bool ZDrovTabBar2024::isResizingDelayed() const
{
    return d->tabWidthsHold.isHeld();
}

void ZDrovTabBar2024::updateTabsLayout()
{
    d->ensureFlexibleTabsLayout();
}

QWidget *ZDrovTabBar2024::commercialButton(const QString &objectName) const
{
    if (objectName.isEmpty())
        return nullptr;
    for (QWidget *widget : widgetsIn(d->subLayout(CommercialLayout))) {
        // Case is ignored, so "betabutton" finds "BetaButton". The first widget with the name
        // settles the search: if it is no ZLiteButton the result is null, even if a later one
        // would fit.
        if (widget->objectName().compare(objectName, Qt::CaseInsensitive) == 0)
            return qobject_cast<ZLiteButton *>(widget);
    }
    return nullptr;
}

void ZDrovTabBar2024::setCommercialButtonsEnabled(bool enable)
{
    for (QWidget *widget : widgetsIn(d->subLayout(CommercialLayout)))
        widget->setEnabled(enable);
    // The tab list stays off while it has nothing to show.
    if (enable)
        d->updateTabCountButtons(countTabs(FlexibleLayout, VisibleOnly));
}

bool ZDrovTabBar2024::createPromotionTab(const QVariantMap &params)
{
    // The page that asked learns whether a tab was made: a map without a title or an address makes none and answers
    // false, as the classic bar does, rather than a success that shows nothing.
    return d->ensurePromotionButton(params);
}

QWidget *ZDrovTabBar2024::plexaTabButton() const
{
    return d->entries.plexaTabButton;
}
