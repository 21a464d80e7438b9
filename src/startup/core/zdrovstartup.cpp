#include "zdrovstartup_p.h"

#include "app/boot/hostinterface.h"
#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "resourcemanagement/startupipc/zstartupipcsvr.h"
#include "util/system/instancenames.h"
#include "zrt/product.h"

ZDrovStartup::ZDrovStartup(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZDrovStartupPrivate>(this))
{
    ZPerfScope perf("ZDrovStartup::ZDrovStartup");
    d->independentMode = zrt::product::isIndependentMode();
    if (IZHostStartupInfoProvider *launcher = hostStartupInfoProvider()) {
        d->hostStartupInfo = launcher->startupInfo();
        d->hostLaunchInfo = launcher->launchInfo();
    }

    if (d->hostStartupInfo) {
        d->initFromDrovHostStartupInfo(d->hostStartupInfo);
    } else {
        d->nameStartupObject();
        if (drovApp && drovApp->isEnableDrovApp()) {
            d->_doParseCmdLine(QCoreApplication::arguments());
            d->_doStartupInit();
        }
    }
    sendStartInfo({});
}

ZDrovStartup::~ZDrovStartup()
{
    stopCheckMsgTimer();
    ZStartupIpcSvr::instance()->closeStartEvent();
}

ZDrovMainWindow *ZDrovStartupPrivate::currentWindow()
{
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

ZDrovBackupManager *ZDrovStartupPrivate::backupManager()
{
    return drovApp ? drovApp->getBackupMgr() : nullptr;
}

bool ZDrovStartupPrivate::isShellless()
{
    return drovApp && drovApp->isDrovShelllessMode();
}

void ZDrovStartupPrivate::nameStartupObject()
{
    if (!independentMode) {
        startupObjectName = InstanceNames::sharedStartupObject();
        return;
    }

    QString appName;
    if (isShellless())
        appName = QCoreApplication::applicationName();
    else if (const IZHostStartupInfoProvider *launcher = hostStartupInfoProvider())
        appName = launcher->value("prestarted_app");
    _setIndependAppType(ZDrovStartup::string2AppType(appName));
}

void ZDrovStartupPrivate::_setIndependAppType(IndependentAppType type)
{
    independentAppType = type;
    startupObjectName = InstanceNames::packaged(
        QStringLiteral("ardooffice_%1_starup_object").arg(ZDrovStartup::independentAppTypeToString(type)));
}

void logStartup(const QString &message)
{
    ZxLoggerLite::writeInfo("ZDrovStartup", message);
}
