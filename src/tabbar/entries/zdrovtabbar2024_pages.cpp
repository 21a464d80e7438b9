/*
 * Opens special pages in the window's central area: education, government affairs, Curavel and the
 * template market. The common path finds the area through the bar's main window, adds a page,
 * brings it forward and starts it with an empty document. The education page is backed by an app,
 * so it may first wait for the app catalogue and then for the app itself, with one-time
 * connections carrying the work on. A step that fails ends the request.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/shelllog.h"

#include <QPointer>

#include <memory>

namespace {

using Metrics = ZDrovTabBarMetrics;

// Used as the key for finding the app, as the id in the page's context and as the page's
// "webAppId" property, so the three agree.
constexpr char EduWorkBenchApp[] = "eduworkbench";
constexpr char EduWorkBenchSource[] = "fakeTab_auto";
// Both flags of the app's load request: check its files, then make its instance.
constexpr int LoadMode = 1;
constexpr int LoadFlags = 1;

// Whether the page's entry is available here; says so when it is not.
bool entryAvailable(const ZDrovTabBarMetrics *metrics, Metrics::Entry entry, const char *function,
                    const char *unavailable)
{
    // Missing metrics count as unavailable and, unlike a disabled entry, are not logged.
    if (!metrics)
        return false;
    if (metrics->isEnabled(entry))
        return true;
    writeShellLog(ZxLoggerLite::Warning, function, unavailable);
    return false;
}

// Returns null both when the bar has no main window and when the window has no central area. The
// message is the same for either case and carries the caller's name.
ZDrovCentralArea *centralAreaOf(const QObject *bar, const char *function)
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(bar);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        writeShellLog(ZxLoggerLite::Error, function, "No centralArea.");
    return area;
}

// Brings the page forward and starts it empty.
void startPage(ZDrovCentralArea *area, ZDrovPage *page)
{
    // The page is made current before its document is created, so newDocument runs on the page in
    // front.
    area->setCurrentPage(page);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
}

// The helpers below log under the name of the public method that started them.
constexpr char EduFunction[] = "ZDrovTabBar2024::showEducationWorkspacePage";

void openEducationPage(const QObject *bar, ZAppObj *app)
{
    // The window may have lost its page stack while the app was loading.
    ZDrovCentralArea *area = centralAreaOf(bar, EduFunction);
    if (!area)
        return;
    ZAppContext context;
    context.source = EduWorkBenchSource;
    context.appId = EduWorkBenchApp;
    // The key is added just for an app that declares itself a singleton; otherwise the context has
    // no such key at all.
    if (app->appProperty("singleton").toBool())
        context.properties.insert("singleton", true);
    ZDrovPage *page = area->addAppPage(ZDrovPage::pageWebApp, context, {}, {});
    if (!page) {
        writeShellLog(ZxLoggerLite::Error, EduFunction,
                      "`ZDrovCentralArea::addAppPage(pageWebApp)` returns an nullptr.");
        return;
    }
    // Set before the page is started, so the id is already on the page when its document is
    // created.
    page->setProperty("webAppId", context.appId);
    startPage(area, page);
}

// Opens the page at once for a loaded app, and otherwise starts the load and waits for its
// outcome. The app manager must exist by now; showEducationWorkspacePage checks it before coming
// here.
void openEducationApp(ZDrovTabBar2024 *bar)
{
    ZAppObj *app = ZAppMgr::getInstance()->getApp(EduWorkBenchApp);
    if (!app) {
        writeShellLog(ZxLoggerLite::Error, EduFunction, "`ZAppMgr::getApp` returns nullptr.");
        return;
    }
    if (app->isLoaded()) {
        openEducationPage(bar, app);
        return;
    }

    // The load checks the app's files over several turns of the event loop; the page opens when it succeeds.
    const QPointer<ZDrovTabBar2024> guard(bar);
    // The list is shared because the lambdas are made while it is still being filled: a copy taken
    // by the first would be empty. Through it, whichever outcome arrives first can cut all three
    // connections.
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    const auto finish = [connections] {
        for (const QMetaObject::Connection &connection : qAsConst(*connections))
            QObject::disconnect(connection);
    };
    *connections << QObject::connect(app, &ZAppObj::loadSuccess, bar, [guard, app, finish] {
        // Disconnects before opening the page, so a later load of the same app cannot open another
        // page for this request.
        finish();
        if (guard)
            openEducationPage(guard, app);
    });
    *connections << QObject::connect(app, &ZAppObj::loadFailed, bar, [finish] {
        finish();
        writeShellLog(ZxLoggerLite::Error, EduFunction, "App is not loaded.");
    });
    *connections << QObject::connect(app, &ZAppObj::loadCanceled, bar, [finish] {
        // A canceled load is a separate signal; without this handler the other two connections
        // would stay behind and react to the next load.
        finish();
        writeShellLog(ZxLoggerLite::Error, EduFunction, "App is not loaded: its load was canceled.");
    });
    // Started after the connections are in place, so an outcome reported during this call is not
    // missed.
    app->load(LoadMode, LoadFlags);
}

} // namespace

void ZDrovTabBar2024::showEducationWorkspacePage()
{
    constexpr char Function[] = "ZDrovTabBar2024::showEducationWorkspacePage";
    if (!d
        || !entryAvailable(d->metrics.get(), Metrics::Entry::EduWorkBench, Function,
                           "Education workspace is not supported in this environment."))
        return;
    // An early test whose result is not kept: without an area nothing gets loaded. The area is
    // looked up again when the page is opened.
    if (!centralAreaOf(this, Function))
        return;
    ZAppMgr *apps = ZAppMgr::getInstance();
    if (!apps) {
        writeShellLog(ZxLoggerLite::Error, Function, "No appMgr.");
        return;
    }
    // The catalogue is read on a later turn of the event loop; the app is looked up once it is there.
    if (!apps->isLoaded()) {
        const QPointer<ZDrovTabBar2024> bar(this);
        // The handle exists only once connect has returned, but the lambda needs it to disconnect
        // itself. The shared pointer lets it see the value assigned afterwards.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(apps, &ZAppMgr::loadFinished, this, [bar, connection] {
            // Makes the connection fire once; a later reload of the catalogue does not open the
            // page again.
            QObject::disconnect(*connection);
            if (bar)
                openEducationApp(bar);
        });
        // Called after connecting, so that the end of the load cannot slip by unheard.
        apps->init();
        return;
    }
    openEducationApp(this);
}

void ZDrovTabBar2024::showGovernmentAffairsPage()
{
    constexpr char Function[] = "ZDrovTabBar2024::showGovernmentAffairsPage";
    if (!d
        || !entryAvailable(d->metrics.get(), Metrics::Entry::GovAffairs, Function,
                           "Ardo - Government Affairs is not supported in this environment."))
        return;
    ZDrovCentralArea *area = centralAreaOf(this, Function);
    if (!area)
        return;
    // The page is added without an app context, so unlike the education page it is ready to start
    // in the same call.
    ZDrovPage *page = area->addPage(ZDrovPage::pageGovAffairs, {}, {});
    if (!page) {
        writeShellLog(ZxLoggerLite::Error, Function, "`ZDrovCentralArea::addPage(pageGovAffairs)` returns an nullptr.");
        return;
    }
    startPage(area, page);
}

void ZDrovTabBar2024::showCuravelPage()
{
    constexpr char Function[] = "ZDrovTabBar2024::showCuravelPage";
    if (!d
        || !entryAvailable(d->metrics.get(), Metrics::Entry::Curavel, Function,
                           "Ardo - Curavel is not supported in this environment."))
        return;
    // A second condition on top of the entry: even where the entry is enabled, other accounts get
    // no page, just a warning in the log.
    if (!isCompanyAccount()) {
        writeShellLog(ZxLoggerLite::Warning, Function, "Ardo - Curavel is only available for company accounts.");
        return;
    }
    ZDrovCentralArea *area = centralAreaOf(this, Function);
    if (!area)
        return;
    ZDrovPage *page = area->addPage(ZDrovPage::pageCuravel, {}, {});
    if (!page) {
        writeShellLog(ZxLoggerLite::Error, Function, "`ZDrovCentralArea::addPage(pageCuravel)` returns an nullptr.");
        return;
    }
    startPage(area, page);
}

// Has no entry check: a central area is all it needs.
void ZDrovTabBar2024::showTemplateMarketPage()
{
    constexpr char Function[] = "ZDrovTabBar2024::showTemplateMarketPage";
    ZDrovCentralArea *area = centralAreaOf(this, Function);
    if (!area)
        return;
    ZDrovPage *page = area->addPage(ZDrovPage::pageTempleteShop, {}, {});
    if (!page) {
        writeShellLog(ZxLoggerLite::Error, Function,
                      "`ZDrovCentralArea::addPage(pageTempleteShop)` returns an nullptr.");
        return;
    }
    startPage(area, page);
}

void ZDrovTabBar2024::clickWhatsNewButton()
{
    // Passes the click on to the handler in the private object; without that object the call does
    // nothing.
    if (d)
        d->onWhatsNewButtonClicked();
}
