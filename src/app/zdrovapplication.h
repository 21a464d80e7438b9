#pragma once

#include "dozovov/app/zcoreapplication.h"
#include "zdrovexport.h"

#include <QMap>
#include <QVariant>

#include <memory>

class QWindow;
class ITabBrowserManager;
class ZArdoExamClientProcess;
class ZCoreJsApiClient;
class ZDisplayInfo;
class ZDrovAero;
class ZDrovAppInfoCollectMgr;
class ZDrovAppRunner;
class ZDrovApplicationPrivate;
class ZDrovBackupManager;
class ZDrovClientSvrProxy;
class ZDrovCloudCollectInfoMgr;
class ZDrovCloudFilesMgr;
class ZDrovCloudFilesStatusMgr;
class ZDrovCloudSvrProxy;
class ZDrovCreateFilePanelProxy;
class ZDrovIconThemeMgr;
class ZDrovIndependentInfoCollectMgr;
class ZDrovIpcCloseErrorInfoCollectMgr;
class ZDrovJsApiClient;
class ZDrovJsApiStartPageHandler;
class ZDrovLantrelHandler;
class ZDrovLaunchAiMgr;
class ZDrovMainWindow;
class ZDrovOnlineCfgMgr;
class ZDrovOpenFileSourceInfoCollectMgr;
class ZDrovOptionCenterProxy;
class ZDrovPluginCollectInfoMgr;
class ZDrovProcessHost;
class ZDrovQuorvinBadgeHandler;
class ZDrovRecentFileProxy;
class ZDrovResourceManager;
class ZDrovRodiWidgetMgr;
class ZDrovSearchHandlerMgr;
class ZDrovSecurityDocStateMgr;
class ZDrovSkin;
class ZDrovSplashScreen;
class ZDrovStartup;
class ZDrovSysInfo;
class ZDrovThumbnailMgr;
class ZDrovUpdateHelper;
class ZFileTransferProxy;
class ZLastRecordMgr;
class ZMorphManager;
struct ZDrovDirectCallBinder;

/// The shell's application object; null where the process has none, or one of another class.
#define drovApp (ZDrovApplication::instance())

/// The application object of the shell. It owns the managers of all areas, keeps the stack of main windows and serves
/// the requests of the document processes that concern no single window.
///
/// Nearly every file includes this header, so it only forward-declares; a page type is a
/// ZDrovPluginWidget::WidgetType passed as an int.
class ZDROV_EXPORT ZDrovApplication : public ZCoreApplication
{
    Q_OBJECT

public:
    ZDrovApplication(int &argc, char **argv, const QString &appName, const QString &productName,
                     const QString &version);
    ~ZDrovApplication() override;

    static ZDrovApplication *instance();

    // Start and end
    /// Runs the event loop, with the idle service around it.
    int exec();
    /// Called once by the entry, after the first main window was shown.
    void coreInitComplete();
    /// Checks the configuration files. Does not return when the product file is damaged.
    void configsTamperingError();
    /// Tells the launcher and the cloud-service process that the shell is going away.
    void launchQuitApplication();
    /// The display has gone, and the toolkit ends the process as this returns: keeps what the orderly end would have
    /// kept, as far as that needs no display and no event loop.
    void endWithoutDisplay();
    bool isAppClosing() const;
    /// Keeps the crash reporter from starting the program again after this run.
    void banRestartApp();
    /// The exported trace context of the latest close.
    QString traceCloseContext() const;
    void setTraceCloseContext(const QString &context);
    /// Asks for acceptance of the licence agreement if it is still owed; true when the program may go on. The
    /// function runs just before the dialog shows.
    bool showEulaDialog(void (*)() = nullptr);

