#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovmainwindowinfocollectmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QInputMethod>
#include <QStackedLayout>

namespace {

constexpr char SyncStateProperty[] = "_syncState";
constexpr int AtEnd = -1;

/// Whether a document process is in the middle of something that its documents must stay in place for.
bool areDocumentsBusy()
{
    const ZDrovRodiWidgetMgr *widgets = drovApp->getRodiWidgetMgr();
    return (widgets && widgets->hasSelectRngDlg()) || drovApp->isApplicationEditting();
}

ZDrovMainWindow *mergeCandidateAt(const QPoint &globalPos, const ZDrovMainWindow *self, bool checkSelf)
{
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        if (!window || window->isMinimized() || !window->isVisible() || !window->geometry().contains(globalPos))
            continue;
        if (window != self)
            return window;
        if (checkSelf)
            break;
    }
    return nullptr;
}

int lockedBoundaryIndex(const ZDrovTabBar *bar, bool forLockedTab)
{
    const int boundary = bar->firstUnlockedFixedTabIndex();
    if (boundary >= 0 || forLockedTab)
        return boundary;
    // The locked tabs have an area of their own, and the end of an unlocked tab's area is the wrong one.
    int index = bar->count();
    while (index > 0 && !bar->tabAt(index - 1)->isLock())
        --index;
    return index;
}

/// Where a tab goes that is dragged to \a globalPos of \a window; nowhere unless that is on its tab bar.
std::optional<int> mergeIndexAt(const ZDrovMainWindow *window, const QPoint &globalPos, const ZDrovTab *dragged)
{
    const ZDrovTabBar *bar = window->tabBar();
    QWidget *child = bar ? window->childAt(window->mapFromGlobal(globalPos)) : nullptr;
    if (qobject_cast<ZDrovTabBar *>(child))
        return dragged && dragged->isLock() ? lockedBoundaryIndex(bar, true) : AtEnd;

    auto *tab = qobject_cast<ZDrovTab *>(child);
    if (!tab)
        return std::nullopt;
    const bool behind = (globalRect(tab).center().x() <= globalPos.x()) != tab->isRightToLeft();
    const int index = bar->indexOf(tab) + (behind ? 1 : 0);
    const ZDrovTab *displaced = bar->tabAt(index);
    if (dragged && dragged->isLock() != (displaced && displaced->isLock()))
        return lockedBoundaryIndex(bar, dragged->isLock());
    return index;
}

/// Follows the sub page's move. A document that moves without its page is still in \a source at this point.
void finishMerge(ZDrovMainWindow *source, ZDrovMainWindow *target, const QPointer<ZDrovSubPage> &subPage, int index,
                 ZDrovMainWindowInfoCollectMgr *collector)
{
    if (source->isClosing())
        source->hide();
    if (subPage)
        subPage->activate({}, true);
    target->showToFront(true, true, false);

    target->setDragSubPage(subPage);
    source->setDragSubPage(nullptr);
    if (ZDrovTabBar *bar = target->tabBar())
        bar->noteMergedTab(index == AtEnd ? bar->lastTab() : bar->tabAt(index));
    if (collector) {
        collector->postTabMoveInfo(source, target, subPage, ZDrovMainWindowInfoCollectMgr::MoveTrigger::Drag,
                                   ZDrovMainWindowInfoCollectMgr::MoveKind::Merge);
    }
}

} // namespace

ZDrovMainWindow *ZDrovMainWindow::findOrCreateMainWindow(HeaderBarType type, bool forceNew)
{
    if (!drovApp)
        return nullptr;
    for (ZDrovMainWindow *window : forceNew ? QList<ZDrovMainWindow *>() : drovApp->mainWindows()) {
        if (window->headerbarType() == type && !window->isClosing()) {
            window->show();
            return window;
        }
    }

    ZDrovMainWindow *window = type == ZDrovHeaderBarBase::TabbedHeaderBar ? drovApp->newDrovMainWindow()
                                                                          : drovApp->newDrovMainWindowStandAlone();
    QRect base = drovApp->isDocumentIndividualWinMode() ? geometry() : frameGeometry();
    const int dockWidth = d->dockPanelUtility ? d->dockPanelUtility->getDockContainerAreaWidth() : 0;
    base.setWidth(qMax(1, base.width() - dockWidth));
    if (ZDrovDockPanelUtility *dock = window->getDockPanelUtility())
        dock->assignPrefferedDockWidth(dockWidth);
    window->setGeometry(getNewWindowGeometry(base.topLeft(), base.size(), false));
    window->_resetAeroEffect();
    window->show();
    return window;
}

