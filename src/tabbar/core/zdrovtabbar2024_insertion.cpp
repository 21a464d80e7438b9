/*
 * Takes a sub page into the bar: addPage() turns a global index into an area and an index there,
 * insertPage() finds or creates the tab, and insertTab() does the rest. That method lets the page
 * type adjust the index, attaches the page, places and registers the tab, and then shows it at
 * once or lets it slide in. Both ways of showing end in finishInsertion(), which for a slide runs
 * after insertTab() has returned. Until then the tab stays in insertingTabs, which keeps
 * startActivatingAnimation() from starting.
 */
#include "zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/layout/zdrovtabsview.h"
#include "tabbar/snapshot/zdrovtabsnapshotmanager.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegate.h"
#include "util/shelllog.h"

#include <QScopeGuard>

namespace {

constexpr int ShowAnimationMs = 400;
/// Set on a tab that keeps its place and takes another sub page.
constexpr char ReAttachProperty[] = "reAttach";

} // namespace

// A negative index is passed on unchanged and means the flexible area; any other index decides the
// area itself.
ZDrovTab *ZDrovTabBar2024::addPage(int globalIndex, ZDrovSubPage *subPage)
{
    if (globalIndex < 0)
        return insertPage(globalIndex, subPage, FlexibleLayout);
    const ItemLocation location = d->locationOf(globalIndex);
    return insertPage(d->indexAmongTabs(location), subPage, location.layout);
}

// Returns null when nothing was inserted. A null sub page is refused here, though insertTab()
// accepts one.
ZDrovTab *ZDrovTabBar2024::insertPage(int index, ZDrovSubPage *subPage, CurrentLayout layout)
{
    DROV_LOG_INFO(QString("index: %1, subPage: %2, layout: %3.").arg(index).arg(toHexString(subPage)).arg(layout));
    if (!subPage || layout == NoLayout) {
        DROV_LOG_ERROR("Bad args.");
        return nullptr;
    }

    // The first live tab in queue order that waits for a page gets this one, and no new tab is
    // made. It keeps its place, so the index has no effect on it.
    if (ZDrovTab *waiting = d->findTabIf([](ZDrovTab *tab) { return tab->isAllowReAttachSubwindow(); })) {
        waiting->setProperty(ReAttachProperty, true);
        return insertTab(index, waiting, subPage, layout) ? waiting : nullptr;
    }

    QWidget *view = layout == FixedLayout ? d->fixedTabsView : layout == FlexibleLayout ? d->flexibleTabsView : nullptr;
    // Slots run during insertTab() might delete the tab; the guarded pointer then turns null, so
    // the delete below does nothing and the caller gets null.
    const QPointer<ZDrovTab> tab = new ZDrovTab(view ? view : this);
    if (!insertTab(index, tab, subPage, layout))
        delete tab;
    return tab;
}