    // Managers that the constructor makes. Most are null unless isEnableDrovApp().
    ZDrovAero *aero() const;
    ZClientSvrProxy *clientService() const override;
    ZDrovCloudFilesMgr *cloudFilesMgr() const;
    ZDrovCloudFilesStatusMgr *cloudFilesStatusMgr() const;
    ZDrovCloudSvrProxy *cloudService() const;
    /// The document centre over the cloud service's channel, in the document-centre edition only; else null.
    IZdcSvrProxy *zdcService() const override;
    ZDrovCloudSvrProxy *cloudSvrProxy() const;
    ZDrovCreateFilePanelProxy *createFilePanelProxy() const;
    ZDrovAppRunner *drovAppRunner() const;
    ZDrovSkin *drovSkin() const;
    ZDrovSplashScreen *drovSplashScreen() const;
    ZDrovStartup *drovStartupInfo() const;
    ZArdoExamClientProcess *examClientProcess() const;
    ZFileTransferProxy *fileTransferProxy() const;
    QObject *fileTurboCenter() const;
    ZDrovAppInfoCollectMgr *getAppInfoCollectMgr() const;
    ZDrovBackupManager *getBackupMgr() const;
    ZDrovCloudCollectInfoMgr *getCloudCollectInfoMgr() const;
    ZDrovIndependentInfoCollectMgr *getIndependentInfoCollectMgr() const;
    ZDrovIpcCloseErrorInfoCollectMgr *getIpcCloseErrorInfoCollectMgrr() const;
    ZDrovLantrelHandler *getLantrelConfigHandler() const;
    ZDrovOnlineCfgMgr *getOnlineCfgMgr() const;
    ZDrovPluginCollectInfoMgr *getPluginCollectInfoMgr() const;
    ZDrovRodiWidgetMgr *getRodiWidgetMgr() const;
    ZDrovIconThemeMgr *iconThemeMgr() const;
    IZAppIdleSvr *idleSvr() const override;
    /// The catalogue of the suite's apps; asking for it reads nothing.
    ZAppMgr *getAppMgr() const override;
    ZDrovLaunchAiMgr *launchAiMgr() const;
    ZMorphManager *morphManager() const;
    ZDrovProcessHost *processHost() const;
    ZDrovResourceManager *resourceManager() const;
    ZSearchHandlerMgr *searchHandlerMgr() const override;
    ZDrovSecurityDocStateMgr *securityDocStateMgr() const;
    ZDrovStartup *startupInfo() const;
    ZDrovSysInfo *sysInfo() const;

    // Managers made on first use
    ZDrovJsApiClient *drovJSApiClient();
    ZDrovJsApiStartPageHandler *drovJSApiStartPageHandler();
    ZDisplayInfo *getDisplayInfo();
    ZCoreJsApiClient *GetJsApiClient();
    ZLastRecordMgr *getLastRecordMgr();
    ZDrovOpenFileSourceInfoCollectMgr *getOpenFileSourceInfoCollectMgr();
    ZDrovQuorvinBadgeHandler *getQuorvinBadgeHandler();
    ITabBrowserManager *getTabBrowserManager();
    ZDrovThumbnailMgr *getThumbnailMgr();
    ZDrovOptionCenterProxy *optionCenterProxy();
    ZDrovDirectCallBinder *queryDrovClientBinder(const QString &appName);
    ZDrovRecentFileProxy *recentFileProxy();
    ZDrovUpdateHelper *updateHelper();

    // How the process runs
    /// Whether the tabbed shell is enabled in this process.
    bool isEnableDrovApp() const;
    /// Whether the shell runs inside a document application, without a frame of its own.
    bool isDrovShelllessMode() const override;
    bool isDirectCallMode() const;
    /// Whether every document gets a main window of its own.
    bool isDocumentIndividualWinMode() const;
    bool isInPreviewMode() const override;
    bool isOfdIndepentComponent() const;
    bool isOfficialIndepentComponent() const override;
    bool isTabsSnapshotEnabled() const;
    bool isVldTurnedOn() const;
    bool shouldInitStartPage() const;