ZDrovSubPage *ZDrovMainWindow::dragSubPage() const
{
    return d->dragSubPage;
}

void ZDrovMainWindow::setDragSubPage(ZDrovSubPage *subPage)
{
    if (!subPage && d->dragSubPage)
        d->subPageDragged = true;
    d->dragSubPage = subPage;
}

bool ZDrovMainWindow::canMergeIntoOtherWindow() const
{
    return drovApp && headerbarType() != ZDrovHeaderBarBase::StandaloneHeaderBar && !areDocumentsBusy()
           && !drovApp->inAiPreviewMode() && !drovApp->isOpenPreviewInShellless()
           && !drovApp->isDocumentIndividualWinMode();
}

bool ZDrovMainWindow::tryMergeIntoOtherMainWindow(const QPoint &globalPos, ZDrovSubPage *subPage, bool checkSelf,
                                                  QRect *)
{
    if (!subPage || subPage->pageType() == ZDrovPage::pageStartPage || !canMergeIntoOtherWindow())
        return false;
    ZDrovMainWindow *target = mergeCandidateAt(globalPos, this, checkSelf);
    const std::optional<int> index = target ? mergeIndexAt(target, globalPos, subPage->getTab()) : std::nullopt;
    if (!index || !subPage->isMoveAble())
        return false;

    QGuiApplication::inputMethod()->reset();
    ZPerfStepScope perf("StartMergePage");
    const QPointer<ZDrovSubPage> moved = subPage;
    subPage->setProperty(SyncStateProperty, true);
    subPage->moveTo(target, *index);
    if (moved)
        moved->setProperty(SyncStateProperty, false);
    finishMerge(this, target, moved, *index, getInfoCollectMgr());
    return true;
}

bool ZDrovMainWindow::tryMoveIntoSubPage(ZDrovMainWindow *source, ZDrovSubPage *subPage, int index)
{
    if (!source || !subPage || !subPage->isMoveAble() || !drovApp || areDocumentsBusy())
        return false;
    const QPointer<ZDrovSubPage> moved = subPage;
    subPage->moveTo(this, index);
    finishMerge(source, this, moved, index, getInfoCollectMgr());
    return true;
}

bool ZDrovMainWindow::isBeAttaching() const
{
    return d->beAttaching;
}

void ZDrovMainWindow::setBeAttaching(bool attaching)
{
    d->beAttaching = attaching;
}

void ZDrovMainWindow::onMergeBtnClicked()
{
    d->postCaptionClick("set_to_tab");
    const QPointer<ZDrovSubPage> subPage = d->centralArea->subPages()->currentSubPage();
    if (!subPage || !drovApp || areDocumentsBusy() || !subPage->isMoveAble())
        return;
    if (const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage); document && document->isExportingPdf()) {
        ZxLoggerLite::writeInfo("ZDrovMainWindow", "onMergeBtnClicked loading");
        return;
    }

    ZDrovMainWindow *target = findOrCreateMainWindow(ZDrovHeaderBarBase::TabbedHeaderBar, false);
    target->_resetAeroEffect();
    for (const auto party : {ZDrovMultiControlBool::DefaultControl, ZDrovMultiControlBool::TurboLoadControl,
                             ZDrovMultiControlBool::LastFixedControl}) {
        if (!subPage->isVisible(party))
            subPage->setVisible(party, true);
    }
    subPage->moveTo(target, AtEnd);
    if (subPage)
        subPage->activate({}, true);
    target->showToFront(true, true, false);
    if (subPage && subPage->needActive())
        subPage->activate({}, true);
}

void ZDrovMainWindow::onBackToMainwin()
{
    ZPerfScope perf("ZDrovMainWindow::onBackToMainwin");
    if (sender() && sender() == d->rootStack->currentWidget()) {
        const QPointer<ZDrovMainWindow> alive = this;
        d->_startContentTransition(rect(), false);
        d->showMainContainer();
        if (!alive)
            return;
        d->_endContentTransition(rect());
    }
    if (ZDrovPage *page = d->centralArea->currentPage(); page && page->isVisible()) {
        page->pageActivated(1, 0, false);
        page->notifyFocusIn();
    }
}
