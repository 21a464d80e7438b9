#pragma once

#include "zdrovlaunchrequest.h"
#include "zdrovstartup.h"

#include "os/event.h"
#include "os/namedmutex.h"
#include "startup/core/zdrovstartupsignal.h"
#include "util/system/zdrovsharedmemory.h"

class ZDrovBackupManager;
class ZDrovMainWindow;
class ZTasksExecutor;
struct ZDrovHostLaunchInfo;
struct ZDrovHostStartupInfo;
namespace Channel {
class Batch;
}

/// The state of ZDrovStartup and the steps of its work.
class ZDrovStartupPrivate : public ZDrovLaunchRequest
{
public:
    using IndependentAppType = ZDrovStartup::IndependentAppType;
    using OpenMode = ZDrovStartup::OpenMode;

    /// How a list of file commands is to be run.
    struct FileCmdOptions
    {
        bool showFrontMainWin = false;
        /// The commands come from a later launch.
        bool fromMemoryCmd = false;
        OpenMode openMode = OpenMode::None;
        /// While a dialog is open, a link to the browser page goes to a new instance.
        bool compatModal = false;
    };

    /// What is left to do for the later launches once their markers have been read.
    struct MemoryCmd
    {
        QStringList items;
        OpenMode openMode = OpenMode::None;
        bool showToFront = false;
        bool compatModal = false;
        bool newWindow = false;
        bool ipcNamed = false;
        bool openMsgCenter = false;
        bool openSkinCenter = false;
        bool openAccountSecurity = false;
        QString msgCenterPage;
        QString msgCenterSource;
        QString skinCenterPage;
        QString skinCenterSource;
        QString accountSecurity;
        QString targetPosition;
    };

    explicit ZDrovStartupPrivate(ZDrovStartup *startup)
        : q(startup)
    {
    }

    // These give null, or false, without the application object.
    static ZDrovMainWindow *currentWindow();
    static ZDrovBackupManager *backupManager();
    static bool isShellless();

    // Learning what the launch asks for
    void nameStartupObject();
    void _setIndependAppType(IndependentAppType type);
    /// \a arguments begins with the program.
    void _doParseCmdLine(const QStringList &arguments);
    void initFromDrovHostStartupInfo(ZDrovHostStartupInfo *record);
    void updateNeedOpenFile();
    void enterPrestart();
    void stopInstallerWatch();
    void exitIfInstallerWaits() const;

    // A new instance, or a hand-over
    void _doStartupInit();
    bool _mutiInstByCmdLine() const;
    void settleInstanceWithBackups(bool shellFound);
    void loadBackups() const;
    bool handOver();

    // Commands of later launches
    void StartIpcServer();
    void onMemoryModify();
    void postCommandEvent() const;
    void onCommandEvent();
    void _execMemoryCmd();
    void storeMarkerValues(const Channel::Batch &batch);
    void readRemainingItems(const Channel::Batch &batch, MemoryCmd &command);
    void _execMemoryCmdImpl(const MemoryCmd &command);
    void releasePrestart(bool showToFront);

    // File commands, links and special starts
    void _processFileCmds(const QStringList &files, const FileCmdOptions &options);
    void _processMsOfficeProtocol(const QStringList &arguments, ZDrovMainWindow *window) const;
    static bool isWebStartupEnabled();
    void _processZalWebStartup(const QString &link) const;
    void _processZalWebStartup();
    void _processNewFromJumplist(const QString &appName) const;
    void _processApp();
    void _processAppArdo() { _processApp(); }
    void _processAppForMac() const;
    bool _isDocSlimCommandLine() const;
    void _parseComponentSwitchTabInfo(const QStringList &links);
    /// Whether there was one to open.
    bool openPendingAppPage();

    // The login at start
    static bool isLogined();
    static void _showLoginFailToast();

    ZDrovStartup *const q;

    // The launcher's records, which it owns
    ZDrovHostStartupInfo *hostStartupInfo = nullptr;
    const ZDrovHostLaunchInfo *hostLaunchInfo = nullptr;

    // The kind of start
    bool independentMode = false;
    bool drovQuickstart = false;
    bool silenceMode = false;
    bool needOpenFile = false;
    bool processInitComplete = false;
    ZDrovStartup::PrestartType prestartType = ZDrovStartup::NotPrestarted;
    bool prestartInUse = true;
    std::unique_ptr<os::NamedMutex> prestartMutex;
    /// Runs while a prestarted instance waits unused, for it to make way for an installer.
    int installerWatchTimer = 0;

    // The command channel
    std::unique_ptr<ZDrovSharedMemory> commandMemory;
    std::unique_ptr<ZDrovStartupSignal> startupSignal;
    /// Held from the start of a process that is to read the channel until it first has.
    std::unique_ptr<os::NamedMutex> readerTurn;
    /// Items that were read from the channel and have not run yet.
    QStringList memoryCommand;
    /// The commands that are running, for the trace.
    QStringList lastRawCommand;
    ZTasksExecutor *deferredCmdExecutor = nullptr;
    /// The launch found an instance, but its request could not pass the channel.
    bool handOverRefused = false;
    /// The entries that could not.
    QStringList tooLongEntries;
    bool commandEventDeferred = false;
    bool hasRunMemoryCmd = false;
    bool modalMessageShown = false;
    std::unique_ptr<os::Event> notRespondEvent;
    int notRespondCount = 0;

    // Values for other areas
    QString forcedSkinName;
    QStringList componentSwitchTabInfo;
    QString launchChannel;
    QString launchFilePath;
    QString launchSource;
    QString smartDispatchFinal;
    QString smartDispatchRealFormat;
    QString smartDispatchTargetWt;
};

/// An information line under the start-up object's tag.
void logStartup(const QString &message);