    // What the document processes are doing
    bool isApplicationEditting() const;
    bool inAiPreviewMode() const;
    bool inAiState() const;
    bool isOmbrelRunning() const;
    bool isCoworkRunning() const;
    bool IsCanSwitchDocument() const;
    bool isOpenPreview(int pageType) const;
    bool isOpenPreviewInShellless() const;
    bool isMainWindowInOpenPreview(ZDrovMainWindow *window) const;
    /// Has the spreadsheet point out its open select-range dialog; true when the request was passed on.
    bool tipsSelectRngExist(bool exists, bool force);
    void clientEnterIOState(int app);
    void clientLeaveIOState(int app);
    /// True once any application has entered its I/O state; leaving it does not clear the flag.
    bool isClientInIOState() const;
    bool getBrowserScreenMode() const;
    void setBrowserScreenMode(bool on);
    /// Whether closing a tab is animated; off while several tabs are closed together.
    bool isTabCAAnimationEnable() const;
    void setTabCAAnimationEnable(bool enable);

    // The stack of main windows, in the order of activation, front first
    QList<ZDrovMainWindow *> mainWindows() const;
    QList<ZDrovMainWindow *> drovMainWindows() const;
    ZDrovMainWindow *currentDrovMainWindow() const;
    ZDrovMainWindow *currentOpeningMultiDrovMainWindow() const;
    ZDrovMainWindow *getOfdDrovMainWindow() const;
    /// The main window that is \a object or holds it, or null.
    static ZDrovMainWindow *findRelativeDrovMainWindow(const QObject *object);
    /// Makes and registers a window, without showing it.
    ZDrovMainWindow *newDrovMainWindow();
    ZDrovMainWindow *newDrovMainWindowStandAlone();
    /// Makes a further window with its start page, places it and shows it.
    void createDrovMainWindow();
    void addDrovMainWindow(ZDrovMainWindow *window);
    void removeMainWindow(ZDrovMainWindow *window);
    void bringFrontMainWindow(ZDrovMainWindow *window);
    void sentBackMainWindow(ZDrovMainWindow *window);
    void updateDrovMainWindows(bool alsoCentralArea);
    bool canActivatePage(ZDrovMainWindow *window, int pageType) const;
    bool isCurrentPageTypeActivate(int pageType) const;
    bool isSwitchFrom(int pageType) const;
    void focusInCurrentPage();
    QWidget *_getDialogParent(bool) const override;
    QRect dpiAwareAutoSpeculatedRect(const QRect &rect, QWidget *widget, bool *lowerDpi) const override;
    void addMainWindowActiveBlock();
    void releaseMainWindowActiveBlock();
    bool isMainWindowActiveBlock() const;

    // Putting the stack back after an open was cancelled
    QString encodeMainWindowStackSnapshot() const;
    void beginOpenCancelStackRestore(ZDrovMainWindow *window);
    void restoreMainWindowAfterOpenCancel(ZDrovMainWindow *window);

    // Modality
    /// The open modal windows of this process, the proxy of a modal document process among them.
    QList<QWindow *> getDrovModalStack() const;
    bool getModal() const;
    int getModalLevel() const;
    ZDrovMainWindow *modalMainWindow() const;
    /// The last dialog of a document process that is modal now and still on the screen; 0 when none is known.
    qint64 modalDocumentDialog() const;
    /// Opens or closes a modal request of the document process of \a pageType, whose dialog is \a winId.
    void setModal(int pageType, bool modal, bool focusAfter, qint64 winId);
    bool hasPageModal(int pageType) const;
    void removePageModal(int pageType);
    void enterAppProxyModal();
    void leaveAppProxyModal();
    /// Locks or unlocks every top-level widget that is not a tool window.
    void updateWindowBlockState(bool block);
    /// Whether the window of \a widget takes input: neither locked nor blocked by a modal window.
    /// QWidget::isEnabled() shows neither.
    bool isWindowEnabled(const QWidget *widget) const;

    // The environment
    QString getAppUserModelID() const;
    void notifySwitchSkinName(const QString &name, bool alsoCentralArea);
    void updateTimeZone();
    void rebuildDrovDeviceDependentResources();
    /// Lets the work that waits for the first main window go ahead, now or after a delay.
    void notifyThreadTimingMainWndShown();

