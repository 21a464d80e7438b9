#include "zdrovmainwindow_p.h"

#include "util/unimplemented.h"

ZDrovMainWindow::ZDrovMainWindow(QWidget *parent)
    : ZLiteMainWindow(parent)
    , d(std::make_unique<ZDrovMainWindowPrivate>(this))
{
    DROV_UNIMPLEMENTED();
}

ZDrovMainWindow::ZDrovMainWindow(QWidget *parent, HeaderBarType)
    : ZLiteMainWindow(parent)
    , d(std::make_unique<ZDrovMainWindowPrivate>(this))
{
    DROV_UNIMPLEMENTED();
}

ZDrovMainWindow::~ZDrovMainWindow() = default;

ZDrovCentralArea *ZDrovMainWindow::centralArea() const
{
    return d->centralArea;
}

ZDrovHeaderBarBase *ZDrovMainWindow::headerBar() const
{
    return d->headerBar;
}

ZDrovMainWindow::HeaderBarType ZDrovMainWindow::headerbarType() const
{
    return d->headerBar ? d->headerBar->getHeaderBarType() : ZDrovHeaderBarBase::TabbedHeaderBar;
}

ZDrovTabBar *ZDrovMainWindow::tabBar() const
{
    return d->headerBar ? d->headerBar->tabBar() : nullptr;
}

ZDrovShortcuts *ZDrovMainWindow::shortcuts() const
{
    return d->shortcuts;
}

ZDrovDockPanelUtility *ZDrovMainWindow::getDockPanelUtility() const
{
    return d->dockPanelUtility;
}

ZDrovMainWindowInfoCollectMgr *ZDrovMainWindow::getInfoCollectMgr() const
{
    return d->infoCollectMgr;
}

ZDrovLantrel *ZDrovMainWindow::getDrovLantrel() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovPolicySnapshot *ZDrovMainWindow::getPolicySnapshot()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovMainWindow::isStandaloneHeaderbarShow()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::setDrovMainWindowType(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::isCurrentCoreView() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

void ZDrovMainWindow::openPreviewControlEnableWidget(bool)
{
    DROV_UNIMPLEMENTED();
}