bool ZDrovTabBar2024::insertTab(int index, ZDrovTab *tab, ZDrovSubPage *subPage, CurrentLayout layout)
{
    DROV_LOG_INFO(QString("index: %1, tab: %2, subPage: %3, layout: %4.")
                      .arg(QString::number(index), toLogString(tab), toLogString(subPage), QString::number(layout)));
    if (!tab || layout == NoLayout) {
        DROV_LOG_ERROR("Bad args.");
        return false;
    }

    d->notifySubPageAdded(subPage);
    // The page type may overrule the caller: with index 7 and a "tabPos" of 3 on a browser page, 3
    // is used from here on.
    index = d->prepareForPageType(index, tab, subPage);

    // The new-tab button may slide under the pointer meanwhile.
    if (d->newTabButton)
        d->newTabButton->setHoverPaneEnabled(false);
    // Runs on every way out from here, including the early return when the tab finds no place.
    const auto enableHoverPane = qScopeGuard([button = d->newTabButton] {
        if (button)
            button->setHoverPaneEnabled(true);
    });

    d->updateTabFrom(tab, subPage);
    // The template library's tab takes the place of its button and cannot be removed. The index
    // becomes -1, whatever the caller or the page type chose.
    if (isTemplateLibraryFixedTab(subPage)) {
        d->removeEntry(d->entries.templateLibraryButton, ZDrovTabBar2024Private::DeleteWidgetLater);
        protectTab(tab);
        subPage->setCanRemove(false);
        index = -1;
    }

    emit tabAboutToBeAdded(tab);
    d->insertingTabs.insert(tab);
    if (layout == FixedLayout)
        d->ensureFixedLayoutSeparator();
    // The mark serves a single insertion. It is cleared at once, so that a later insertion of the
    // same tab goes through placeTab() again.
    const bool reAttach = tab->property(ReAttachProperty).toBool();
    tab->setProperty(ReAttachProperty, false);
    if (!reAttach && !d->placeTab(index, tab, subPage)) {
        d->insertingTabs.remove(tab);
        return false;
    }

    // Without a sub page the tab keeps the context menu setting it had.
    if (subPage)
        tab->setAllowContextMenu(subPage->getAllowContextMenu() && !isTemplateLibraryFixedTab(subPage));
    d->registerTab(tab);
    d->updateFixedLayoutSeparatorVisibility();
    d->updateNewTabButtonHoverState();
    // A new tab ends the hold and its timer, whose ticks would otherwise spend the budget of later holds.
    d->tabWidthsHold.release();

    // Must follow registerTab(), because finishInsertion() does not show the content of a tab that
    // is not registered as live. The count further down includes visible tabs alone, so it is
    // taken after this call.
    d->showInsertedTab(tab, reAttach);
    d->createFileMenuJustShown = false;
    d->updateTabCountButtons(countTabs(FlexibleLayout, VisibleOnly));
    emit tabAdded(tab);
    return true;
}

// Some pages bring a position of their own, and some replace the entry button that opened them.
int ZDrovTabBar2024Private::prepareForPageType(int index, ZDrovTab *tab, ZDrovSubPage *subPage)
{
    // Returns the index to use: the given one, a position the page brings, or -1 for a Plexa page
    // with "forceNewPage". Entry buttons are removed here, before placeTab() works out the tab's
    // location.
    switch (subPageType(subPage)) {
    case ZDrovPage::pageStartPage:
        tab->setLayerZeroThicknessOnActiveHint(true);
        break;
    case ZDrovPage::pageUserCenter:
        tab->hide();
        followLoginStatus(tab);
        break;
    case ZDrovPage::pageJsapiBrowser:
        if (pageProperty(subPage, "from").toString() == "menu")
            removeEntry(entries.whatsNewButton, HideWidget);
        // These pages may carry a "tabPos" as well.
        [[fallthrough]];
    case ZDrovPage::pageBrowser:
        if (const QVariant position = pageProperty(subPage, "tabPos"); position.isValid())
            return position.toInt();
        break;
    case ZDrovPage::pagePlexa:
        if (entries.plexaTabButton && pageProperty(subPage, "plexapage_fromfaketab").toBool())
            subPage->page()->setProperty("plexapage_fromfaketab", false);
        if (pageProperty(subPage, "forceNewPage").toBool())
            return -1;
        break;
    case ZDrovPage::pageWebApp:
        // Pages are given the app's id as "webAppId", which also decides where their tab goes.
        if (pageProperty(subPage, "webAppId").toString() == "eduworkbench")
            removeEntry(entries.eduWorkBenchButton, HideWidget);
        break;
    case ZDrovPage::pageGovAffairs:
        removeEntry(entries.govAffairsButton, HideWidget);
        break;
    case ZDrovPage::pageCuravel:
        removeEntry(entries.curavelButton, HideWidget);
        break;
    default:
        break;
    }
    return index;
}

