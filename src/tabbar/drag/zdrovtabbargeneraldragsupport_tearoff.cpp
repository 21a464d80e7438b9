#include "zdrovtabbargeneraldragsupport.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/tearoff.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

namespace {

ZDrovWindowContainerWidget *spreadsheetClientOf(const ZDrovSubPage *subPage)
{
    const auto *page = qobject_cast<ZDrovArdoPage *>(subPage->page());
    return page && subPage->pageType() == ZDrovPage::pageCalq ? page->clientWidget() : nullptr;
}

} // namespace

bool ZDrovTabBarGeneralDragSupport::moveToOtherMainWindow(ZDrovSubPage *subPage)
{
    ZDrovMainWindow *source = d->mainWindow();
    if (!source || d->q->count() < 2 || !TearOff::isAllowedNow() || !TearOff::isAllowedFor(subPage))
        return false;

    ZPerfScope perf("ZDrovTabBarGeneralDragSupport::moveToOtherMainWindow");
    TearOff tearOff(source, subPage, m_info.hotSpot);
    ZDrovMainWindow *window = tearOff.createWindow();
    if (!window) {
        DROV_LOG_WARNING("Unable to create new main window.");
        return false;
    }
    auto *newBar = qobject_cast<ZDrovTabBar2024 *>(window->tabBar());
    if (newBar)
        newBar->setRecoverOptions(newBar->recoverOptions().setFlag(ZDrovTabBar::RecoverOnShow, false));

    const QPointer<ZDrovWindowContainerWidget> spreadsheet = spreadsheetClientOf(subPage);
    if (spreadsheet)
        spreadsheet->beginDragOutApiEventSuppress();
    tearOff.activateNeighbourIn(d->q);
    if (spreadsheet)
        spreadsheet->endDragOutApiEventSuppress();

    tearOff.moveSubPage();
    // A window that has just been made has no size of its own yet, only the toolkit's placeholder: the window that the
    // tab has left is the model, as for the classic bar and for a move into another window.
    tearOff.showMainWindow(tearOff.sizeFrom(source));
    // The header of a narrow window hides entries once it has been laid out at its size, which can move the tab: the
    // window follows the pointer from where the tab stays.
    if (newBar)
        newBar->settleLayout();
    const ZDrovTab *tab = newBar ? newBar->firstTab() : nullptr;
    tearOff.followPointerFrom(tab ? tearOff.tabPosition() - tab->mapTo(window, QPoint()) : tearOff.nominalPosition());

    tearOff.report();
    if (drovApp->isDrovShelllessMode())
        window->ensureClientPage(QCoreApplication::applicationName());
    return true;
}
