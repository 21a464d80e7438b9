/*
 * Carries out the work that follows the first showing of a main window, spread over turns of the
 * event loop so that the first paint is not held up. onMainWinFirstShown() runs twice: the first
 * call raises the first-shown flag and queues the second, which announces the window and starts
 * the services. Start-up pop-ups come from there if no splash screen is needed; otherwise
 * onSplashFinished() leads to them through a queued onShowDlg(). Several of these steps can run
 * code that deletes the window, so QPointer guards are tested again between them.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/boot/zdrovsplashscreen.h"
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/crash/firstshowdiagnostics.h"
#include "diagnostics/timing/zdrovstartupcounter.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "eventtracing.h"
#include "exam/zardoexamclientprocess.h"
#include "headeravatar/prompts/zunloginbubble.h"
#include "mainwindow/taskbar/zdrovtaskbarregister.h"
#include "pages/model/zdrovsubpage.h"
#include "plugins/guide/newuserguide.h"
#include "startup/switching/zlangswitchmanager.h"
#include "startup/switching/znetworkswitchmanager.h"
#include "startup/switching/zregiondetectionmanager.h"
#include "tabbar/common/zdrovtabbar.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovsettings.h"
#include "util/widgets/backingstoreprefault.h"
#include "zdrovcentralarea.h"
#include "zrt/zcmc.h"

#include <QTimer>

namespace {

// Lies in the range that Qt leaves to applications, from QEvent::User (1000) to QEvent::MaxUser
// (65535).
constexpr auto FirstShownEvent = QEvent::Type(33071);
/// Tells the operation-strategy plug-in that it may show its start-up panels.
constexpr int StartupPopUpsMessage = 2564;

// Null without an application object, so callers test the result before each use.
ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

// The marks are set for each window, but the start-up counter is told only when firstWindow is
// true.
void recordEndOfStartup(bool firstWindow)
{
    perfMarkEnd("DrovaneStartup");
    {
        // The stashed start-up context is current only within these braces. Stashing again before
        // they close lets the show-delay measurement continue the same trace.
        const ZTraceContextScope context(tracePopStashedContext(ZTraceStash::Startup));
        startTraceSpanIfTracing("drov.ZDrovMainWindow.onMainWinFirstShown").end();
        traceStashContext(ZTraceStash::ShowDelay);
    }
    if (ZDrovStartupCounter *counter = ZDrovStartupCounter::instance(); counter && firstWindow)
        counter->recordStartupEnd();
    perfMarkBegin("DrovaneShowDelay");
    ZDrovPerfUtil::updateCustomPerfData("DrovaneShowDelayStart");
}

} // namespace

// Shared by all main windows. It is raised in finishFirstShow(), so it is still false while the
// first window runs beginFirstShow().
bool ZDrovMainWindowPrivate::s_bFirstMainFristShown = false;

bool ZDrovMainWindow::isFirstMainFristShown()
{
    return ZDrovMainWindowPrivate::s_bFirstMainFristShown;
}

// Called as the window is shown, before it is mapped: its first paint follows.
void ZDrovMainWindowPrivate::prepareFirstPaint()
{
    if (!q->hasFirstShown())
        prefaultBackingStore(q);
}

// The first call may come from within a paint, so all that takes time waits for the second.
void ZDrovMainWindow::onMainWinFirstShown()
{
    ZPerfScope perf("ZDrovMainWindow::onMainWinFirstShown");
    if (hasFirstShown())
        d->finishFirstShow();
    else
        d->beginFirstShow();
}

void ZDrovMainWindowPrivate::beginFirstShow()
{
    // Only a shell-less window gets the register, so other code, such as onWindowStateChanged(),
    // must test the pointer.
    if (isShellless())
        taskbarRegister = std::make_unique<ZDrovTaskbarRegister>(q);
    else
        EventTracing::writeMilestone(EventTracing::Milestone::FirstShowBegin);
    // Has to be raised before the timer fires, as it sends the second call to finishFirstShow().
    // paintEvent() tests it too, so a repaint in between does not begin the first show again.
    q->_activateFirstShownFlag();
    QCoreApplication::postEvent(q, new QEvent(FirstShownEvent));
    // With the window as the timer's context, the call is dropped if the window is deleted first.
    QTimer::singleShot(0, q, &ZDrovMainWindow::onMainWinFirstShown);
    recordEndOfStartup(!s_bFirstMainFristShown);
    if (!isShellless())
        EventTracing::writeMilestone(EventTracing::Milestone::FirstShowEnd);
}

void ZDrovMainWindowPrivate::finishFirstShow()
{
    const QPointer<ZDrovMainWindow> window(q);
    // Slots of this signal may delete the window, and this object with it, so no member may be
    // touched before the test below.
    q->_notifyFirstShownSignal();
    if (!window || !drovApp)
        return;
    drovApp->notifyThreadTimingMainWndShown();
    drovApp->getThreadTiming()->setState(ZThreadTiming::MainWindowShown);
    connect(this, &ZDrovMainWindowPrivate::desktopResized, q, &ZDrovMainWindow::onDestopSizeChanged,
            Qt::UniqueConnection);
    // With a splash screen the pop-ups wait for onSplashFinished() and onShowDlg().
    if (startup() && !startup()->isNeedSplash())
        _showStartupPopWin();
    if (!window)
        return;

    // The exchange raises the flag and lets one window per process through. The calls inside are
    // queued, so listeners run after this function has returned.
    if (!std::exchange(s_bFirstMainFristShown, true)) {
        QMetaObject::invokeMethod(
            this, [this] { emit drovApp->firstMainwindowShown(q); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(q, &ZDrovMainWindow::showStartupUrl, Qt::QueuedConnection);
        if (cloudService())
            cloudService()->updateVipLoginGuideActiveDeviceInfo();
    }
    q->handleDelaySelectDlg();
    if (window)
        startServicesAfterFirstShow();
}

// Expects a drovApp, which finishFirstShow() has tested. The managers may be absent and are tested
// one by one.
void ZDrovMainWindowPrivate::startServicesAfterFirstShow()
{
    runFirstShowDiagnostics();
    if (!zrt::zcmc::boolValue("StartPage", "showSwitchLangMenu")) {
        if (auto *languages = zmultilang::ZLangSwitchManager::instance())
            languages->loadLangSettingFile();
    }
    if (zrt::zcmc::support("publicIntranetSwitch")) {
        if (auto *networks = zmultinetwork::ZNetworkSwitchManager::instance())
            networks->setActionNetworkSwitchProperty();
    }
    if (zrt::zcmc::support("OnlineMui"))
        q->checkOnLineLanguagePlugin();
    {
        // The braces end the measurement here, so that it covers region detection alone.
        ZPerfScope perf("mainWinFirstShown:regionDetectionInit");
        if (ZRegionDetectionManager *regions = ZRegionDetectionManager::instance())
            regions->startDetection();
    }
    if (ZArdoExamClientProcess *exam = drovApp->examClientProcess())
        exam->connectToServer();
    if (showSkinCenterLater)
        QTimer::singleShot(0, q, &ZDrovMainWindow::onShowSkinCenterLater);
    if (zrt::zcmc::support("TargetPosition"))
        tryShowTargetPosition();
    if (unLoginBubble)
        unLoginBubble->bindMainWindowHandle(q);
}

void ZDrovMainWindow::onSplashFinished()
{
    const QPointer<ZDrovMainWindow> alive(this);
    if (zrt::zcmc::support("NewGuideWin"))
        showNewGuideAfterSplash();
    if (!alive)
        return;
    setFakeHide(false);
    // Queued, so the dialogs open after this function has returned. The unique flag prevents a
    // second connection, and with it a second round of dialogs, if the splash screen reports its
    // end twice.
    connect(this, &ZDrovMainWindow::mainWindowSplashFinished, d.get(), &ZDrovMainWindowPrivate::onShowDlg,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    emit mainWindowSplashFinished();
}

void ZDrovMainWindowPrivate::onShowDlg()
{
    // Makes the connection single-use: onSplashFinished() has to connect again before the signal
    // can lead here once more.
    disconnect(q, &ZDrovMainWindow::mainWindowSplashFinished, this, &ZDrovMainWindowPrivate::onShowDlg);
    const QPointer<ZDrovMainWindow> alive(q);
    // A true result ends the sequence, with neither the forced login nor the pop-ups. The window
    // is tested as well because it may have gone while the dialog was open.
    if (_showLoginProtocolDlg() || !alive)
        return;
    _showForceLoginWin(false);
    if (alive)
        _showStartupPopWin();
}

void ZDrovMainWindowPrivate::_showStartupPopWin()
{
    // A start that only prints shows nothing.
    const QStringList arguments = QCoreApplication::arguments();
    // Both switches must be present as separate arguments: "/n /p" stops here, while "/p" alone
    // goes on. The finish signal is not emitted for such a start.
    if (arguments.contains("/n") && arguments.contains("/p"))
        return;
    const QPointer<ZDrovMainWindow> window(q);
    _showStartupPopWinNext();
    if (window)
        emit window->sigShowStartupPopWinFinish(window);
}

void ZDrovMainWindow::onUpdateFeatureNoticeOver(const QString &, const QVariant &)
{
    // Takes up the pop-ups directly, without the test for a printing start and without a finish
    // signal.
    d->_showStartupPopWinNext();
}

void ZDrovMainWindowPrivate::_showStartupPopWinNext()
{
    if (!isOstrelEdition() || !drovApp)
        return;
    if (ZOperationStrategyProxy *strategy = drovApp->operationStrategyProxy()) {
        const QVariantMap arguments{{"mainWindow", QVariant::fromValue(q)}};
        strategy->Invoke(StartupPopUpsMessage, {}, Q_ARG(QVariantMap, arguments));
    }
    if (ZDrovCommonSettings().value("onlinesetup_islogin", false).toBool() && cloudService())
        cloudService()->login(ZDrovCloudSvrProxy::AdType::None, "|ostrelBiz:setup;onlinesetup;web;;no_pay;", QString());

    const QPointer<ZDrovMainWindow> alive(q);
    // If the setting is off, the pane is not even tried and paneShown is false, so the notice
    // below is called with true. If the pane was shown, it is called with false.
    const bool paneShown = zrt::zcmc::boolValue("CommercialCategory", "UserRolePanel") && _showUserPaneOstrel({});
    if (alive)
        _tryShowGoPremiumNotice(!paneShown);
}

void ZDrovMainWindowPrivate::onThreadTiming()
{
    const QPointer<ZDrovMainWindow> alive(q);
    if (const ZDrovSplashScreen *splash = drovApp->drovSplashScreen(); splash && !splash->isStarted())
        _showLoginProtocolDlg();
    if (alive && guestNoticePending) {
        ZDrovAccountUtil::setFloginRegValue("StartupNoticeShow", true);
        _showGuestNoticeDlgV2(true, pendingGuestNoticeSource, false);
    }
    // Comes last and only for a living window: the flag is a member that is destroyed with it.
    if (alive)
        threadTimingReached = true;
}

void ZDrovMainWindowPrivate::onStartLumoCheck()
{
    if (cloudService())
        cloudService()->showLumoErrNotice(q, false);
}

void ZDrovMainWindowPrivate::onStartLumoCheckWithDetail(bool detail)
{
    if (!detail)
        onStartLumoCheck();
    else if (cloudService())
        cloudService()->showLumoErrNoticeWithSource(q, false, "zaccountsdk");
}

// A hidden window drops the failure and a visible one reports it at once. A minimised window still
// counts as visible in Qt, so the failure is kept in cloudErrorPending; showEvent() clears that
// flag and calls this again.
void ZDrovMainWindowPrivate::onStartLumoFailed()
{
    if (!q->isVisible())
        return;
    if (q->isMinimized())
        cloudErrorPending = true;
    else if (cloudService())
        cloudService()->showLumoErrNotice(q, true);
}

void ZDrovMainWindowPrivate::_showFirstStartupBubbleUrl()
{
    constexpr char Key[] = "surprisedUrl";
    ZDrovCommonSettings settings;
    // The setting holds Base64 text. A missing key gives an empty string, which decodes to an
    // empty one and ends the function.
    const QString url = QString::fromUtf8(QByteArray::fromBase64(settings.value(Key).toString().toUtf8()));
    if (url.isEmpty())
        return;
    const ZDrovPage *page = centralArea->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser);
    ZDrovTab *tab = page && page->initialSubPage() ? page->initialSubPage()->getTab() : nullptr;
    ZDrovTabBar *bar = q->tabBar();
    if (!tab || !bar)
        return;
    // Places the tab directly after the fixed ones: with two fixed tabs it goes to index 2. The
    // key is removed only after this, so a page that got no tab is opened again on the next call.
    bar->moveTab(bar->indexOf(tab), bar->fixedTabCount());
    settings.remove(Key);
}