void ZDrovTabBar2024Private::updateTabFrom(ZDrovTab *tab, ZDrovSubPage *subPage)
{
    DROV_LOG_INFO(QString("tab: %1, subPage: %2.").arg(toHexString(tab), toLogString(subPage)));
    if (!tab || !subPage) {
        DROV_LOG_WARNING("Bad args.");
        return;
    }

    // Read before the attach and compared after it, so that lockDiffers tells whether the tab came
    // out with another lock state than the page reported.
    const bool wasLocked = subPage->isRelativeTabLocked();
    tab->reAttachSubPage(subPage);
    const bool lockDiffers = tab->isLock() != wasLocked;

    // A file that is changing its cooperation status shows twice for a while; the lock passes over afterwards.
    if (const ZDrovTab *twin = findTabByFileId(tabFileId(tab))) {
        // One locked side is enough: if the page was unlocked and its twin locked, the tab is
        // locked when the callbacks run. The tab may be gone by then, hence the guarded pointer.
        cooperationCallbacks.append([tab = QPointer(tab), locked = wasLocked || twin->isLock()] {
            if (!tab)
                return;
            tab->setLock(locked);
            if (auto *snapshots = ZDrovTabSnapshotManager::instance())
                snapshots->updateSnapshot(tab);
        });
    } else if (lockDiffers) {
        tab->setLock(wasLocked);
    }

    // While the fixed tabs are being recovered, this method writes no snapshot itself.
    auto *snapshots = recoveringFixedTabs ? nullptr : ZDrovTabSnapshotManager::instance();
    if (!snapshots)
        return;
    // A wired tab has reported the change of its lock itself.
    if (itemPropertiesMap.value(tab).isWired())
        snapshots->updateSnapshot(tab);
    else if (lockDiffers)
        storeLockInSnapshot(tab, tab->isLock());
}

bool ZDrovTabBar2024Private::placeTab(int index, ZDrovTab *tab, ZDrovSubPage *subPage)
{
    // Running moves are completed first, so that the location is worked out from a settled order.
    // The layout given to insertTab() is not passed here; tabLocationFor() names the area.
    completeRunningMoves();
    const ItemLocation location = tabLocationFor(tab, subPage, index);
    if (!location.isValid())
        return false;
    if (tabQueue.contains(tab)) {
        DROV_LOG_WARNING(QString("Tab(%1) already exists in tabQueue.").arg(toLogString(tab)));
        takeAt(indexInLayout(tab), layoutOf(tab), false);
    }
    return insertWidget(location.relativeIndex, tab, location.layout);
}

void ZDrovTabBar2024Private::registerTab(ZDrovTab *tab)
{
    // The table comes first, since lookups such as findTabIf() skip a tab it does not list as
    // live. A tab that took another page passes here again.
    tabTable.insert(tab);
    ensureTabSignalsConnected(tab);
    ensureTabInstalledEventFilter(tab);
    syncTabQueue();
}

void ZDrovTabBar2024Private::showInsertedTab(ZDrovTab *tab, bool reAttach)
{
    const ZDrovMainWindow *window = mainWindow();
    if (!mayAnimate(InsertAnimation) || tabSubPageType(tab) == ZDrovPage::pageStartPage
        || (window && window->isBeAttaching())) {
        showAtOnce(tab);
    } else if (reAttach) {
        // The tab already stands in its place, so there is no slide, yet the Stopped signal is
        // still sent.
        finishInsertion(tab, true);
    } else {
        slideIn(tab);
    }
}

void ZDrovTabBar2024Private::showAtOnce(ZDrovTab *tab)
{
    // The show animation jumps to its end. As no morph will call finishInsertion() later, it is
    // called directly.
    tab->stopMorph(ZDrovTab::tabShowAnimationProperty(), false);
    tab->forceMorphProgress(ZDrovTab::tabShowAnimationProperty(), 1.0);
    finishInsertion(tab, false);
    layoutTasksFlushed = false;

    // A tab that has not been shown yet is to take its room in the layout pass below.
    if (!tab->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        // Qt's layouts treat a hidden widget as empty unless its size policy retains the size.
        QSizePolicy policy = tab->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        tab->setSizePolicy(policy);
    }
    tab->adjustSize();
    updateLayout();
    tab->updateGeometry();
    if (!createFileMenuJustShown)
        updateLayoutImmediately(layoutOf(tab));
}

