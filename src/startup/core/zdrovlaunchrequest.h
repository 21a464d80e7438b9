#pragma once

#include "zdrovstartup.h"

/// What a launch asks for, whether the launcher or the shell has parsed its command line.
struct ZDrovLaunchRequest
{
    /// Named after the argument that makes the request.
    enum InstanceRequest { NoRequest = 0, NewInstance, NewWindow, FromTemplate, NewInstanceLink, LaunchedAsNew };
    /// Whose pipe name the next plain argument is.
    enum PipeSwitch { NoPipe = 0, ChartPipe, WebShapePipe };

    // The kind of start
    ZDrovStartup::IndependentAppType independentAppType = ZDrovStartup::IndependentAppType::None;
    ZDrovStartup::OpenMode openMode = ZDrovStartup::OpenMode::None;
    InstanceRequest instanceRequest = NoRequest;
    PipeSwitch pendingPipeSwitch = NoPipe;
    int appMode = 0;
    bool printMode = false;
    bool canNewInstance = true;
    bool ardoJsClient = false;
    bool jsAutomation = false;
    /// The key of the command channel.
    QString startupObjectName;
    /// The whole "startup_ipc=" argument.
    QString startupIpcArg;

    // What the start is to show
    /// Entries of "filecommand.h".
    QStringList fileList;
    bool noSurface = false;
    bool enableStartPage = true;
    bool enforceTop = false;
    bool showMinimized = false;
    bool openMsgCenter = false;
    bool openSkinCenter = false;
    bool storePaletteName = false;
    bool docSetMbStart = false;
    QString extCmd;
    QString msgCenterPage;
    QString msgCenterSource;
    QString skinCenterPage;
    QString skinCenterSource;
    QString accountSecurity;
    QString switchToLogin;
    QString targetPosition;
    QString webStartupLink;
    QString startupSource;

    // Work for another process
    QString chartPipeName;
    QString webShapePipeName;
    QString chartOlePipeName;
    QString cvtOfdPipeName;
    QString slydOutlinePipeName;
    QString doc2PptPipeName;
    QString aiOutlinePath;
    QString aiThemePath;
    QString aiIntentionType;

    // Actions that are carried out once; the shell empties them in the launcher's record.
    QString pluginActionInfoEx;
    QString appLaunchArgs;
    QString onlineUrlAction;
    QString operateAction;
    QString enterModeAfterOpen;
    QString academicLocateAfterOpen;
    QString softbusAction;
    QString drovDockMsg;
    QString appPageToOpen;
};
