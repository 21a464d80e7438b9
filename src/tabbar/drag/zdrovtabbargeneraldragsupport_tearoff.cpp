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
    // The new window keeps the size that it was made with, less the dock that it has once the page is in it.
    tearOff.showMainWindow(tearOff.sizeFrom(window));
    const ZDrovTab *tab = newBar ? newBar->firstTab() : nullptr;
    tearOff.followPointerFrom(tab ? tearOff.tabPosition() - tab->mapTo(window, QPoint()) : tearOff.nominalPosition());

    tearOff.report();
    if (drovApp->isDrovShelllessMode())
        window->ensureClientPage(QCoreApplication::applicationName());
    return true;
}
