#include "zdrovrodiwidgetmgr.h"

#include "app/zdrovapplication.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/userdata.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"

#include <algorithm>

ZDrovRodiWidgetMgr::ZDrovRodiWidgetMgr(QObject *parent)
    : QObject(parent)
{
    connect(drovApp, &ZDrovApplication::currentMainWindowChanged, this,
            &ZDrovRodiWidgetMgr::on_drovApp_currentMainWindowChanged);

    const ZDrovProcessHost *host = drovApp->processHost();
    connect(host, qOverload<int, qint64, bool>(&ZDrovProcessHost::rodiAppChildAdded), this,
            &ZDrovRodiWidgetMgr::on_processHost_rodiAppChildAdded);
    connect(host, qOverload<int, qint64>(&ZDrovProcessHost::rodiAppChildRemoved), this,
            &ZDrovRodiWidgetMgr::on_processHost_rodiAppChildRemoved);
    connect(host, &ZDrovProcessHost::applicationDestroyed, this,
            &ZDrovRodiWidgetMgr::on_processHost_applicationDestroyed);
}

bool ZDrovRodiWidgetMgr::canActivatePage(ZDrovMainWindow *window, int pageType)
{
    const QVector<Dialog> dialogs = dialogsOwnedBy(window);
    return std::all_of(dialogs.begin(), dialogs.end(),
                       [pageType](const Dialog &dialog) { return dialog.pageType == pageType; });
}

bool ZDrovRodiWidgetMgr::hasSelectRngDlg() const
{
    return !m_selectRangeDialogs.isEmpty();
}

bool ZDrovRodiWidgetMgr::isCurrentFollower(qint64 winId) const
{
    return std::any_of(m_selectRangeDialogs.begin(), m_selectRangeDialogs.end(),
                       [winId](const Dialog &dialog) { return dialog.window == os::WindowId(winId); });
}

void ZDrovRodiWidgetMgr::setMainWindowTypeOperable(ZDrovMainWindow *window, int pageType, bool operable)
{
    for (const Dialog &dialog : dialogsOwnedBy(window)) {
        const bool shown = operable && dialog.pageType == pageType;
        if (os::isWindowShown(dialog.window) != shown)
            os::setWindowShown(dialog.window, shown);
    }
}

void ZDrovRodiWidgetMgr::tipsSelectRngExist(int pageType, bool exists) const
{
    clientFor(pageType)->tipsSelectRangeExist(pageType, exists,
                                              {this, {}, {}, "ZDrovRodiWidgetMgr::tipsSelectRngExist"});
}

QVector<ZDrovRodiWidgetMgr::Dialog> ZDrovRodiWidgetMgr::dialogsOwnedBy(const ZDrovMainWindow *window) const
{
    QVector<Dialog> dialogs;
    if (const os::WindowId owner = window ? window->internalWinId() : 0) {
        std::copy_if(m_selectRangeDialogs.begin(), m_selectRangeDialogs.end(), std::back_inserter(dialogs),
                     [owner](const Dialog &dialog) { return os::ownerWindow(dialog.window) == owner; });
    }
    return dialogs;
}

void ZDrovRodiWidgetMgr::on_drovApp_currentMainWindowChanged(ZDrovMainWindow *window)
{
    if (!window)
        return;
    const ZDrovPage *page = window->centralArea() ? window->centralArea()->currentPage() : nullptr;
    for (const Dialog &dialog : qAsConst(m_selectRangeDialogs)) {
        if (!os::isWindow(dialog.window))
            continue;
        os::setOwnerWindow(dialog.window, window->internalWinId());
        os::setWindowShown(dialog.window, !page || page->type() == dialog.pageType);
    }
}

void ZDrovRodiWidgetMgr::on_processHost_rodiAppChildAdded(int pageType, qint64 childWid, bool isSelectRangeDialog)
{
    const Dialog child = {pageType, os::WindowId(childWid)};
    if (!os::isWindow(child.window))
        return;

    if (const ZDrovMainWindow *window = drovApp->currentDrovMainWindow()) {
        os::setWindowUserData(child.window, quint32(window->internalWinId()));
        os::setOwnerWindow(child.window, window->internalWinId());
    }
    if (isSelectRangeDialog && !m_selectRangeDialogs.contains(child))
        m_selectRangeDialogs.append(child);
}

void ZDrovRodiWidgetMgr::on_processHost_rodiAppChildRemoved(int pageType, qint64 childWid)
{
    m_selectRangeDialogs.removeAll({pageType, os::WindowId(childWid)});
}

void ZDrovRodiWidgetMgr::on_processHost_applicationDestroyed(int pageType)
{
    const auto isOfProcess = [pageType](const Dialog &dialog) { return dialog.pageType == pageType; };
    m_selectRangeDialogs.erase(std::remove_if(m_selectRangeDialogs.begin(), m_selectRangeDialogs.end(), isOfProcess),
                               m_selectRangeDialogs.end());
}
