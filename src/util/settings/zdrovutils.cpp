#include "zdrovutils.h"

#include "dozovov/core/edition.h"
#include "os/process.h"
#include "util/settings/log.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>

#include <atomic>

using zrt::zcmc::support;

namespace {

constexpr int LastVersionWithUpdatePage = 11;

bool centreFlag(const QString &key, bool defaultValue)
{
    return ZCCCommonSettings().value(key, defaultValue).toBool();
}

bool commonFlag(const QString &key, bool defaultValue)
{
    return zrt::ZCommonSettings().value(key, defaultValue).toBool();
}

bool functionSwitch(const QString &name)
{
    return zrt::product::getFuncSwitchState(name, true);
}

bool loggedSwitch(const QString &name, const QString &context)
{
    const bool on = support(name);
    writeLogInfo(QStringLiteral("`zrt::product::isSupported(%1)` returns %2.").arg(name).arg(on), context);
    return on;
}

bool isClassicPrivateDeployment()
{
    return dozovov::isSupported(dozovov::FeaturePrivateDeployment) && !dozovov::isSupported(dozovov::FeatureV7Cloud);
}

bool editionAllowsSplitButton()
{
    if (!support("PDFDrovNewTabBtnUsingSplittedStyle"))
        return false;
    return support("DrovTabBarNewDocButtonSplittedMode")
           || !(zrt::product::isIndependentMode() || isClassicPrivateDeployment() || support("IntranetVersion"));
}

bool tabBarFeature(const QString &forcingSwitch, const QString &key)
{
    return ZDrovUtils::isTabBar2024Enabled() && (support(forcingSwitch) || centreFlag(key, true));
}

// A configuration-centre flag that is written only when it changes. It starts from the value in effect for this run
// and then follows what was last written: compared with the starting value alone, a change back to it during the run
// would be skipped, and the next run would start from the value that was given up. A failed write is tried again.
class StoredFlag
{
public:
    StoredFlag(const char *key, bool inEffect, const char *logContext = nullptr)
        : m_key(key)
        , m_logContext(logContext)
        , m_value(inEffect)
    {
    }

    void set(bool value)
    {
        if (m_value.exchange(value) == value)
            return;
        if (m_logContext)
            writeLogInfo(QStringLiteral("ZCCCommonSettings::setValue(%1, %2).").arg(m_key).arg(value), m_logContext);
        if (!ZCCCommonSettings().setValue(m_key, value))
            m_value = !value;
    }

private:
    const char *const m_key;
    const char *const m_logContext;
    std::atomic_bool m_value;
};

} // namespace

bool ZDrovUtils::isTabBar2024Enabled()
{
    static const bool on = !support("DrovTabBar2024") || loggedSwitch("tabBar2024Type", "isTabBar2024Enabled");
    return on;
}

bool ZDrovUtils::usingFatTabBar()
{
    static const bool on = commonFlag("usingFatTabBar", true);
    return on;
}

bool ZDrovUtils::tabBar202308PatchEnabled()
{
    static const bool on = centreFlag("tabBar202308PatchEnabled", true);
    return on;
}

bool ZDrovUtils::tabBar202310PatchEnabled()
{
    static const bool on = centreFlag("tabBar202310PatchEnabled", true);
    return on;
}

bool ZDrovUtils::tabBarCommercialCollapsable()
{
    static const bool on = centreFlag("tabBarCommercialCollapsable", isTabBar2024Enabled());
    return on;
}

bool ZDrovUtils::tabBarDelayResizingEnabled()
{
    static const bool on = centreFlag("tabBarDelayResizingEnabled", true);
    return on;
}

bool ZDrovUtils::tabBarGeometryUpdateCallbackEnabled()
{
    static const bool on = centreFlag("tabBarGeometryUpdateCallbackEnabled", true);
    return on;
}

bool ZDrovUtils::tabMenuMergeSaveAndSaveAs()
{
    static const bool on = centreFlag("tabMenuMergeSaveAndSaveAs", true);
    return on;
}

