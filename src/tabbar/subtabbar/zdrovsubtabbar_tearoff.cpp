/*
 * Turns a tab pulled out of the strip into the sub page of a new main window. Each refusal comes
 * before moveSubPage(), so false means that the sub page has not been moved. The neighbour is
 * activated before the move, the window is shown after it.
 */
#include "zdrovsubtabbar.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/tearoff.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

bool ZDrovSubTabBar::dragNewMainWindow(QMouseEvent *, int index)
{
    const ZDrovTab *tab = count() > 1 ? tabAt(index) : nullptr;
    // Tested again after the move: if this window has gone by then, the new one serves as the
    // model for the size.
    const QPointer<ZDrovMainWindow> source = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!tab || !source || !TearOff::isAllowedNow() || !TearOff::isAllowedFor(tab->subPage()))
        return false;

    ZPerfScope perf("ZDrovSubTabBar::dragNewMainWindow");
    TearOff tearOff(source, tab->subPage(), pressOffset());
    const ZDrovMainWindow *window = tearOff.createWindow();
    if (!window)
        return false;
    if (m_owner)
        tearOff.activateNeighbourIn(m_owner);
    tearOff.moveSubPage();
    // The window that the tab has left, as it is without the tab, is the model.
    tearOff.showMainWindow(tearOff.sizeFrom(source ? source.data() : window));
    tearOff.followPointerFrom(tearOff.nominalPosition());
    tearOff.report();
    if (source && drovApp->isDrovShelllessMode())
        source->ensureClientPage(QCoreApplication::applicationName());
    return true;
}
