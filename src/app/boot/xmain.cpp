#include "hostinterface.h"

#include "app/boot/applicationevents.h"
#include "app/boot/dpitarget.h"
#include "app/boot/hardening.h"
#include "app/boot/zdrovsplashscreen.h"
#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/crash/crashhandlers.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "diagnostics/trace/ztraceconfig.h"
#include "dozovov/app/zthreadtiming.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/displayloss.h"
#include "os/fontwarmup.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/quitsignalwatcher.h"
#include "os/registry.h"
#include "os/x11/display.h"
#include "os/x11/startupnotification.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "startup/core/zdrovhoststartupinfo.h"
#include "startup/core/zdrovstartup.h"
#include "startup/firstrun/eula.h"
#include "update/helper/zdrovupdatehelper.h"
#include "util/system/suiteprocess.h"
#include "zrpt/zrpt.h"
#include "zrt/zatexit.h"
#include "zrt/zcmc.h"

#include <QTimer>

#include <optional>

namespace {

constexpr int AgreementRefusedExitCode = -1;
/// The running instance could not be handed the request of this launch.
constexpr int HandOverRefusedExitCode = 1;
/// From the first window's show to its first frame and the recent files' list painted, with room.
constexpr int FirstFramesMs = 300;
/// The work that a start puts off: the prestart after 2 s, the remote configuration's fall-back after 3 s.
constexpr int PutOffWorkMs = 4'000;

IZHostSplashShow *s_hostSplash = nullptr;

/// A named step of the start, for the performance tool and for the trace.
class Step
{
public:
    Step(const char *mark, const char *span, ZTraceKind kind = ZTraceKind::Step)
        : m_mark(mark)
        , m_span(span, kind)
    {
    }

