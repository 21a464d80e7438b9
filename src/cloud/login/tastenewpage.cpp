/*
 * Carries a login window's result on to a follow-up page. A callback is stored in the login
 * parameters; run with the window's result, it chooses between the personal settings, the tab
 * bar's what's-new button with the novice panel, and the update page. The status given at
 * registration travels inside the callback and can end up as a property of the application object.
 * The panel comes from a library that is loaded on first use.
 */
#include "tastenewpage.h"

#include "zlumoaccountsdkmgr_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/accountsdk.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "tabbar/common/newprocessguide.h"
#include "tabbar/core/zdrovtabbar2024.h"
#include "tabbar/entries/whatsnewpage.h"
#include "util/settings/log.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zlibrary.h"

#include <QTimer>

namespace {

constexpr int NovicePanelDelayMs = 3000;
const QString TasteNewPageModule = QStringLiteral("ztastenewpage");
const QSize NewEditionPageSize(616, 504);

const QString &tasteNewPagePath()
{
    static const QString path = zrt::dirs::getLibRelativePath(TasteNewPageModule);
    return path;
}

// The network monitor of the smart-network module, where that module is there.
class ISmartNetworkMonitor
{
public:
    // Calls go through the module's virtual table, so the order of these two declarations must
    // match the module's.
    virtual bool isActive() const = 0;
    virtual bool isNetworkAvailable() const = 0;

protected:
    // Protected and not virtual: the monitor cannot be deleted through this interface.
    ~ISmartNetworkMonitor() = default;
};

using GetSmartNetworkMonitor = ISmartNetworkMonitor *(*)();

// No module, no monitor or an idle one: the network counts as good.
bool isNetworkBad()
{
    const auto get = reinterpret_cast<GetSmartNetworkMonitor>(
        os::resolveInLoadedLibrary(QStringLiteral("zsmartnetwork"), "GetSmartNetworkMonitor"));
    const ISmartNetworkMonitor *monitor = get ? get() : nullptr;
    return monitor && monitor->isActive() && !monitor->isNetworkAvailable();
}

void setStatusProperty(int status)
{
    if (drovApp)
        drovApp->setProperty("ztastenewpage", status);
}

} // namespace

QString autoStartStatusName(int status)
{
    // Indexed by the value of AutoStartStatus, so the order must follow the enum: 8 gives the last
    // name, while 9 and -1 give "UnknownStatus".
    static const char *const names[] = {
        "NotStarted",
        "OnceAutoStartByForceLogin",
        "OnceAutoStartByTabBar",
        "StartByClick",
        "StartByTabBarClick",
        "StartByJsApi",
        "OnceAutoStartByGuideLogin",
        "OnceAutoStartByLastUserGuideLogin",
        "OnceAutoStartByLoginPagePrepose",
    };
    if (status < 0 || status >= int(std::size(names)))
        return QStringLiteral("UnknownStatus");
    return QString::fromLatin1(names[status]);
}

void addShowTasteNewPageTask(QVariantMap &parameters, int status)
{
    if (zrt::product::isDrovShelllessMode())
        return;
    parameters.insert("preventLoginWelcomeWindow", true);
    // The status is captured by value because the callback outlives this call.
    const zacctoutsdk::AccountCallbackTask task = [status](const QVariantMap &result) {
        return runTasteNewPageTask(result, status);
    };
    parameters.insert("callbackTask", QVariant::fromValue(task));
    writeLogInfo(
        QStringLiteral("ZLumoAccountSdkMgr::%1: enable show taste new page callback").arg(autoStartStatusName(status)),
        "ZLumoAccountSdkMgr::addShowTasteNewPageTask");
}

bool runTasteNewPageTask(const QVariantMap &result, int status)
{
    if (isNewProcessGuideEnabled()) {
        zrt::ZCommonSettings settings;
        // Both flags are written before the outcome is read, so a cancelled login also counts as
        // having shown the page.
        settings.setValue("newwhatsnewAutoShown", "1");
        settings.setValue("tasteNewPageShown", "1");
        const QString outcome = result.value("result").toString();
        if (outcome == QLatin1String("cancel")) {
            ZLumoAccountSdkMgr::notifyGuideLoginDialogCancelled();
            setStatusProperty(status);
            if (isNetworkBad()) {
                writeLogInfo(
                    QStringLiteral("ZLumoAccountSdkMgr::%1: network status is error").arg(autoStartStatusName(status)),
                    "ZLumoAccountSdkMgr::runTasteNewPageTask");
                // The guide dialog has been notified and the status stored by now; only the page
                // is left out.
                return false;
            }
            showTasteNewPage({QSize(), QString(), QStringLiteral("personalSettings")});
            return true;
        }
        if (outcome == QLatin1String("ok")) {
            ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
            auto *bar = window ? qobject_cast<ZDrovTabBar2024 *>(window->tabBar()) : nullptr;
            // Gives up when there is no current window or its tab bar is of another class.
            if (!bar)
                return false;
            bar->clickWhatsNewButton();
            popupNoviceTaskPanel(0, true);
            return true;
        }
        // Any other outcome opens nothing and still counts as handled.
        return true;
    }
    if (ZLumoAccountSdkMgr::isNeedShowUpdateNewPage()) {
        setStatusProperty(status);
        showTasteNewPage({NewEditionPageSize, QStringLiteral("newedition"), QStringLiteral("updateNewPage")});
    }
    return true;
}

void popupNoviceTaskPanel(int argument, bool delayed)
{
    if (delayed && drovApp) {
        // The application is the timer's context, so the call is dropped if that object goes
        // first. The second call passes false and goes straight to the library. Without an
        // application, a delayed request is carried out at once.
        QTimer::singleShot(NovicePanelDelayMs, drovApp, [argument] { popupNoviceTaskPanel(argument, false); });
        return;
    }
    static auto *library = new zrt::zsafe::ZLibrary;
    // The library object is kept for the life of the process. A failed load leaves it unloaded, so
    // the next call tries again.
    if (!library->isLoaded()) {
        library->setFileName(tasteNewPagePath());
        library->loadFramework();
    }
    if (const auto popup = library->resolve<void(int)>("PopupNoviceTaskPanel"))
        popup(argument);
}
