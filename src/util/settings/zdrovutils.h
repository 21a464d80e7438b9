#pragma once

#include "zdrovexport.h"

#include <QStringList>

// The shell's feature switches. A getter is fixed at its first call, so that a change takes effect
// at the next start, unless it stands under "Read at each call". Any thread may ask.
class ZDROV_EXPORT ZDrovUtils
{
public:
    ZDrovUtils() = delete;

    // Tab bar
    static bool isTabBar2024Enabled();
    static bool usingFatTabBar();
    static bool tabBar202308PatchEnabled();
    static bool tabBar202310PatchEnabled();
    static bool tabBarCommercialCollapsable();
    static bool tabBarDelayResizingEnabled();
    static bool tabBarGeometryUpdateCallbackEnabled();
    static bool tabMenuMergeSaveAndSaveAs();
    static bool isRecoverFixedTabsEnabled();
    static bool isNewTabBtnUsingSplittedStyle();
    static bool needPredictFirstAttachNewTabText();
    static bool isCreateFilePanelAdaptiveAlignment();
    static bool isDelayUpdateCrossTerminalEntry();

    // Windows and look
    static bool supportInvaildXYAdjustShowSwitch();
    static bool supportWndMonitorDirectSwitch();
    static bool isDocumentIndividualWinSupported();
    static bool isNewBrandLook();
    static bool isBlackSkinThemeSupported();

    // Files and file associations
    static bool supportFileNotLand();
    static bool supportFileNotLandDirect();
    static bool isEnableDocOpenFailedOptimization();
    static bool enableAssoProtect();
    static bool isAssoProtectDlgEnabled();
    static bool isAssoProtectSwitchOn();

    // Account and network
    static bool usingSuiteSidEnabled();
    static bool isSupportIPAccessRestriction();
    static bool isNotIntranetVersion();

    // The command line as the process got it, before the toolkit removed its own options.
    static QStringList appArguments();

    // Read at each call
    static bool govAffairsAutoOpenTabEnabled();
    static bool showWhatsnewWhenLaunch();
    static bool isNewWhatsnewNotAutoShown();
    static bool isUpdateNewPageAutoShown();
    static bool isUpdateNewPageEnable();
    static bool isDocumentIndividualWinEnabled();
    static bool isSupportCloudDocsPrint();
    static bool isSupportOdfConvert();
    static bool isWindowDragLineMode();
    static bool supportDriveLocalFileOnLoadingPage(const QString &path);
    static bool enableLocalFileOpenHistory();
    static bool assoProtectValue(const QString &key, bool defaultValue);

    // These store a value for the next start; the getters of this run do not change.
    static void setRecoverFixedTabsEnabled(bool enabled);
    static void setTabBar2024Enabled(bool enabled);
    static void setUpdatePanelInfoEnabled(bool enabled);
    static void setNewDragTabOhosEnabled(bool enabled);
    static void setNewSplitWindowOhosEnabled(bool enabled);

    static void setNewWhatsnewAutoShown();

private:
    static bool _isRecoverFixedTabsEnabledByConfigCenter();
};
