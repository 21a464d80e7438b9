#include "zdrovupdatehelper.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"

using ardo::lumo::LumoIpcArg;

namespace {

constexpr char ForceUpdateKey[] = "updateinfo/ForceUpdateOnStart";
constexpr char CloudCall[] = "lumoIpcCall";

const char *boolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

ZDrovUpdateHelper::ZDrovUpdateHelper(QObject *parent)
    : ZUpdateHelper(parent)
{
    connect(drovApp, &ZDrovApplication::firstMainwindowShown, this, &ZDrovUpdateHelper::onFirstMainwindowShown);
    if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
        connect(cloud, &ZDrovCloudSvrProxy::socketConnected, this, &ZDrovUpdateHelper::onSocketConnect);
}

void ZDrovUpdateHelper::runArdoUpdate(const QString &arguments, const ProcessIdCallback &onProcessId)
{
    runUpdater("ardoupdate", arguments, onProcessId, false);
}

void ZDrovUpdateHelper::runRuruRivUpdate(emUpdateFrom source)
{
    runPdfUpdater(source, {}, false);
}

std::unique_ptr<os::Registry> ZDrovUpdateHelper::createCommonSettings()
{
    return std::make_unique<ZDrovCommonSettings>();
}

bool ZDrovUpdateHelper::isFilter() const
{
    return !zrt::uwp::isUwpVersion() && !(startupAppMode() & ZDrovStartup::PreviewMode);
}

void ZDrovUpdateHelper::onFirstMainwindowShown(ZDrovMainWindow *)
{
    ZDrovCommonSettings settings;
    const bool forced = settings.value(ForceUpdateKey).toBool();
    const bool crashed = drovApp->getBackupMgr()->hasCrash();
    if (!forced && !crashed)
        return;

    runUpdaterBySource(FromZalStart, false);
    m_autoUpdateExecuted = true;
    settings.remove(ForceUpdateKey);
    dozovov::postEvent("ardoupdate_execautoupdate", {{"comp", QCoreApplication::applicationName()},
                                                     {"iscrash", boolText(crashed)},
                                                     {"forceupdate", boolText(forced)}});
}

void ZDrovUpdateHelper::onSocketConnect()
{
    ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
    if (m_autoUpdateExecuted || !cloud)
        return;
    LumoIpcArg call;
    call.method = "execAutoUpdate";
    call.argMap = {{"isFilter", boolText(isFilter())},
                   {"isDrovExe", boolText(isDrovExe())},
                   {"isDrovEmbedding", boolText(isDrovEmbeddingMode())},
                   {"isDrovShellless", boolText(isDrovShelllessMode())}};
    cloud->asynCallEx(CloudCall, QVariant::fromValue(call), this, "onExecAutoUpdateCallBack");
}

void ZDrovUpdateHelper::onExecAutoUpdateCallBack(bool ok, const QString &, const ardo::lumo::LumoIpcResult &result)
{
    if (!ok || result.state != 0)
        runUpdaterBySource(FromZalStart, false);
    m_autoUpdateExecuted = true;
}

void ZDrovUpdateHelper::term()
{
    ZUpdateHelper::term();

    ZDrovCloudSvrProxy *cloud = drovApp->isDrovShelllessMode() ? nullptr : drovApp->cloudService();
    if (cloud && cloud->checkLumoRunning()) {
        LumoIpcArg call;
        call.method = "execRearrangePreReadFiles";
        cloud->asynCallEx(CloudCall, QVariant::fromValue(call), this);
    }
    if (!m_autoUpdateExecuted)
        ZDrovCommonSettings().setValue(ForceUpdateKey, true);
}
