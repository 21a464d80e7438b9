#include "zdrovmainwindowinfocollectmgr.h"

#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pagetypename.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

ZDrovMainWindowInfoCollectMgr::ZDrovMainWindowInfoCollectMgr(QObject *parent)
    : QObject(parent)
{
    m_lifeTime.start();
}

void ZDrovMainWindowInfoCollectMgr::collectTabList()
{
    const auto *window = qobject_cast<ZDrovMainWindow *>(parent());
    const ZDrovTabBar *bar = window ? window->tabBar() : nullptr;
    if (!bar)
        return;

    m_tabList.clear();
    for (int index = 0; index < bar->count(); ++index) {
        const ZDrovTab *tab = bar->tabAt(index);
        // The stars stand where the title would.
        if (tab && tab->subPage() && tab->subPage()->page())
            m_tabList << pageTypeName(tab->subPage()) + "|***|" + (tab->isLock() ? "locked" : "unlocked");
    }
}

void ZDrovMainWindowInfoCollectMgr::sendWindowSurviveInfo()
{
    dozovov::postEvent("zdrovane_window_survive",
                       {{"totaltime", QString::number(m_lifeTime.elapsed() / 1000)}, {"tablist", m_tabList.join(';')}});
}

void ZDrovMainWindowInfoCollectMgr::postTabMoveInfo(ZDrovMainWindow *from, ZDrovMainWindow *to, ZDrovSubPage *subPage,
                                                    MoveTrigger trigger, MoveKind kind)
{
    const bool merged = kind == MoveKind::Merge;
    const ZDrovMainWindow *window = merged ? to : from;
    if (!window || !window->tabBar() || !subPage)
        return;
    dozovov::postEvent("zdrovane_tab_dragged", {{"direction", merged ? "merge" : "split"},
                                                {"pagetype", pageTypeName(subPage)},
                                                {"tabcount", QString::number(window->tabBar()->count())},
                                                {"triggertype", trigger == MoveTrigger::Drag ? "drag" : "menu"}});
}
