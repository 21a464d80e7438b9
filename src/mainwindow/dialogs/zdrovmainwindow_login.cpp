#include "mainwindow/zdrovmainwindow_p.h"

#include "startup/firstrun/loginprotocol.h"
#include "util/unimplemented.h"

bool ZDrovMainWindow::openFileGuideLogin(qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::openFileShowAccoutPanel(GuestNoticeSource)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::showGuestNoticeDlg(GuestNoticeSource)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::delayShowGuestNoticeDlg(GuestNoticeSource)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::resetUnloginBubbleResetShownSet()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::showLoginMenu(const QPoint &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::hideLoginMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::forceHideLoginMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onShowGuestNotice(bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onShowGoPremiumNotice(bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onLoginTipDlgShow(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::on_processHost_guideLogin()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::onHeadShowUserCenter(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::onShowRoamSyncBubble()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::onShowPremiumGuidePanel(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::_showForceLoginWin(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindowPrivate::_tryShowGoPremiumNotice(bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovMainWindowPrivate::_showLoginProtocolDlg()
{
    return showLoginProtocolDlg(q);
}

void ZDrovMainWindowPrivate::_showGuestNoticeDlgV2(bool, ZDrovMainWindow::GuestNoticeSource, bool)
{
    DROV_UNIMPLEMENTED();
}
