/*
 * Gives the application its look and ties it to its surroundings: window class, icon, font, theme,
 * time zone and, in an intranet deployment, the cloud service. The private object does most of the
 * work and reaches the public one through q. Setting the font leads back here, as the toolkit
 * answers with a font-change event whose handler calls updateFontScale. The skin must exist before
 * initFont, and windowClass must be set before a window gets its platform surface, which is when
 * the event filter reads it.
 */
#include "app/zdrovapplication_p.h"

#include "cloud/files/zdrovcloudfilesmgr.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/zsecdocutilsex.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zresourceloader.h"
#include "os/programs.h"
#include "startup/core/zdrovstartup.h"
#include "startup/firstrun/eula.h"
#include "startup/switching/ztimezonemanager.h"
#include "style/skin/zdrovskin.h"
#include "update/helper/processstart.h"
#include "util/remote/zdrovonlinecfgmgr.h"
#include "util/settings/log.h"
#include "util/settings/zdrovutils.h"
#include "zrt/i18n.h"
#include "zrt/zcmc.h"

#include <QFileSystemWatcher>
#include <QIcon>
#include <utility>

namespace {

/// Tells the maintenance program that the shell asks, as opposed to an installer or a document process.
constexpr int AssoProtectSourceShell = 8;

QIcon formatIcon(const QString &name)
{
    // The name "flow_chart" gives ":/icons/flow_chart_format.ico".
    return ZDrawHelper::loadIcoIcon(QStringLiteral(":/icons/%1_format.ico").arg(name));
}

/// Empty for the types whose windows carry the suite's logo.
QString independentFormatName(ZDrovStartup::IndependentAppType type)
{
    switch (type) {
    case ZDrovStartup::IndependentAppType::Ofd:
        return zrt::zcmc::support("UseNonfinanceOFDIcon") ? "ofd" : "ofd_professional";
    case ZDrovStartup::IndependentAppType::FlowChart:
        return "flow_chart";
    case ZDrovStartup::IndependentAppType::MindMap:
        return "mind_mapping";
    default:
        return {};
    }
}

QString logoPath()
{
    if (zrt::zcmc::support("CustomBrandLogo")) {
        // An empty path from the lookup falls through to the built-in logos, so the feature alone
        // does not take the suite's logo away.
        if (QString custom = zrt::i18n::getFilePath("resource/brandlogo/zdrovane.ico"); !custom.isEmpty())
            return custom;
    }
    return zrt::zcmc::boolValue("IconConfig", "isOstrelSource") ? ":/icons/ardo_logo_white_market.ico"
                                                                : ":/icons/ardo_logo.ico";
}

} // namespace

bool ZDrovApplication::showEulaDialog(void (*beforeShow)())
{
    return ensureEulaAccepted(beforeShow);
}

QString ZDrovApplication::getAppUserModelID() const
{
    return QStringLiteral("ZDrovane");
}

// The id is the class of every top-level window and the name of the desktop entry, which is how a taskbar groups them.
void ZDrovApplicationPrivate::setAppUserModelId(const QString &suffix)
{
    const ZPerfScope perf("setAppUserModelId");
    // A suffix of "abc" gives "Tolvane.Rizoze.abc". applyWindowClass copies the value when a
    // surface is created, so a window that has its surface already keeps the class it got then.
    windowClass = "Tolvane.Rizoze." + suffix;
    QGuiApplication::setDesktopFileName(windowClass);
}

void ZDrovApplicationPrivate::initWindowIcon()
{
    // The order matters: without the shell the application's name picks the icon file and the
    // independent type is not asked. The logo is left for a type that independentFormatName
    // answers with an empty name.
    if (q->isDrovShelllessMode()) {
        q->setWindowIcon(formatIcon(q->isOfficialIndepentComponent() ? "official" : q->applicationName()));
    } else if (const QString format = independentFormatName(startup->getIndependentAppType()); !format.isEmpty()) {
        q->setWindowIcon(formatIcon(format));
    } else {
        const ZPerfScope perf("ZDrovApplication:Constructor:setWindowIcon");
        const auto span = startTraceSpanIfTracing("drov.ZDrovApplication.setWindowIcon");
        q->setWindowIcon(ZDrawHelper::loadIcoIcon(logoPath()));
    }
}

void ZDrovApplicationPrivate::initFont()
{
    const ZPerfScope perf("ZDrovApplication::initFont");
    const auto span = startTraceSpanIfTracing("drov.ZDrovApplication.initFont");
    // The theme is asked under the class name of the public object, with the skin's default font
    // passed along. The skin is used unchecked here, unlike in updateFontScale.
    const QFont font =
        ZDrawHelper::getFontFromTheme(q->metaObject()->className(), ZDrawHelper::Prop_Text, skin->getDefaultFont());
    if (font.bold() && font.italic())
        ZxLoggerLite::writeInfo("ZDrovApplication", "initFont set font bold and italic");
    QApplication::setFont(font);
}

void ZDrovApplicationPrivate::updateFontScale()
{
    // A font change can be delivered while there is no skin to compare with.
    if (!skin)
        return;
    const int size = QApplication::font().pointSize();
    const int defaultSize = skin->getDefaultFont().pointSize();
    // A font sized in pixels reports a point size of -1, and then the factor stays as it was. A
    // font of 12 points over a default of 10 gives 1.2; without the cast the integer division
    // would give 1.
    if (size > 0 && defaultSize > 0)
        ZLiteStyle::setUIFontScaleFactor(double(size) / defaultSize);
}