bool ZDrovUtils::isRecoverFixedTabsEnabled()
{
    static const bool on = support("UseRecoverFixedTabsCfg")
                               ? loggedSwitch("recoverFixedTabsAbility", "isRecoverFixedTabsEnabled")
                               : _isRecoverFixedTabsEnabledByConfigCenter();
    return on;
}

bool ZDrovUtils::isNewTabBtnUsingSplittedStyle()
{
    static const bool on =
        editionAllowsSplitButton() && (usingFatTabBar() || commonFlag("isNewTabBtnUsingSplittedStyle", true));
    return on;
}

bool ZDrovUtils::needPredictFirstAttachNewTabText()
{
    static const bool on = commonFlag("needPredictFirstAttachNewArdoTabText", true);
    return on;
}

bool ZDrovUtils::isCreateFilePanelAdaptiveAlignment()
{
    static const bool on = functionSwitch("isCreateFilePanelAdaptiveAlignment");
    return on;
}

bool ZDrovUtils::isDelayUpdateCrossTerminalEntry()
{
    static const bool on = functionSwitch("isDelayUpdateCrossTerminalEntry");
    return on;
}

bool ZDrovUtils::supportInvaildXYAdjustShowSwitch()
{
    static const bool on = commonFlag("supportInvaildXYAdjustShowSwitch", true);
    return on;
}

bool ZDrovUtils::supportWndMonitorDirectSwitch()
{
    static const bool on = commonFlag("supportWndMonitorDirectSwitch", true);
    return on;
}

bool ZDrovUtils::isDocumentIndividualWinSupported()
{
    static const bool on = zrt::zcmc::boolValue("DocumentIndividualWinMode", "supported");
    return on;
}

bool ZDrovUtils::isNewBrandLook()
{
    static const bool on = functionSwitch("NewBrand365");
    return on;
}

bool ZDrovUtils::isBlackSkinThemeSupported()
{
    static const bool on = !isClassicPrivateDeployment() && support("BlackSkinTheme");
    return on;
}

bool ZDrovUtils::supportFileNotLand()
{
    static const bool on = functionSwitch("SupportFileNotLand");
    return on;
}

bool ZDrovUtils::supportFileNotLandDirect()
{
    static const bool on = supportFileNotLand() && functionSwitch("SupportFileNotLandDirect");
    return on;
}

bool ZDrovUtils::isEnableDocOpenFailedOptimization()
{
    static const bool on = ZDrovCommonSettings().value("isEnableDocOpenFailedOptimization", true).toBool();
    return on;
}

bool ZDrovUtils::enableAssoProtect()
{
    static const bool on = ZDrovCommonSettings().value("zalmisc/fileassoinfo/enableAssoProtect", true).toBool();
    return on;
}

bool ZDrovUtils::isAssoProtectDlgEnabled()
{
    static const bool on = assoProtectValue("AssoProtectDlg", true);
    return on;
}

bool ZDrovUtils::isAssoProtectSwitchOn()
{
    static const bool on = assoProtectValue("AssoProtectSwitch", false);
    return on;
}

bool ZDrovUtils::usingSuiteSidEnabled()
{
    static const bool on = centreFlag("usingZalsidEnabled", true);
    return on;
}

bool ZDrovUtils::isSupportIPAccessRestriction()
{
    static const bool on = zrt::product::getFuncRegSwitchState("isSupportIPAccessRestriction", true,
                                                               {"Tolvane", "ArdoCloud", {"usercenter"}});
    return on;
}

QStringList ZDrovUtils::appArguments()
{
    static const QStringList arguments = commonFlag("supportAppOriginalCmdLineArgs", true)
                                             ? os::processArguments(QCoreApplication::applicationPid())
                                             : QCoreApplication::arguments();
    return arguments;
}

bool ZDrovUtils::govAffairsAutoOpenTabEnabled()
{
    return centreFlag("govAffairsAutoOpenTabEnabled", true);
}

