#pragma once

#include "zdrovstartup.h"

/// The state of ZDrovStartup.
class ZDrovStartupPrivate
{
public:
    // The kind of start
    ZDrovStartup::IndependentAppType independentAppType = ZDrovStartup::IndependentAppType::None;
    ZDrovStartup::PrestartType prestartType = ZDrovStartup::NotPrestarted;
    int appMode = 0;
    bool canNewInstance = true;
    bool independentMode = false;
    bool prestartInUse = true;
    bool drovQuickstart = false;
    bool jsAutomation = false;
    bool silenceMode = false;
    bool processInitComplete = false;

    // What the start is to show
    QStringList fileList;
    bool needOpenFile = false;
    bool noSurface = false;
    bool enableStartPage = true;
    bool enforceTop = false;
    bool showMinimized = false;
    bool openMsgCenter = false;
    bool openSkinCenter = false;
    bool storePaletteName = false;
    QString msgCenterPage;
    QString msgCenterSource;
    QString skinCenterPage;
    QString skinCenterSource;
    QString forcedSkinName;
    QString switchToLogin;
    QString targetPosition;

    // Values for other areas
    QString aiIntentionType;
    QString aiOutlinePath;
    QString aiThemePath;
    QString chartOlePipeName;
    QString cvtOfdPipeName;
    QString slydOutlinePipeName;
    QString doc2PptPipeName;
    QStringList componentSwitchTabInfo;
    QString pluginActionInfoEx;
    QString softbusAction;
    QString drovDockMsg;
    QString launchChannel;
    QString launchFilePath;
    QString launchSource;
    QString smartDispatchFinal;
    QString smartDispatchRealFormat;
    QString smartDispatchTargetWt;
};
