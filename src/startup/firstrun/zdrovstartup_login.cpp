/*
 * Starts the account login and deals with its answer, which arrives in a callback. The callback
 * can advance the splash screen, raise the main window and show a failure toast; on a first
 * install it also runs a guide, which clicks the what's-new button or opens the taste-new-page
 * window. Two settings flags, written by the guide, keep it from running again. The guide's
 * windows and the network check come from libraries resolved by symbol name at run time, so the
 * function types declared here must match what those libraries export.
 */
#include "startup/core/zdrovstartup_p.h"

#include "app/boot/zdrovsplashscreen.h"
#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "tabbar/core/zdrovtabbar2024.h"
#include "util/settings/log.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zlibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

constexpr char LogTag[] = "zdrovane";
constexpr char TasteNewPageShownKey[] = "tasteNewPageShown";
constexpr char WhatsNewAutoShownKey[] = "newwhatsnewAutoShown";
constexpr char GuideStep[] = "OnceAutoStartByLoginPagePrepose";
constexpr int NoviceTaskPanelDelayMs = 3000;
// What the taste-new-page window is told of a guide that was cancelled or whose login failed.
constexpr int CancelledGuideValue = 8;

// Crosses the library boundary by reference, so the order and types of the fields must stay as the
// library expects them.
struct TasteNewPageParams
{
    QSize size;
    QString text;
    QString scene;
};
using CreateTasteNewPageWidget = void (*)(const TasteNewPageParams &);
using PopupNoviceTaskPanel = void (*)(QWidget *);
// The monitor's two status queries: the first says that it has checked, the second that the network is usable.
struct SmartNetworkMonitor
{
    // The object comes from the library and is called through its virtual table, so these
    // functions, destructor included, must keep their order.
    virtual ~SmartNetworkMonitor() = default;
    virtual bool hasChecked() const = 0;
    virtual bool isNetworkAvailable() const = 0;
};
using GetSmartNetworkMonitor = SmartNetworkMonitor *(*)();

// A flag that was never written reads as "0", hence false; the guide's "1" reads as true.
bool readFlag(const char *key)
{
    return zrt::ZCommonSettings().value(key, QStringLiteral("0")).toBool();
}

bool isTasteNewPageShown()
{
    return readFlag(TasteNewPageShownKey);
}

bool isNewWhatsNewAutoShown()
{
    return readFlag(WhatsNewAutoShownKey);
}

QString tasteNewPageLibraryPath()
{
    static const QString Path = zrt::dirs::getLibRelativePath(QStringLiteral("ztastenewpage"));
    return Path;
}

zrt::zsafe::ZLibrary *loadSmartNetworkLibrary()
{
    if (!zrt::zcmc::support(QStringLiteral("SmartNetworkSwitch")))
        return nullptr;
    // The initialiser runs once: a file that is absent at this point counts as absent for the rest
    // of the process, and a loaded library stays loaded.
    static zrt::zsafe::ZLibrary *const Library = []() -> zrt::zsafe::ZLibrary * {
        const QString path = zpluginconfig::getPluginPath(QStringLiteral("zsmartnetwork"), QString())
                             + QDir::separator() + zrt::getLibFileName(QStringLiteral("zsmartnetwork"));
        if (!QFileInfo::exists(path))
            return nullptr;
        auto *library = new zrt::zsafe::ZLibrary(path);
        library->loadPlugin();
        return library;
    }();
    return Library;
}

void popupNoviceTaskPanel(QWidget *window, bool delayed)
{
    if (delayed) {
        // The delayed call returns at once; 3000 ms later the timer calls the function again
        // undelayed, with no parent window.
        QTimer::singleShot(NoviceTaskPanelDelayMs, [] { popupNoviceTaskPanel(nullptr, false); });
        return;
    }
    // Resolved once and kept, a failure too: Popup is then null and later calls do nothing. The
    // library object is static so that it lives as long as the pointer taken from it.
    static const PopupNoviceTaskPanel Popup = [] {
        static zrt::zsafe::ZLibrary library(tasteNewPageLibraryPath());
        return library.loadFramework() ? library.resolve<void(QWidget *)>("PopupNoviceTaskPanel") : nullptr;
    }();
    if (Popup)
        Popup(window);
}

bool networkInError()
{
    // A library already loaded in the process is asked first; the plug-in is loaded here if that
    // yields no entry.
    QFunctionPointer entry = os::resolveInLoadedLibrary(QStringLiteral("zsmartnetwork"), "GetSmartNetworkMonitor");
    if (!entry)
        if (zrt::zsafe::ZLibrary *library = loadSmartNetworkLibrary())
            entry = library->resolve("GetSmartNetworkMonitor");
    const auto getMonitor = reinterpret_cast<GetSmartNetworkMonitor>(entry);
    const SmartNetworkMonitor *monitor = getMonitor ? getMonitor() : nullptr;
    // A missing monitor, or one that has not checked yet, counts as no error, so the guide goes
    // on.
    return monitor && monitor->hasChecked() && !monitor->isNetworkAvailable();
}

