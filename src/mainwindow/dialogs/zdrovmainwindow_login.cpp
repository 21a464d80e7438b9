#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "startup/core/zdrovstartup.h"
#include "startup/firstrun/loginprotocol.h"
#include "util/account/zdrovaccountutil.h"
#include "util/unimplemented.h"
#include "zrt/perf/perfproxy.h"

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
    static bool guideLoginDone = false;
    if (guideLoginDone || !ZDrovAccountUtil::enableOpenFileGuideLogin())
        return;
    guideLoginDone = true;
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (startup && startup->getAppMode() == 0 && drovApp->cloudService())
        drovApp->cloudService()->showForceLoginModalWindow(QString(), true);
}

void ZDrovMainWindowPrivate::onHeadShowUserCenter(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::onShowRoamSyncBubble()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::onShowPremiumGuidePanel(ZDrovTab *tab)
{
    if (!tab || q->isClosing() || !ZDrovMainWindow::isFirstMainFristShown())
        return;
    ZxLoggerLite::writeInfo("ZDrovMainWindow", "ZDrovMainWindow::onShowPremiumGuidePanel");
    _showUserPaneOstrel(QVariantMap{{"srcFrom", "tabChanged"}});
}

void ZDrovMainWindowPrivate::_showForceLoginWin(bool fromOpenFile)
{
    // The login window's decision ends the mark.
    if (!fromOpenFile && PerfProxy::g_perfToolEnabled) {
        PerfProxy::PerfLogBegin2(PerfProxy::DefaultLogKind, "isNeedshowForceLoginWin");
        PerfProxy::PerfStubBegin("isNeedshowForceLoginWin");
    }
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (!startup || startup->getAppMode() != 0)
        return;
    if (!fromOpenFile && startup->isNeedOpenFile() && ZDrovAccountUtil::enableOpenFileWithoutForceLogin())
        return;
    if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
        cloud->showForceLoginModalWindow(QString(), fromOpenFile);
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