void ZDrovTabBar2024Private::slideIn(ZDrovTab *tab)
{
    const QPointer<ZDrovTab> guard = tab;
    // Until the layouts have run, the tab would be painted at the wrong place.
    tab->setUpdatesEnabled(false);
    // Enabling updates again also makes Qt repaint the tab. The tab may be deleted before the
    // layout runs.
    runAtNextLayout([guard] {
        if (guard)
            guard->setUpdatesEnabled(true);
    });

    // Paired with the Stopped signal that finishInsertion() sends if the tab is still live.
    emit q->tabAnimationStateChanged(tab, QAbstractAnimation::Running);
    runningAnimations |= InsertAnimation;
    // The morph belongs to the tab and may outlast this object, so both are held through guarded
    // pointers.
    const auto finish = [self = QPointer(this), guard] {
        if (self)
            self->finishInsertion(guard, true);
    };
    tab->runMorphForward(ZDrovTab::tabShowAnimationProperty(), {ShowAnimationMs, QEasingCurve::OutSine, true, finish});
}

void ZDrovTabBar2024Private::finishInsertion(ZDrovTab *tab, bool animated)
{
    // This bookkeeping precedes the check for a live tab, so it is done even if the tab has gone.
    // The animation flag is shared by the bar, while insertingTabs lists tabs singly: with two
    // tabs sliding in, the first to finish clears the flag, but one tab remains listed.
    suppressedAnimations.setFlag(InsertAnimation, false);
    runningAnimations.setFlag(InsertAnimation, false);
    insertingTabs.remove(tab);
    scheduleUpdateHiddenItems();
    scheduleEnsureCurrentTabVisible();
    if (findTabByWidget(tab) != TabTable::LiveTab)
        return;
    tab->showContent();
    if (animated)
        emit q->tabAnimationStateChanged(tab, QAbstractAnimation::Stopped);
}

void ZDrovTabBar2024Private::onTabAdded(ZDrovTab *tab)
{
    // Done before the signals, so their receivers find the icon already set.
    ensureTabIcon(tab);
    emit q->tabAddFinished(tab);
    emit q->tabCountChanged();
}

// Four kinds of page bring no icon of their own; the New page's tab takes the "+" that opens it.
bool ZDrovTabBar2024Private::ensureTabIcon(ZDrovTab *tab)
{
    const auto type = tabSubPageType(tab);
    if (type != ZDrovPage::pageJsapiBrowser && type != ZDrovPage::pageNimbraPreview && type != ZDrovPage::pagePlexa
        && type != ZDrovPage::pageNewDocs)
        return false;
    // An icon already present is kept. This also ends the round trip that setIcon() causes, since
    // the second call finds the new icon.
    if (!tab->icon().isNull())
        return false;
    DROV_LOG_INFO(QString("tab: %1.").arg(toLogString(tab)));

    // Stays null for a JSAPI page whose delegate is running a movie, and the method then returns
    // false.
    QIcon icon;
    if (type == ZDrovPage::pagePlexa)
        icon = ZDrawHelper::loadIcon("Tab_Plexafake");
    else if (type == ZDrovPage::pageNewDocs)
        icon = ZDrawHelper::loadIcon("Tab_NewDocs");
    else if (type == ZDrovPage::pageNimbraPreview)
        icon = ZDrawHelper::loadFileIconByType("other", false, true);
    else if (!tab->getDelegate() || !tab->getDelegate()->isMovieRunning())
        icon = ZDrawHelper::loadFileIconByType("htm", false, true);

    // Setting a null icon would bring the tab back here for ever.
    if (icon.isNull())
        return false;
    tab->setIcon(icon);
    return true;
}

void ZDrovTabBar2024Private::updateTabCountButtons(int count)
{
    // The cross-terminal button takes precedence, and the count then goes unused. Callers pass the
    // visible flexible tabs without start tabs: three tabs, of which one is a start tab and
    // another is hidden, give 1.
    if (isCrossTerminalAvailable())
        updateCrossTerminalButton();
    else
        updateTabFileListButton(count);
}