    // File dialogs
    /// The Open command: opens what the user chooses in the main window of \a parent.
    void showOpenFileDialog(QWidget *parent, const QVariantMap &options);
    QStringList showSelectFileDialog(QWidget *parent, const QVariantMap &options, const QStringList &filterKeys,
                                     QString *cloudFileId = nullptr);
    QStringList showSaveAsFileDialog(QWidget *parent, const QString &filePath, const QString &showCloudTab,
                                     const QVariantMap &options);
    /// Records which "module&sub-module&position" of the interface led to the file.
    void setOpenFileSource(const QString &filePath, const QString &source);

    // The account
    /// True when an account is logged in; otherwise tells the user why a new document or a save is refused.
    bool checkLoginAndRequest(bool forNewDocument);
    QStringList getCloudFileidSubPageList() const;
    void sendSwitchAccountPopupClick(const QString &from, const QString &click);

    // Features that this product does not carry, kept for the modules that ask
    bool bindDrovClientDirectCall() { return false; }
    bool checkDeviceValidity() const { return true; }
    bool getMultiMainWindowStatus(bool *, bool *) const { return false; }
    bool isDisableAddToMru() const { return false; }
    bool isShellLocked() const { return false; }
    QObject *getDiscardPageMgr() const { return nullptr; }
    void startDiscardPage() {}
    void NewOfficialDocument() {}
    void closeAppWidget() {}
    void hideSplashScreen() {}
    void doLoadOnlineExtFont() {}
    void sendMessage() {}
    void showCloudClipboardDialog() {}
    void queryCloseEvent(QEvent *) {}

    bool notify(QObject *receiver, QEvent *event) override;

public slots:
    /// Asks where to save the document \a id of the process whose window is \a wid, and sends it the answer.
    void on_processHost_showSaveAsDialog(qint64 wid, qint64 id, bool isCloud = false);
    void on_sslConfigUpdate();
    void onShareFile(const QString &, const QString &, const QString &, const QString &, qint64, qint64) {}
    void onDownCloudFileFinished(const QString &, const QString &, const QString &, const QString &, const QString &,
                                 int)
    {
    }

signals:
    // Main windows
    void firstMainwindowShown(ZDrovMainWindow *window);
    void mainWindowAdded(ZDrovMainWindow *window);
    void mainWindowAboutRemove(ZDrovMainWindow *window);
    void mainWindowRemoved();
    void currentMainWindowChanged(ZDrovMainWindow *window);
    void lastMainWindowAboutQueryClose();
    void lastMainWindowAboutToClose();
    void lastMainWindowClosed();
    void sigRemoveMainWindowFinished(QWidget *window);

    // The state of the process
    void coreInited();
    void firstFileOpenedFinished();
    void modalChanged(bool modal);
    void sigLeaveModal();
    void clientIOStateChanged(int app, bool inIOState);
    void changeBrowserScreenMode(bool on);
    void sigAppActiveState(bool active);
    void sigAppDeactivated();
    void sigCloseApp();
    void willSleepNotification();
    void didWakeNotification();

    // Notices between modules
    void notifyGeneralRecommendActionMsg(const QString &message);
    void appSkinSubPackageAdded(const QString &name, const QString &path, const QString &settingsPath);
    void notifyAppSkinChange(const QString &skinName);
    void sigRecentFileRecordShow(const QString &record);
    void notifyWindowMenuChange();
    void notifyMenuChange();
    void sigSetupMenu();
    void notifyDockStarFileList(const QList<QVariantMap> &files);
    void openFileFinishForFinderExt();
    void isFinderExtEnable(const QString &state);
    void notifyShowGradeDlg();
    void openFileMsgBox(QWidget *box, bool shown);

protected:
    ZCloudSvrProxy *baseCloudService() const override;
    bool event(QEvent *event) override;

private:
    friend class ZDrovApplicationPrivate;
    const std::unique_ptr<ZDrovApplicationPrivate> d;
};
