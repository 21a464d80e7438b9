#include "znewguideostreljsapi.h"

#include "dozovov/script/zxwebviewjscontext.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/programs.h"
#include "os/x11/windows.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zprocess.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {

constexpr char IndependentModeKey[] = "6.0/ardooffice/Application Settings/independentmode";
constexpr char RoamingGroup[] = "usercenter";
constexpr char RoamingKey[] = "enableGlobalAutoRoaming";
constexpr char MiscProgram[] = "/zalmisc.exe";
constexpr char AllInOneSwitch[] = "-showallinoneex";

void postEvent(const QString &name, bool enabled)
{
    if (ZDcInfoC *stats = ZDcInfoC::instance())
        stats->postGeneralEvent(name, {{"enable_global_auto_roaming", enabled ? "true" : "false"}},
                                ZDcProbability::All);
}

} // namespace

QString ZNewGuideOstrelJsApi::switchModeTitle()
{
    return QCoreApplication::translate("ZNewGuideOstrelJsApi", "Switch window manage mode");
}

void ZNewGuideOstrelJsApi::startArdo(ZxWebViewJSContext &)
{
    emit sig_CloseWindow();
}

void ZNewGuideOstrelJsApi::switchWinMode(ZxWebViewJSContext &context)
{
    if (const os::WindowId open = os::findWindowByTitle(switchModeTitle())) {
        os::raiseWindow(open);
        os::activateWindow(open);
        context.setResult("result", true);
        return;
    }
    const QString program = os::nativeFileName(zrt::dirs::frameworks() + QLatin1String(MiscProgram));
    context.setResult("result", zrt::zsafe::ZProcess::StartDetach(program, {AllInOneSwitch}, {}, nullptr));
}

void ZNewGuideOstrelJsApi::getArdoMode(ZxWebViewJSContext &context)
{
    const bool multiple = zrt::ZBaseSettings().value(IndependentModeKey, false).toBool();
    context.setResult("result", QJsonObject{{"multiple", multiple}});
}

void ZNewGuideOstrelJsApi::getDefaultGlobalAutoRoamingState(ZxWebViewJSContext &context)
{
    context.setResult("result", QJsonObject{{"state", false}});
    postEvent("newguide_roamingbtn_show", false);
}

void ZNewGuideOstrelJsApi::setGlobalAutoRoamingState(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    if (args.isEmpty())
        return;
    const bool state = args.value("state", false).toBool();
    zrt::ZArdoCloudSettings settings;
    const QString key = QStringLiteral("%1/%2").arg(RoamingGroup, RoamingKey);
    // Off is the key's absence.
    if (state)
        settings.setValue(key, true);
    else
        settings.remove(key);
    postEvent("newguide_roamingbtn_click", state);
}