bool ZDrovUtils::showWhatsnewWhenLaunch()
{
    return commonFlag("showWhatsnewWhenLaunch", true);
}

bool ZDrovUtils::isNewWhatsnewNotAutoShown()
{
    return !commonFlag("newwhatsnewAutoShown", false);
}

bool ZDrovUtils::isUpdateNewPageAutoShown()
{
    return commonFlag("updateinfo/UpdateNewPageAutoShown", false);
}

bool ZDrovUtils::isUpdateNewPageEnable()
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("updateinfo");
    if (!settings.value("UpdateNewPageEnable").toBool())
        return false;
    if (settings.value("LastUpdateMode").toString() != QLatin1String("auto"))
        return true;
    bool isNumber = false;
    const int oldMajorVersion = settings.value("LastOldVersion").toString().section('.', 0, 0).toInt(&isNumber);
    return isNumber && oldMajorVersion <= LastVersionWithUpdatePage;
}

bool ZDrovUtils::isDocumentIndividualWinEnabled()
{
    static const bool configured = zrt::zcmc::boolValue("DocumentIndividualWinMode", "enabled");
    return ZDrovSettings().value("Application Settings/documentIndividualWinEnabled", configured).toBool();
}

bool ZDrovUtils::isSupportOdfConvert()
{
    return ZDrovCommonSettings().value("onlineOdfConvertSetting", support("isSupportOdfConvert")).toBool();
}

bool ZDrovUtils::isWindowDragLineMode()
{
    static const bool checked = commonFlag("checkWndDragLineModeEnabled", true);
    return checked && os::Registry(os::Hive::User, "Control Panel/Desktop").value("DragFullWindows", 1).toInt() == 0;
}

bool ZDrovUtils::assoProtectValue(const QString &key, bool defaultValue)
{
    return ZDrovCommonSettings().value("zalmisc/assoprotectinfo/" + key, defaultValue).toBool();
}

void ZDrovUtils::setRecoverFixedTabsEnabled(bool enabled)
{
    static StoredFlag flag("recoverFixedTabsEnabled", isRecoverFixedTabsEnabled(),
                           "ZDrovUtils::setRecoverFixedTabsEnabled");
    flag.set(enabled);
}

void ZDrovUtils::setTabBar2024Enabled(bool enabled)
{
    static StoredFlag flag("tabBar2024Enabled", isTabBar2024Enabled(), "ZDrovUtils::setTabBar2024Enabled");
    flag.set(enabled);
}

void ZDrovUtils::setUpdatePanelInfoEnabled(bool enabled)
{
    constexpr const char *Key = "updateinfopanelenabled";
    static StoredFlag flag(Key, centreFlag(Key, false), "ZDrovUtils::setUpdatePanelInfoEnabled");
    flag.set(enabled);
}

void ZDrovUtils::setNewDragTabOhosEnabled(bool enabled)
{
    constexpr const char *Key = "newDragTabOhosEnabled";
    static StoredFlag flag(Key, tabBarFeature("DrovTabDragOhos", Key));
    flag.set(enabled);
}

void ZDrovUtils::setNewSplitWindowOhosEnabled(bool enabled)
{
    constexpr const char *Key = "newSplitWindowOhosEnabled";
    static StoredFlag flag(Key, tabBarFeature("SplitMultiMainWindowOhos", Key));
    flag.set(enabled);
}

void ZDrovUtils::setNewWhatsnewAutoShown()
{
    zrt::ZCommonSettings().setValue("newwhatsnewAutoShown", "1");
}

bool ZDrovUtils::_isRecoverFixedTabsEnabledByConfigCenter()
{
    const QString key = QStringLiteral("recoverFixedTabsEnabled");
    const bool on = centreFlag(key, false);
    writeLogInfo(QStringLiteral("`ZCCCommonSettings::value(%1)` returns %2.").arg(key).arg(on),
                 "ZDrovUtils::_isRecoverFixedTabsEnabledByConfigCenter");
    return on;
}
