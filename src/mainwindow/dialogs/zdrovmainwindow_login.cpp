/*
 * Decides whether, when and where the main window shows its sign-in prompts: guest notice or
 * account panel, login menu, forced login window and premium notice. A GuestNoticeSource travels
 * with a guest notice request, and sourceRow turns it into a position and an anchor widget. Such
 * requests pass the feature switches and timers of the public methods before the private ones show
 * anything. The guest notice, login menu and premium notice are made on first use and kept in the
 * private object, so later calls reuse them, and hiding one that was never made does nothing.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "dozovov/theme/zlitestyle.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "headeravatar/prompts/zdrovguestnoticedlg.h"
#include "headeravatar/prompts/zunloginbubble.h"
#include "mainwindow/header/zdrovheaderbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "startup/core/zdrovstartup.h"
#include "startup/firstrun/loginprotocol.h"
#include "util/account/zdrovaccountutil.h"
#include "zrt/perf/perfproxy.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QCursor>
#include <QDateTime>
#include <QTimer>

namespace {

constexpr char LogTag[] = "ZDrovMainWindow";
constexpr int LoginMenuMessage = 514;
constexpr int GoPremiumNoticeMessage = 515;
constexpr int DelayedGuestNoticeMs = 2000;
constexpr qint64 OpenFileGuideLimitMs = 10000;
constexpr char StartPageUserInfo[] = "ZStartPage_UserInfoWidget";

using Source = ZDrovMainWindow::GuestNoticeSource;

struct SourceRow
{
    const char *panelPosition;
    int noticePosition;
    bool atStartPage;
};

// Sources beyond the table are requests from opening a file.
SourceRow sourceRow(Source source)
{
    // The row gives the account panel's position name, the guest notice's position number and
    // whether the anchor is on the start page. OpenFile, for instance, yields "openfile", 2 and
    // the header avatar as anchor.
    switch (source) {
    case Source::StartPage:
        return {"zstartpage", 0, true};
    case Source::HeaderAvatar:
        return {"righthead", 1, false};
    case Source::OpenFile:
        return {"openfile", 2, false};
    case Source::LoginClosed:
        return {"close_loginframe", 3, true};
    }
    return {"zstartpage", 2, false};
}

zacctoutsdk::IGuideLoginDialog *loginGuide()
{
    // Any missing link of the chain gives null, so callers have to test the result.
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    zacctoutsdk::IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    return service ? service->guideLoginDialog() : nullptr;
}

// The cloud service's login window, the account module's "User Login" window or the file-association check.
bool loginWindowVisible()
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    return (cloud && cloud->isLoginWinVisible()) || guestNoticeConflictWindowShown();
}

bool accountEnabled()
{
    return zrt::zcmc::support("Account");
}

} // namespace

QWidget *ZDrovMainWindowPrivate::guestNoticeAnchor(Source source) const
{
    // The start page's widget is looked up by object name each time and may be absent, so callers
    // have to cope with a null anchor.
    if (sourceRow(source).atStartPage)
        return centralArea ? centralArea->findChild<QWidget *>(StartPageUserInfo) : nullptr;
    return headerBar ? headerBar->headerAvatar() : nullptr;
}

bool ZDrovMainWindow::openFileGuideLogin(qint64 openStartTime, const QString &component)
{
    if (!zrt::zcmc::support("GuideLoginDialog"))
        return false;
    // A start time of 0 or less means no limit. Otherwise a file that took 10000 ms still gets the
    // guide and one that took 10001 ms does not.
    if (openStartTime > 0 && QDateTime::currentMSecsSinceEpoch() - openStartTime > OpenFileGuideLimitMs) {
        ZxLoggerLite::writeInfo(LogTag, "loading file timeout of 10 seconds");
        return false;
    }
    zacctoutsdk::IGuideLoginDialog *guide = loginGuide();
    return guide && guide->guideLogin(component);
}

void ZDrovMainWindow::openFileShowAccoutPanel(GuestNoticeSource source)
{
    const zacctoutsdk::IGuideLoginDialog *guide = loginGuide();
    int delay = 0;
    int duration = 0;
    // The guide can refuse in two ways: by returning false or by giving a negative delay.
    if (!guide || !guide->wantsAccountPanel(delay, duration) || delay < 0)
        return;
    // Both timers count from now. With a delay of 500 and a duration of 3000 the panel is due at
    // 500 ms and is hidden at 3500 ms. Having this window as context drops a pending timer when
    // the window is destroyed.
    QTimer::singleShot(delay, this, [this, source] {
        if (d->_currentIsStartPage())
            return;
        // The guide is asked again because its answer may have changed during the delay. Only its
        // yes or no counts now; the new numbers are discarded.
        int again = 0;
        int ignored = 0;
        const zacctoutsdk::IGuideLoginDialog *guide = loginGuide();
        if (!guide || !guide->wantsAccountPanel(again, ignored))
            return;
        if (zrt::zcmc::support("ShowGuestNoticePanel"))
            d->_showGuestNoticeDlg(true, source, false, true);
        else
            d->_showAccoutPanel(true, source);
    });
    // No positive duration means that the panel is not hidden by a timer.
    if (duration <= 0)
        return;
    QTimer::singleShot(delay + duration, this, [this] {
        if (zrt::zcmc::support("ShowGuestNoticePanel")) {
            if (d->guestNotice)
                d->guestNotice->scheduleHide(true);
        } else {
            ZDrovAccountPanelProxy::getInstance()->hideAccountPanel();
        }
    });
}

void ZDrovMainWindowPrivate::_showAccoutPanel(bool show, Source source)
{
    ZDrovAccountPanelProxy *panels = ZDrovAccountPanelProxy::getInstance();
    if (!panels)
        return;
    if (show)
        panels->showAccountPanel(guestNoticeAnchor(source), QString::fromLatin1(sourceRow(source).panelPosition));
    else
        panels->hideAccountPanel();
}

void ZDrovMainWindowPrivate::_showGuestNoticeDlg(bool show, Source source, bool hideFlag, bool showFlag)
{
    if (!accountEnabled())
        return;
    const bool ostrel = isOstrelEdition();
    // onLoginTipDlgShow sets this mark while the login tip is up. It holds back showing in the
    // Ostrel edition only; hiding still goes through.
    if (show && ostrel && guestNoticeSuppressed)
        return;
    // Outside the Ostrel edition the notice belongs to the start page, so an open page of another
    // kind stops it. With no current page at all it may still appear.
    if (show && !ostrel && centralArea && !_currentIsStartPage() && centralArea->currentPage())
        return;
    if (!show) {
        if (guestNotice)
            guestNotice->scheduleHide(hideFlag);
        return;
    }
    QWidget *anchor = guestNoticeAnchor(source);
    if (!guestNotice) {
        // The parent is fixed by the first request that gets here, with the main window standing
        // in for a missing anchor. Later requests from other sources reuse the dialog and pass
        // their own anchor to scheduleShow.
        guestNotice = new ZDrovGuestNoticeDlg(anchor ? anchor : q);
        connect(guestNotice, &ZDrovGuestNoticeDlg::guestNoticeHide, q, &ZDrovMainWindow::sigGuestNoticeHide);
    }
    guestNotice->scheduleShow(sourceRow(source).noticePosition, anchor, showFlag);
}

void ZDrovMainWindowPrivate::_showGuestNoticeDlgV2(bool show, Source source, bool hideFlag)
{
    // The account panel takes precedence outside the Ostrel edition, and hideFlag has no effect on
    // that path.
    if (ZDrovAccountPanelProxy::getInstance() && !isOstrelEdition()) {
        _showAccoutPanel(show, source);
        ZxLoggerLite::writeWarning(LogTag, "ZDrovMainWindow::_showGuestNoticeDlgV2: showAccoutPanel");
        return;
    }
    _showGuestNoticeDlg(show, source, hideFlag, false);
    ZxLoggerLite::writeWarning(LogTag, "ZDrovMainWindow::_showGuestNoticeDlgV2: showGuestNoticeDlg");
}

void ZDrovMainWindow::showGuestNoticeDlg(GuestNoticeSource source)
{
    if (!zrt::zcmc::support("GuestNoticeDlg"))
        return;
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    // StartupNoticeShow is stored once a notice has been let through, so later calls stop here. An
    // expected automatic login also makes the notice pointless.
    if (ZDrovAccountUtil::getFloginRegValue("StartupNoticeShow", false).toBool() || !sdk
        || sdk->query("isNeedAutoLogin", false).toBool())
        return;
    // Before threadTimingReached is set, the first request is only noted with its source.
    // StartupNoticeShow is deliberately untouched at this point, since otherwise the noted request
    // would be refused by the test above when it is made again.
    if (!d->guestNoticePending && !d->threadTimingReached) {
        d->guestNoticePending = true;
        d->pendingGuestNoticeSource = source;
        return;
    }
    ZDrovAccountUtil::setFloginRegValue("StartupNoticeShow", true);
    d->_showGuestNoticeDlgV2(true, source, false);
}

void ZDrovMainWindow::delayShowGuestNoticeDlg(GuestNoticeSource source)
{
    QTimer::singleShot(DelayedGuestNoticeMs, this, [this, source] {
        // Tested when the timer fires rather than when it is set, so a login window that opened
        // during the two seconds counts too.
        if (loginWindowVisible())
            return;
        showGuestNoticeDlg(source);
    });
}

void ZDrovMainWindow::resetUnloginBubbleResetShownSet()
{
    if (d->unLoginBubble)
        d->unLoginBubble->resetShownSet();
}

void ZDrovMainWindow::showLoginMenu(const QPoint &pos, const QString &detailSource)
{
    if (!d->loginMenu) {
        ZOperationStrategyProxy *strategy = drovApp ? drovApp->operationStrategyProxy() : nullptr;
        QWidget *menu = nullptr;
        QWidget *parent = this;
        // The plug-in builds the menu with this window as parent. If the call fails or returns no
        // widget, nothing is stored and the next call tries again.
        if (!strategy || !strategy->Invoke(LoginMenuMessage, Q_RETURN_ARG(QWidget *, menu), Q_ARG(QWidget *, parent))
            || !menu)
            return;
        d->loginMenu = menu;
    }
    QWidget *menu = d->loginMenu;
    // The menu extends to the left of the point, or to the right in a right-to-left layout. For a
    // point at x 1000, a menu 200 wide and unscaled offsets, x becomes 804, or 994 from right to
    // left.
    const int x = layoutDirection() == Qt::RightToLeft ? int(pos.x() - ZLiteStyle::dpiScaled(6))
                                                       : int(pos.x() - menu->width() + ZLiteStyle::dpiScaled(4));
    const int y = pos.y() + int(ZLiteStyle::dpiScaled(8));
    menu->setProperty("detailSource", detailSource);
    menu->move(x, y);
    // The menu is known here only as a QWidget, so its method is called by name. Position and
    // detailSource are set first so that they are in place when it appears.
    dozovov::callByName(menu, "delayShow", Qt::DirectConnection);
}

void ZDrovMainWindow::hideLoginMenu()
{
    if (d->loginMenu)
        dozovov::callByName(d->loginMenu, "delayHide", Qt::DirectConnection);
}

void ZDrovMainWindow::forceHideLoginMenu()
{
    if (d->loginMenu)
        dozovov::callByName(d->loginMenu, "onHide", Qt::DirectConnection);
}

void ZDrovMainWindow::onShowGuestNotice(bool show, bool startPage, bool hideFlag)
{
    if (!zrt::zcmc::support("AccountGuestNotice"))
        return;
    // The source picks both the anchor tested below and the place where the notice is shown.
    const Source source = startPage ? Source::StartPage : Source::HeaderAvatar;
    // A panel that pops up takes the pointer from the avatar, which reports a leave; the pointer is still there, and
    // hiding would only have the next hover bring the panel again.
    const QWidget *anchor = d->guestNoticeAnchor(source);
    if (!show && anchor && anchor->rect().contains(anchor->mapFromGlobal(QCursor::pos())))
        return;
    d->_showGuestNoticeDlgV2(show, source, hideFlag);
}

void ZDrovMainWindow::onShowGoPremiumNotice(bool show, bool flag)
{
    d->_showGoPremiumNoticeDlg(show, flag);
}

void ZDrovMainWindow::onLoginTipDlgShow(bool shown)
{
    // The mark stops later requests, while the lines below remove a notice that is already
    // visible, at once and without scheduleHide.
    d->guestNoticeSuppressed = shown;
    if (shown && d->guestNotice && d->guestNotice->isVisible())
        d->guestNotice->hide();
}

void ZDrovMainWindow::onLoginStatusChanged()
{
    // A zero timer puts the call off until control is back in the event loop, after the current
    // signal handling.
    QTimer::singleShot(0, this, &ZDrovMainWindow::onShowMessageCenterLater);
}

void ZDrovMainWindowPrivate::on_processHost_guideLogin()
{
    static bool guideLoginDone = false;
    if (guideLoginDone || !ZDrovAccountUtil::enableOpenFileGuideLogin())
        return;
    // Set before the mode and service are checked, so the one attempt per process is used up even
    // if no window results. A call turned away above, with the guide login disabled, does not use
    // it up.
    guideLoginDone = true;
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (startup && startup->getAppMode() == 0 && drovApp->cloudService())
        drovApp->cloudService()->showForceLoginModalWindow(QString(), true);
}

// The avatar's click opens the user centre through its own connection; this one must not open it a second time.
void ZDrovMainWindowPrivate::onHeadShowUserCenter(const QString &) {}

// The roaming bubble needs a document's name and a widget to point at, which this notice carries neither of: the
// modules that know the document make the bubble themselves, and a document's own sync notice reaches the start page
// through ZDrovMainWindow::showRoamSyncBubble. Here the notice is only recorded.
void ZDrovMainWindowPrivate::onShowRoamSyncBubble()
{
    ZxLoggerLite::writeInfo(LogTag, "ZDrovMainWindow::onShowRoamSyncBubble: no document to show the bubble for");
}

void ZDrovMainWindowPrivate::onShowPremiumGuidePanel(ZDrovTab *tab)
{
    if (!tab || q->isClosing() || !ZDrovMainWindow::isFirstMainFristShown())
        return;
    ZxLoggerLite::writeInfo(LogTag, "ZDrovMainWindow::onShowPremiumGuidePanel");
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
    // At startup with files waiting, the login can be skipped so that they open without it. A
    // request that itself comes from opening a file is not exempted here.
    if (!fromOpenFile && startup->isNeedOpenFile() && ZDrovAccountUtil::enableOpenFileWithoutForceLogin())
        return;
    if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
        cloud->showForceLoginModalWindow(QString(), fromOpenFile);
}

void ZDrovMainWindowPrivate::_initGoPremiumNoticeWidget()
{
    ZOperationStrategyProxy *strategy = drovApp ? drovApp->operationStrategyProxy() : nullptr;
    auto *bar = qobject_cast<ZDrovHeaderBar *>(headerBar);
    // An existing notice ends the call here, which lets callers run this before each use.
    if (goPremiumNotice || !strategy || !bar)
        return;
    QVariantMap options{{"central_area", QVariant::fromValue<QObject *>(centralArea)}};
    if (centralArea) {
        const ZDrovStartup *startup = ZDrovMainWindowPrivate::startup();
        const bool filesToOpen = startup && startup->isNeedOpenFile();
        // The first showing is allowed only if no files wait to be opened and the window has no
        // page yet or is on its start page. Without a central area the key is left out altogether.
        options.insert("can_first_show", !filesToOpen && (!centralArea->currentPage() || _currentIsStartPage()));
    }
    QWidget *widget = nullptr;
    QWidget *parent = bar->headerUpgrade();
    if (strategy->Invoke(GoPremiumNoticeMessage, Q_RETURN_ARG(QWidget *, widget), Q_ARG(QWidget *, parent),
                         Q_ARG(QVariantMap, options)))
        goPremiumNotice = widget;
}

bool ZDrovMainWindowPrivate::_tryShowGoPremiumNotice(bool allowed)
{
    // The widget is made even when showing is not allowed, so it is ready for a later request.
    _initGoPremiumNoticeWidget();
    if (!goPremiumNotice || !allowed || zrt::product::isMacAutoTest())
        return false;
    // Stays false if the widget has no such method, so a failed call counts as not shown.
    bool shown = false;
    QMetaObject::invokeMethod(goPremiumNotice, "showFirstTime", Qt::DirectConnection, Q_RETURN_ARG(bool, shown));
    return shown;
}

void ZDrovMainWindowPrivate::_showGoPremiumNoticeDlg(bool show, bool flag)
{
    if (!isOstrelEdition())
        return;
    if (show) {
        _initGoPremiumNoticeWidget();
        if (goPremiumNotice)
            dozovov::callByName(goPremiumNotice, "delayShow", Qt::DirectConnection, Q_ARG(bool, flag));
    } else if (goPremiumNotice) {
        // Hiding passes the flag inverted: a flag of true reaches delayHide as false. No widget is
        // made just to be hidden.
        dozovov::callByName(goPremiumNotice, "delayHide", Qt::DirectConnection, Q_ARG(bool, !flag));
    }
}

bool ZDrovMainWindowPrivate::_showLoginProtocolDlg()
{
    return showLoginProtocolDlg(q);
}