void showTasteNewPage()
{
    zrt::zsafe::ZLibrary library(tasteNewPageLibraryPath());
    if (!library.loadFramework())
        return;
    if (const auto create = library.resolve<void(const TasteNewPageParams &)>("CreateTasteNewPageWidget"))
        create({QSize(), QString(), QStringLiteral("personalSettings")});
}

// False when the guide stopped the handling of the answer: an outcome still to come, or a network in error.
bool runFirstRunGuide(const QVariantMap &result)
{
    const QString outcome = result.value(QStringLiteral("result")).toString();
    // This leaves the flags unwritten, so a later answer can still run the guide.
    if (outcome.isEmpty())
        return false;
    zrt::ZCommonSettings settings;
    // Written before the outcome is looked at, so a cancelled guide or a failed login uses up the
    // one run as well.
    settings.setValue(WhatsNewAutoShownKey, QStringLiteral("1"));
    settings.setValue(TasteNewPageShownKey, QStringLiteral("1"));
    const bool loginFailed = result.value(QStringLiteral("bLoginFailed")).toBool();
    // An "ok" with bLoginFailed set takes the else branch, just as "cancel" does. An outcome that
    // is neither "ok" nor "cancel", without a failure, opens nothing and is merely logged.
    if (outcome != QLatin1String("cancel") && !loginFailed) {
        ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
        auto *tabBar = window ? qobject_cast<ZDrovTabBar2024 *>(window->tabBar()) : nullptr;
        if (outcome == QLatin1String("ok") && tabBar) {
            tabBar->clickWhatsNewButton();
            popupNoviceTaskPanel(nullptr, true);
        }
    } else {
        if (drovApp)
            drovApp->setProperty("ztastenewpage", CancelledGuideValue);
        if (networkInError()) {
            writeLogInfo(QStringLiteral("network status is error"), QStringLiteral("ZDrovStartup::") + GuideStep);
            return false;
        }
        showTasteNewPage();
    }
    writeLogInfo(QStringLiteral("enable show taste new page callback"), QStringLiteral("ZDrovStartup::") + GuideStep);
    return true;
}

} // namespace

bool ZDrovStartup::showLoginDialog(ZDrovSplashScreen *splash)
{
    auto *perf = new ZPerfScope("ZDrovStartupShowLoginDialog");
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    zacctoutsdk::IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    zacctoutsdk::ILoginObject *login = service ? service->loginObject() : nullptr;
    if (!login) {
        delete perf;
        return false;
    }
    // The answer can come after the startup object or the splash screen has gone, so the callback
    // holds guarded pointers and tests them before use.
    const QPointer<ZDrovStartup> self = this;
    const QPointer<ZDrovSplashScreen> splashScreen = splash;
    login->startLoginAfterInstall(this, [self, splashScreen, perf](const QVariantMap &result) {
        const bool closeSplash = result.value(QStringLiteral("bCloseSplashScreen")).toBool();
        const bool toFront = result.value(QStringLiteral("bShowMainWindowToFront")).toBool();
        const bool loginFailed = result.value(QStringLiteral("bLoginFailed")).toBool();
        if (closeSplash && splashScreen)
            splashScreen->next();
        ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
        if (toFront && window) {
            window->restoreWindowRect(false, true);
            window->showToFront(true, true, self && self->isEnforceTopInAppActive());
        }
        if (loginFailed)
            ZDrovStartupPrivate::_showLoginFailToast();
        // runFirstRunGuide() writes settings and opens windows, so it has to stay last in this
        // chain: the tests before it decide whether it runs at all.
        if (zrt::zcmc::support(QStringLiteral("NewProcessGuide")) && self && self->isFirstInstall()
            && !isNewWhatsNewAutoShown() && !isTasteNewPageShown() && !zrt::product::isDrovShelllessMode(false)
            && !runFirstRunGuide(result)) {
            delete perf;
            return;
        }
        ZxLoggerLite::writeInfo(LogTag,
                                QStringLiteral("showLoginDialog bCloseSplashScreen:%1,bShowMainWindowToFront:%2,"
                                               "bLoginFailed:%3")
                                    .arg(int(closeSplash))
                                    .arg(int(toFront))
                                    .arg(int(loginFailed)));
        delete perf;
    });
    ZxLoggerLite::writeInfo(LogTag, "showLoginDialog startLoginAfterInstall");
    return true;
}