// In an intranet deployment the document centre takes the place of the cloud-service process.
void ZDrovApplicationPrivate::initV7Env()
{
    const ZPerfScope perf("ZDrovApplication::initV7Env");
    // A deployment's configuration may only become known after a check of it, which runs this again; once the
    // feature is there the set-up runs once, and a service that is not ready then is not asked again.
    static bool done = false;
    // The feature is tested first, so a call made before it is known leaves the flag alone. The
    // first call with the feature gets the old value false from the exchange and goes on; later
    // ones get true and return.
    if (!dozovov::isSupported(dozovov::FeatureV7Cloud) || std::exchange(done, true))
        return;
    const IZdcSvrProxy *service = q->zdcService();
    if (!service || !service->isAvailable())
        return;
    writeLogInfo("Is V7 Intranet, start init V7 env", "ZDrovApplication::initV7Env");
    // Runs ahead of the connections, and also when the service turns out to have no event object.
    onlineCfgMgr->init();

    const QObject *events = service->eventObject();
    if (!events)
        return;
    // Nothing that is connected already is connected twice.
    const char *loginChanged = SIGNAL(signalLoginStatusChanged());
    // Signals and slots are matched by their text at run time, so renaming one of them without its
    // string here still compiles but no longer connects.
    const auto once = Qt::UniqueConnection;
    if (zrt::zcmc::support("AccountSDK"))
        dozovov::connectByName(events, loginChanged, q->getAccountSDK(), SLOT(onLoginStatusChanged()), once);
    if (q->isEnableDrovApp()) {
        dozovov::connectByName(events, SIGNAL(signalAccountChangeWithCloudDocOpening(QString)), this,
                               SLOT(on_cloudSvr_cloudDocOpening(QString)), once);
    }
    if (ZSecDocUtilsEx::GetForcedToCloudMode() != 0)
        dozovov::connectByName(events, loginChanged, this, SLOT(on_userLoginStatusChanged()), once);
    if (zrt::zcmc::support("SecSSLPinning") && q->getSslPinMgr())
        dozovov::connectByName(events, loginChanged, q, SLOT(on_sslConfigUpdate()), once);
}

void ZDrovApplicationPrivate::tryToChangeApplicationTheme(bool dark)
{
    // Only a default skin that follows the system is exchanged; a skin of another kind stays
    // through a change of the system's theme.
    if (!skin || !skin->isFollowSystemTheme() || !skin->isDefaultSkin())
        return;
    const QString name =
        skin->getDefaultSkinNameByMode(dark ? ZDrovSkin::DefaultSkinMode::Dark : ZDrovSkin::DefaultSkinMode::Light);
    // A theme event that repeats the present mode ends here, without a switch or a repaint of the
    // windows.
    if (name == skin->getSkinName())
        return;
    skin->switchSkin(name, true, true, false);
    // The flag leaves the central area out of the update. The name serves overriders or callers at
    // most, as notifySwitchSkinName itself does not read it.
    q->notifySwitchSkinName(name, false);
}

void ZDrovApplication::notifySwitchSkinName(const QString &, bool alsoCentralArea)
{
    updateDrovMainWindows(alsoCentralArea);
}

// The system's zone is the link /etc/localtime, which is replaced rather than written.
void ZDrovApplicationPrivate::watchTimeZone()
{
    // A watch on the link itself would be lost when the link is replaced, so the directory is
    // watched. Any entry added to or removed from it therefore calls updateTimeZone, also when the
    // zone is the same. The manager owns the watcher, which ends with it.
    auto *watcher = new QFileSystemWatcher({QStringLiteral("/etc")}, timeZoneMgr);
    connect(watcher, &QFileSystemWatcher::directoryChanged, q, &ZDrovApplication::updateTimeZone);
}

void ZDrovApplication::updateTimeZone()
{
    if (d->timeZoneMgr)
        d->timeZoneMgr->updateTimeZone();
}

void ZDrovApplication::rebuildDrovDeviceDependentResources()
{
    ZResourceLoader().resetDeviceDependentResources();
}

void ZDrovApplicationPrivate::on_firstMainwindowShown()
{
    sendAppStartInfoColl();
    // Loads the setting that ignoreXButton goes by.
    initDisableXButtonMessage();
    if (cloudCollectInfoMgr)
        cloudCollectInfoMgr->sendFileAssoInfo();
    IZdcSvrProxy *service = q->zdcService();
    // A login is asked for only where the cloud is forced and the user is not signed in; without a
    // service the step is skipped.
    if (ZSecDocUtilsEx::GetForcedToCloudMode() != 0 && service && !service->isLogined())
        service->asyncCall("login", {});
    // All three conditions must hold, and executeAssoProtect then asks for a fourth, the switch
    // itself, before it starts anything.
    if (zrt::zcmc::support("AssoProtect") && ZDrovUtils::isAssoProtectDlgEnabled() && ZDrovUtils::enableAssoProtect())
        executeAssoProtect();
    if (cloudFilesMgr)
        cloudFilesMgr->notifyAiCanvasSessionHostStarted();
}

void ZDrovApplicationPrivate::on_firstFileOpenFinished()
{
    // The state is set before the notification, which would otherwise go out under the earlier
    // state.
    q->getThreadTiming()->setState(ZThreadTiming::FirstFileOpened);
    on_this_notifyThreadTiming();
}

void ZDrovApplicationPrivate::executeAssoProtect()
{
    if (ZDrovUtils::isAssoProtectSwitchOn()) {
        // The program is started with "-assoprotect" and "-source=8".
        startProcessElevated(os::programPath(os::Program::Maintenance),
                             {"-assoprotect", QStringLiteral("-source=%1").arg(AssoProtectSourceShell)});
    }
}