    void end()
    {
        m_span.end();
        m_mark.end();
    }

private:
    ZPerfStepScope m_mark;
    ZTraceSpanScope m_span;
};

struct Outcome
{
    int exitCode = 0;
    bool eventLoopEntered = false;
};

/// For the steps that may show a dialog before there is a window: the splash would cover it.
void endHostSplash()
{
    if (s_hostSplash)
        s_hostSplash->finish();
}

void prepareProcess()
{
    installOomMitigation();
    const Step step("DrovaneMain", "drov.DrovaneMain");
    installCrashHandlers();
    _zrpt_RuntimeProtect();
    _zrpt_RegisterWERHandler();
    const ZPerfScope perf("DrovaneMain:Sandbox:Exec");
    applyDepPolicy();
}

bool isAdmittedByLauncher()
{
    if (!hostInterface())
        return false;
    IZHostStartupInfoProvider *provider = hostStartupInfoProvider();
    const ZDrovHostStartupInfo *record = provider ? provider->startupInfo() : nullptr;
    return !record || record->canNewInstance || !(record->firstEndOfStart || record->secondEndOfStart);
}

/// What the start does with its first window.
enum class FirstShow { Never, ToFront, HiddenForLogin };

FirstShow checkLoginDialog(ZDrovStartup *startup)
{
    const Step step("DrovaneCheckShowLoginDlg", "drov.xmain.showLoginDialog");
    if (!startup->isSupportShowMainWindowToFront())
        return FirstShow::Never;
    if (!startup->isSupportShowLoginDialog())
        return FirstShow::ToFront;
    startup->showLoginDialog(drovApp->drovSplashScreen());
    return FirstShow::HiddenForLogin;
}

/// Whether this process stays as an instance of the shell.
bool _preProcess(ZDrovStartup *startup)
{
    const ZPerfScope perf("_preProcess");
    if (startup->isNeedOpenFile())
        startup->sendOpenFileSourceInfoReport();
    if (!startup->canNewInstance() || !drovApp->getBackupMgr()->moveBackupFiles(endHostSplash)
        || !drovApp->updateHelper()->checkInstallerMutexes(endHostSplash)) {
        return false;
    }
    drovApp->updateHelper()->setStartupAppMode(startup->getAppMode());
    startup->startCheckMsgTimer();
    return true;
}

void showGuideAndSplash(const ZDrovStartup *startup)
{
    const ZTraceSpanScope span("drov.xmain.startup");
    if (zrt::zcmc::boolValue("NewUserGuide", "dlg"))
        drovApp->cloudService()->showNewGuide(endHostSplash);
    if (startup->isNeedSplash() || (zrt::zcmc::support("ShowSplash") && s_hostSplash && s_hostSplash->isPresent()))
        drovApp->drovSplashScreen()->start(s_hostSplash);
}

ZDrovMainWindow *createFirstWindow()
{
    const Step step("DrovaneInitMainWindow", "drov.xmain.mainWindowInit");
    ZDrovMainWindow *window = drovApp->newDrovMainWindow();
    drovApp->drovSplashScreen()->setFirstMainWindow(window);
    return window;
}

void addFirstPages(ZDrovMainWindow *window, const ZDrovStartup *startup)
{
    const ZDrovCentralArea *area = window->centralArea();
    if (ZDrovSubPage *startTab = area ? area->startPageProxySubPage() : nullptr) {
        if (startup->shouldInitStartPage()) {
            const Step step("DrovaneAddStartPage", "drov.xmain.startPage");
            startTab->activate({}, true);
            if (ZDrovPage *page = area->pageByType(ZDrovPluginWidget::pageStartPage))
                page->setProperty("sourceInfo", QStringLiteral("start"));
        }
        if (startup->isNeedOpenMsgCenter())
            window->ShowMessageCenterLater(startup->getOpenMsgCenterPage(), startup->getOpenMsgCenterSource());
    }
    if (startup->isNeedOpenSkinCenter())
        window->ShowSkinCenterLater(startup->getOpenSkinCenterPage(), startup->getOpenSkinCenterSource());
}

void showFirstWindow(ZDrovMainWindow *window, ZDrovStartup *startup, FirstShow firstShow)
{
    if (firstShow == FirstShow::HiddenForLogin) {
        window->hide();
    } else if (firstShow == FirstShow::ToFront) {
        const Step step("DrovaneRestoreMainWindow", "drov.xmain.restoreMainWindow");
        window->restoreWindowRect(false, true);
        window->showToFront(true, true, startup->isEnforceTopInAppActive());
    }
    if (startup->needShowMinimized()) {
        window->restoreWindowRect(false, true);
        window->showMinimized();
    }
    startup->resetNeedShowMinimized();
}

void bringUpShell(ZDrovStartup *startup, FirstShow firstShow)
{
    ZDrovMainWindow *window = createFirstWindow();
    if (startup->prestartType() != ZDrovStartup::NotPrestarted)
        window->setFakeHide(true);
    addFirstPages(window, startup);
    showFirstWindow(window, startup, firstShow);

    const Step step("DrovaneCoreInitComplete", "drov.xmain.coreInitComplete", ZTraceKind::Marker);
    drovApp->coreInitComplete();
    if (firstShow != FirstShow::HiddenForLogin)
        drovApp->drovSplashScreen()->next();
}

/// Web views share OpenGL contexts with the toolkit only where the user's environment names an OpenGL integration.
/// Otherwise they render in software, and the attribute would cost every start an OpenGL context or a warning.
void shareOpenGlContextsIfAsked()
{
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    if (!integration.isEmpty() && integration != "none")
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

int runEventLoop()
{
    const ZTraceContextScope isolated(TraceIsolateContext);
    traceStartUploader();
    const int exitCode = drovApp->exec();
    const ZPerfStepScope perf("UpdateHelperTerm");
    drovApp->updateHelper()->term();
    return exitCode;
}

/// The life of the application object. \a startSpan ends when the start is complete.
Outcome runApplication(int &argc, char **argv, IZHostSplashShow *splash, ZTraceSpanScope &startSpan)
{
    Step init("DrovaneInitApplication", "drov.xmain.appInit");
    // Read while the application object connects to the display, in time for the first text of its construction.
    std::optional<os::FontWarmUp> fonts(std::in_place);
    shareOpenGlContextsIfAsked();
    ZDrovApplication application(argc, argv, "ardooffice", "Rizoze", "6.0");
    // The window's settings are stored by a thread of their own: on a slow disk each write would hold the window up.
    os::Registry::storeInBackground(true);
    // Awaited once the application object is made, which has used the fonts by then: what follows sets variables of
    // the environment that the reading consults, and the object's end frees the configuration that it read.
    fonts.reset();
    // For the first window, which ends the desktop's launch feedback.
    os::giveStartupIdToToolkit();
    s_hostSplash = splash;
    const os::QuitSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &os::QuitSignalWatcher::quitRequested, postQuitEvent);
    // The display goes with the session, and the process with it, without returning here.
    const os::DisplayLossWork displayLoss([app = &application] { app->endWithoutDisplay(); });
    // The threads that read for the start leave free memory in allocator arenas of their own, and the first frame and
    // the recent files' list leave more in the main thread's. Once they are done it goes back, and so do the tables
    // that the loader read as it bound the libraries, the suite's and the system's, their unwinding tables, which the
    // kernel mapped with the pages around them, and the display check's connection, for which the toolkit's own now
    // stands in. What the work that the start puts off leaves free goes back after that work.
    QObject::connect(
        application.getThreadTiming(), &ZThreadTiming::threadTiming, &application,
        [app = &application] {
            QTimer::singleShot(FirstFramesMs, app, [] {
                os::closeDisplayCheck();
                os::releaseFreeMemory();
                // The loader's tables last: a function first called after them binds, and reads them again.
                os::releaseUnwindTables();
                os::releaseLoaderTables();
            });
            QTimer::singleShot(PutOffWorkMs, app, &os::releaseFreeMemory);
        },
        Qt::QueuedConnection);

    ZDrovStartup *startup = application.startupInfo();
    const FirstShow firstShow = checkLoginDialog(startup);
    if (!_preProcess(startup)) {
        traceMarker("drov.xmain.preProcess");
        return {startup->reportRefusedHandOver() ? HandOverRefusedExitCode : 0, false};
    }
    if (startup->hasSurFace() && !ensureEulaAccepted(endHostSplash)) {
        traceMarker("drov.xmain.eula");
        return {AgreementRefusedExitCode, false};
    }
    showGuideAndSplash(startup);
    init.end();

    bringUpShell(startup, firstShow);
    startSpan.end();

    const int exitCode = runEventLoop();
    // The application's destructor shuts tracing down, so this cannot wait until it has gone.
    if (exitCode != 0) {
        const ZTraceSpanScope failure("drov.xmain", ZTraceKind::Marker);
        traceRecordError("trace.end.error", QByteArray::number(exitCode).constData());
    }
    return {exitCode, true};
}

} // namespace

int xmain(int argc, char **argv, IZHostSplashShow *splash)
{
    PerfProxy::PerfEnvInitImpl();
    ZTraceSpanScope startSpan("drov.xmain");
    prepareProcess();

    const zrt::ZAtExit exitGuard;
    if (!isAdmittedByLauncher()) {
        notifyCrashReporterTerm(false);
        return 0;
    }
    DpiTarget::apply();
    const Outcome outcome = runApplication(argc, argv, splash, startSpan);

    traceStopUploader();
    notifyCrashReporterTerm(outcome.eventLoopEntered);
    // Begun by the last main window when it hid.
    perfMarkEnd("DrovaneMainWindowHideQuit");
    return outcome.exitCode;
}
