#pragma once

#include "pages/model/zdrovsubpage.h"
#include "zdrovexport.h"
#include "zrt/zbackupcenterhelper.h"

#include <QMap>

#include <functional>

class OpenReport;
class ZDrovArdoPage;
class ZDrovCloseHandler;
class ZDrovIpcCloseMonitor;
class ZDrovServicesCobClient;
enum class OpenKeyPoint : quint8;
struct ZDrovFileItem;

namespace ardo::lumo {
class GetCloudFileInfoResult;
}

/// One document of a document process, shown as one tab.
///
/// A sub page is born either for a request of its page, and then has no window id until the process has opened the
/// document, or for a window that the process announced. It outlives the process: after a crash it loads again.
class ZDROV_EXPORT ZDrovArdoSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    using TextMap = QMap<QString, QString>;

    /// How the document is to be loaded. The numbers travel to the loading page and the cloud service.
    enum OpenDocMode : int {
        NoOpenMode = 0,
        NewDocumentMode = 1,
        /// A recovery whose file was not found.
        RecoverAsNewMode = 2,
        OpenDocumentMode = 3,
        RecoverDocumentMode = 4,
        OpenCloudMode = 5,
        /// The window exists already and only changes its page.
        AttachMode = 6,
        PlexaTemplateMode = 7,
        DownloadMode = 8,
        NewCloudMode = 9,
    };
    enum AttachValue : int { AttachOk = 0, AttachFailed = 1 };
    enum CooperationMode : int { NoCooperation = 0, InCooperation = 1 };
    /// The bits of getEncrytType().
    enum EncryptType : quint32 { SecurityEncrypt = 0x1, HardwareEncrypt = 0x2, PasswordEncrypt = 0x4 };
    /// The value of getSecDocControl() that makes the end of an open call notifyDocOutWard().
    static constexpr quint64 OutwardSecDocControl = 1;

    ZDrovArdoSubPage(ZDrovSubPages *list, qint64 id);
    ~ZDrovArdoSubPage() override;

    /// Takes over what identifies the document, without any signal.
    void copyProperties(const ZDrovArdoSubPage *other);

    // Identity
    /// The id of the document's window in its process; 0 until that exists.
    qint64 getID() const { return m_id; }
    void setID(qint64 id) { m_id = id; }
    /// The number under which the page asked for the document.
    int documentID() const { return m_documentID; }
    void setDocumentID(int documentID) { m_documentID = documentID; }
    QString getDocPath() const { return m_strDocPath; }
    void setDocPath(const QString &path, bool updateCloudInfo = true);
    /// The path under which the document comes back after a crash.
    QString getRecoverFileId() const { return m_recoverFileId; }
    bool isBackupFile() const { return m_bBackupFile; }
    ZBackupCenterHelper::BKFileInfo_tag getBackupFileInfo() const { return m_backupFileInfo; }
    qint64 getParentId() const { return m_parentId; }
    void setParentId(qint64 id) { m_parentId = id; }
    QString getParentDocPath() const { return m_parentDocPath; }
    void setParentDocPath(const QString &path) { m_parentDocPath = path; }
    bool isOleDoc() const { return m_bOleDoc; }
    void setOleDoc(bool ole) { m_bOleDoc = ole; }
    bool isChartDataSource() const { return m_bChartDataSource; }
    void setChartDataSource(bool source) { m_bChartDataSource = source; }
    bool isTurboDoc() const { return false; }

    // What the opener hands over
    OpenDocMode getOpenDocMode() const { return m_openDocMode; }
    void setOpenDocMode(OpenDocMode mode);
    void setPassword(const QString &password) { m_password = password; }
    QVariantMap getFileInfoMap() const { return m_fileInfoMap; }
    void setFileInfoMap(const QVariantMap &info) { m_fileInfoMap = info; }
    QVariantMap getDownloadInfo() const { return m_downloadInfo; }
    void setDownloadInfo(const QVariantMap &info) { m_downloadInfo = info; }
    /// Does nothing for a document that is not downloaded.
    void setDownloadedFilePath(const QString &path);
    void setOpenFileFrom(const QString &from) { m_openFileFrom = from; }
    quint64 getMbControl() const { return m_mbControl; }
    void setMbControl(quint64 control) { m_mbControl = control; }
    int getRecordType() const { return m_recordType; }
    void setRecordType(int type) { m_recordType = type; }
    bool isHideOpenDocument() const { return m_bHideOpenDocument; }
    void setHideOpenDocument(bool hide) { m_bHideOpenDocument = hide; }
    /// Whether the tab becomes current when its window shows.
    bool isVisibleActive() const { return m_bVisibleActive; }
    void setVisibleActive(bool active) { m_bVisibleActive = active; }
    const QString &ctorTraceparent() const { return m_ctorTraceparent; }

    // State and title
    bool isDirty() const { return m_bDirty; }
    void setDirty(bool dirty);
    bool isExportingPdf() const { return m_bExportingPdf; }
    void setExportingPdf(bool exporting) { m_bExportingPdf = exporting; }
    void setWindowTitle(const QString &title) override;
    /// Prefixes \a name with a mark for each state that the process has appended to it in \a title.
    void setupFileStatus(QString title, QString &name, bool exists);
    /// Whether \a title carries the mark of unsaved changes; \a out is the title without it.
    static bool splitTtileInfo(const QString &title, QString &out);

    // Loading
    void load();
    bool isLoading() const { return m_bLoading; }
    /// Whether the process has been asked for this document and has not shown it yet, or had not when it ended. A tab
    /// that waits to be shown before it asks is not opening.
    bool isOpeningInProcess() const { return m_bActivating || m_bLoading || m_bOpeningWhenProcessEnded; }
    void setLoading(bool loading, bool stopPageLoading = true);
    /// With \a needInit false it only switches to the loading page, which goes on with what it shows; with it, the
    /// page is made when the loading widget has none.
    void showLoadingWidget(bool needInit);
    bool checkIsShowLoadingWidget() const { return m_bShowLoadingWidget; }
    bool isOpenPreviewLoading() const override;
    /// Binds the sub page to the window that the process has made for it.
    void attachToExistSubpage(qint64 id, const QString &title, const QString &path);
    bool isReloading() const { return m_bReloading; }
    /// A reloading sub page may not be removed.
    void setReloading(bool reloading);
    void reloadDocument();
    /// What the tab says of an open that failed before the document came, as its download's; empty otherwise.
    QString openFailure() const { return m_openFailure; }
    void setOpenFailure(const QString &message) { m_openFailure = message; }
    /// What the tab says of a document that has not come, in a line: how far its fetch has got or, with \a failed,
    /// why it cannot be opened. Empty for a document that is open, or that is being opened from its file.
    QString unopenedStatus(bool *failed) const;
    bool isCrash() const { return m_bCrashed; }
    void setCrashFlag(bool crashed) { m_bCrashed = crashed; }
    /// The process crashed with changes that no backup holds, which are gone; the tab then no longer counts as dirty.
    bool lostUnsavedChanges() const { return m_bUnsavedChangesLost; }
    /// The backup that a reload of the document loads, which its application has on record; empty when there is none.
    QString recordedBackup() const;
    void showCrashWidget(bool flag);

    // Activating, closing and moving
    bool needActive() override;
    bool needRecoverActive() override;
    bool activate(const QString &param = QString(), bool force = true) override;
    bool close() override;
    /// Whether loading still blocks a close.
    bool isLoadingStopClose() const;
    /// Something that kept the tab from closing has ended: a tab closed meanwhile closes now, unless it still loads.
    void closeIfLoaded();
    /// Asks the process again whether the document may close; true when the question was sent.
    bool sendQueryArdoSubpageClose();
    QString getComponentNameForCloseTimeout() const;
    bool isMoveAble() const override;
    bool isAttachFailed() const { return m_attachValue == AttachFailed; }
    void setAttachValue(AttachValue value) { m_attachValue = value; }
    bool isAttachingOtherMainWindow() const { return m_bAttachingOtherMainWindow; }
    void setAttachingOtherMainWindow(bool attaching) { m_bAttachingOtherMainWindow = attaching; }
    void setPendingAttach(bool pending) { m_bPendingAttach = pending; }
    bool isSupportSnapshot() const override { return true; }

    // Protection, as the process reports it
    /// The answer arrives with docInfoUpdated().
    void queryDocInfo();
    bool isEncryted() const { return m_bEncrypted; }
    quint32 getEncrytType() const { return m_encryptType; }
    bool isSecurityDoc() const { return m_bSecurityDoc; }
    bool isSecrecyDoc() const { return m_bSecrecyDoc; }
    bool isSeccontrolDoc() const { return m_bSecControlDoc; }
    quint64 getSecControlType() const { return m_secControlType; }
    bool isAuthenticated() const { return m_bAuthenticated; }
    const QString &getFileIcv() const { return m_fileIcv; }
    quint64 getSecDocControl() const { return m_secDocControl; }
    void setSecDocControl(qint64 control) { m_secDocControl = quint64(control); }

    // Cloud state
    TextMap getClouldFileInfo() const { return m_cloudFileInfo; }
    /// A drive id that is known survives every update.
    void setCloudFileInfo(const TextMap &info);
    TextMap getCloudFileArgs() const { return m_openCloudFileArgs; }
    void setOpenCloudFileArgs(const TextMap &args) { m_openCloudFileArgs = args; }
    bool isCooperated() const { return m_coopMode != NoCooperation; }
    void setCoopMode(CooperationMode mode);
    bool isCloudFileOnReadingMode() const { return m_bCloudFileOnReadingMode; }
    void setCloudFileOnReadingMode(bool on);

    void runApp(const QString &appId, const QString &source);
    bool sendGetZdcMessage(const QString &message);

    // Cloud identity and the titles that follow from it
    bool isHistoryVersion() const;
    bool isHistoryVersionFile() const;
    bool isSecretFolderFile(const QString &path) const;
    bool isRoamingFile(const QString &path) const;
    bool isShareRecvFile(const QString &path) const;
    bool isUnvisibleFileInArdoDrive(const QString &path) const;
    QString ensualReadingModeTitle(const QString &title);
    void ensurePreCloudFileTitle(QString &title) const;
    QString ensureArdoPrintTempFileTitle(const QString &title) const;
    void clearCloudFileReadingModeTag(const QString &path);
    bool getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *item) override;

    // Commands and notices for the document process
    void docSave();
    void docSaveAs();
    void docShowProperty();
    void docEncryption();
    void docShareLink(const QString &shareFrom);
    void docTransfer(const QString &shareFrom);
    void docUploadToCloud();
    void docCloudRefresh();
    void docCloudReset();
    void docCloudUploadRightNow();
    void docShowCloudFileHistroy();
    /// With \a reportAnswer the answer arrives with sigDocMethodCallResult().
    bool docMethodCall(const QString &method, const TextMap &arguments, bool reportAnswer);
    void triggerCmd(const QString &cmd);
    void transmitComponentSwitchTab();
    void transmitPluginActionEx();
    /// Calls the cloud dialogs of the process. \a done is called only with an answer that is not empty.
    void zlumodlgCall(const QString &method, const TextMap &arguments,
                      const std::function<void(const TextMap &)> &done = {});
    void insertPictureToDocument(int requestId, const QString &path);
    void notifyDocOutWard();
    bool notifyDrovDockMessage(const QString &message);
    /// Breaks off the loading of an open preview.
    void notifyClientSubWindowBreakIO();

    // The tab menu and sharing
    bool checkIsSupportRename2021();
    void checkSharePanelExportAction(const QString &from);
    void showSaveDlgBySendMyDevice(const TextMap &args);

public slots:
    /// The second step of load(), which a download or an open preview may hold back.
    void on_this_load();

signals:
    void docInfoUpdated(const QMap<QString, QString> &info);
    void dirtyChanged();
    void newDocumentFinished();
    void openFilesFinished();
    void recoverDocumentFinished();
    void afterSave(bool pathChanged, const QString &oldPath);
    void closeExportPdfPage(const QString &path);
    void docDestroyed();
    void insertPictureResult(int requestId, bool ok);
    void sigShowSyncBubble(const QString &fileId, const QString &fileName);
    void stateIconChanged();
    void sigDocPathChanged();
    void sigCloudFileStateChanged(const QMap<QString, QString> &state);
    void sigCloudFileOnReadingModeChanged(bool reading);
    void sigFileLoadFinished(const QString &path, const ZDrovPluginWidget::WidgetType &type);
    void sigDocMethodCallResult(const QMap<QString, QString> &result);
    void sigFileOpenSucceedFinderExt();

protected:
    void queryCloseEvent(QEvent *event) override;
    void doClose() override;
    void onParentSubPagesChanged(ZDrovSubPages *oldList, ZDrovSubPages *newList) override;
    void doMoveTo(ZDrovMainWindow *target, int index) override;
    ZDrovTabDelegate *createTabDelegate(QWidget *parent) override;
    virtual void makeShowLoadingArgs(QVariantMap &args);
    /// Sends the request that the open mode asks for.
    void executeLoad(bool showClient);
    void doAttachContextMenuActions(ZDrovMenu *menu) override;

protected slots:
    /// The cloud service answers by name.
    void onGetCloudFileInfo(bool ok, const QString &message, const ardo::lumo::GetCloudFileInfoResult &result);

private slots:
    // Every sub page hears every process; see isOwnWindow().
    void on_processHost_applicationDestroyed(int pageType, bool crashed);
    void on_processHost_subWindowDestroyed(int pageType, qint64 id, const QString &traceparent);
    void on_processHost_cancelSubWindowDestroyed(qint64 windowId, qint64 id);
    void on_processHost_subWindowActivated(qint64 windowId, qint64 id);
    void on_processHost_subWindowVisible(qint64 windowId, qint64 id, bool visible);
    void on_processHost_subWindowTitleChanged(qint64 windowId, qint64 id, const QString &title);
    void on_processHost_subWindowStateIconChanged(qint64 windowId, qint64 id, const QString &icon);
    void on_processHost_subWindowDocAfterSave(qint64 windowId, qint64 id, const QString &path, qint64 cloudVersion);
    void on_processHost_subWindowDocPathChanged(qint64 windowId, qint64 id, const QString &path);
    void on_processHost_notFoundDocWhenRecover(qint64 windowId, int documentId);
    void on_processHost_reloadDocument(qint64 windowId, qint64 id, int documentId, const QString &path,
                                       bool enableMacros);
    void on_processHost_updateBackupFileId(qint64 windowId, qint64 id, const QString &fileId, bool isBackup);
    void on_processHost_docInfoChanged(qint64 windowId, qint64 id, const QMap<QString, QString> &info);
    void on_processHost_subWindowInfoChanged(qint64 windowId, qint64 id, qint64 newId, const QString &title,
                                             const QString &extra);
    void On_ProcessHost_subWindowInOfficialViewChanged(qint64 windowId, qint64 id, int viewType);
    void On_ProcessHost_subWindowInOfficialModeViewChanged(qint64 windowId, qint64 id, int viewType);
    void on_processHost_subWindowRemovable(int windowId, int documentId, bool removable);
    void on_processHost_coopCancelOpenFile(int documentId);
    void on_processHost_coopUpdateLoadingProcess(int documentId);
    void on_processHost_docCoopStatusChanged(int documentId, bool cooperating);
    void on_processHost_tabColor(qint64 windowId, qint64 id, int color);
    void on_processHost_tabFontBold(qint64 windowId, qint64 id, bool bold);
    void on_processHost_notifyDocTurboEnabled(int documentId, bool enabled);
    void on_processHost_sigSubTabbarAloneModeChange(bool) {}

    void on_page_containedWindowAdded();
    void on_page_containedWindowSetParentCompleted();
    void on_cloudFileStateChanged(const QString &path, const QMap<QString, QString> &info);
    void onLoadFile(int requestId);
    void onLoadingFile(int requestId);
    void onSubWindowRemoved(bool removed);
    void onOpenFilesFinishied();

    void onReloadCloudFile(qint64 windowId, qint64 id);
    void onAccountChanged();

    // The entries of the tab menu
    void on_action_activeTabPage();
    void on_action_docSave();
    void on_action_docSaveAs();
    void on_action_docSaveToCloud();
    void on_action_docShare();
    void on_action_docViewAndEdit();
    void on_action_docSendFile();
    void on_action_docSendDevice();
    void on_action_docTransfer();
    void on_action_docOpenLocation();
    void on_action_docOpenCloudDiskLocation();
    void on_action_docProperties();
    void on_action_docRename2021();
    void on_action_history_version();
    void on_action_local_file_history_version();
    void on_action_copyLink();
    void on_action_docAirDropFile() {}

private:
    /// The bits of m_docPermissionFlags.
    enum DocPermission : quint32 { SaveEnabled = 0x1, SaveAsEnabled = 0x2, SaveVisible = 0x4, SaveAsVisible = 0x8 };

    /// The page, or null when it is no document page.
    ZDrovArdoPage *ardoPage() const;
    /// The page, but only while it hosts a window in which the document is open.
    ZDrovArdoPage *hostingPage() const;
    /// Whether a notification about document window \a id of top-level window \a windowId means this document.
    bool isOwnWindow(qint64 windowId, qint64 id) const;
    QString getReadingModePrefix() const;
    void updateWindowTitle();
    QString withStateMarks(const QString &title);
    void applyReportedTitle(const QString &title);
    void connectProcessHost();
    void connectList(ZDrovSubPages *list);
    ZDrovTab *tabInMainWindow();

    // Loading
    /// Takes a new document id when the end of a process has left none; true when it did.
    bool ensureDocumentID();
    bool keepsUnsavedCloudText() const;
    void prepareCloudRecovery();
    void dispatchRequest();
    /// What follows the request to the process: the actions that the start or a download left for the document.
    void followRequest();
    void showClientWindow();
    void downloadIfRecoveryIsGone(const ZDrovArdoPage *page);
    void addCloudLoadingArgs(QVariantMap &args) const;
    QString getLoadingTips() const;
    void stopLoading();
    void releaseWaitingClose();
    /// Whether this process hands writer documents that are not of its kind to the other writer's process.
    bool mayLoadbyOtherComponent() const;
    /// Hands the document to the other writer's process when \a official, what its package says, does not fit this
    /// one; whether that process now has it.
    bool loadbyOtherComponent(bool newFile, bool official);
    bool execLoadingBreakCloseHandlerFinish();
    void notifyRecordFinishLoading();

    // Requests and their replies
    struct FileRequest;
    void newDocument();
    void openDocument();
    void sendOpenDocument(OpenReport report);
    /// Where this process hands documents to the other writer, sends a request once the looks at packages asked before
    /// it have been told, with the answer of one at \a paths.
    void sendAfterEarlierLooks(const QStringList &paths, std::function<void(const QVector<bool> &official)> send);
    /// Sends \a request behind the looks at packages asked before it.
    void sendInTurn(void (ZDrovArdoSubPage::*request)());
    void recoverDocument();
    void openPlexaTemp();
    TextMap takeOpenParameters();
    void beginFileRequest();
    bool sendFileRequest(const FileRequest &request, ZDrovServicesCobClient *client, const ZDrovFileItem &file);
    void onNewDocumentReply();
    void closeUncreatedDocument();
    static void onOpenReply(const FileRequest &request, int result);
    void finishOpen(const FileRequest &request);
    static void onRecoverReply(const FileRequest &request, int result);
    void finishRecover(const FileRequest &request);
    void onPlexaTempReply();
    void reopenFromCloud();
    void recoverAsNew();
    void giveUpRecovery(ZDrovArdoPage *page);

    // Activating and closing
    void activateWindow(ZDrovArdoPage *page);
    bool activateWithoutWindow(ZDrovArdoPage *page);
    /// Null unless a close of the sub page is under way.
    ZDrovCloseHandler *closeHandler() const;
    void ensureCloseMonitor();
    /// No answer to a close is awaited from the process any more.
    void stopWatchingClose();
    void queryCloseWhileLoading(QEvent *event);
    void closeIfAskedWhileLoading();
    bool hasWindowToAsk();
    void askProcessToClose(ZDrovServicesCobClient *client);
    void onQueryCloseReply(int result);
    void abortArdoPageCloseHandler();

    // Statistics
    /// The document id or, after the end of the process, the last one.
    int openRecordId() const;
    /// A stage that names the kind of file.
    OpenReport describeOpen(OpenKeyPoint keyPoint) const;
    QString perfDocKey() const;
    void closeOpenRecord() const;
    void sendNewDocInfo() const;
    void sendOpenDocInfoColl() const;
    void sendRecoverInfo(bool recovered) const;

    // Cloud identity
    bool _isCloudFileByCloudInfo() const;
    void onQueryDocInfoReply(const TextMap &reply);
    void clearLastReord();
    QString getCurDocPath() const;
    /// For a backup, the path under which it is recovered.
    QString effectivePath() const;
    void handlePageIdxInfo();

    // Notices
    void notifyDocCloseInfo();
    void notifyOnlineFileAction();
    bool notifyStartPage(const QString &message);

    // The tab menu and sharing
    void addSaveActions(ZDrovMenu *menu);
    void addSaveToCloudAction(ZDrovMenu *menu);
    void addShareActions(ZDrovMenu *menu);
    void addLocationActions(ZDrovMenu *menu, bool inCloud);
    void addRecommendedApps(ZDrovMenu *menu);
    void addHistoryAction(ZDrovMenu *menu, bool inCloud);
    void addCopyLinkAction(ZDrovMenu *menu);
    void addRenameAction2021(ZDrovMenu *menu);
    void addShareFileAction(ZDrovMenu *menu);
    void addShareSendAction(ZDrovMenu *menu);
    void closeExportPDFPage();
    void sendShareSubMenuShowInfo();
    void showSendMyDevicePanel();
    void openVirtualCloudDisk();
    void onActionDocTransfer();
    void onActionSendMyDevice();
    /// Calls \a send unless the user cancels.
    void askToSaveBeforeSending(const QString &fileName, const std::function<void()> &send);
    void askProcessToSaveBeforeSending();
    /// Runs \a command, which speaks to the process about this document, at once or, while the document is on its way
    /// there, once it has arrived.
    void runWhenLoaded(const std::function<void()> &command);
    void runAfterLoad();
    void dropCommandAfterLoad();

    // Identity
    qint64 m_id;
    int m_documentID;
    /// What m_documentID was when the process ended.
    int m_lastDocumentID = -1;
    /// That of the page that made the sub page.
    const ZDrovPluginWidget::WidgetType m_pageType;
    QString m_strDocPath;
    QString m_recoverFileId;
    bool m_bBackupFile = false;
    ZBackupCenterHelper::BKFileInfo_tag m_backupFileInfo;
    qint64 m_parentId = 0;
    QString m_parentDocPath;
    bool m_bOleDoc = false;
    bool m_bChartDataSource = false;
    bool m_bDirty = false;
    bool m_bExportingPdf = false;

    // From the opener
    OpenDocMode m_openDocMode = NoOpenMode;
    QString m_password;
    QVariantMap m_fileInfoMap;
    QVariantMap m_downloadInfo;
    QString m_openFileFrom;
    quint64 m_mbControl = 0;
    int m_recordType = 0;
    bool m_bHideOpenDocument = false;
    bool m_bVisibleActive = true;

    // Loading
    /// A load was asked for and waits for the document's window.
    bool m_bActivating = false;
    /// The request is with the process.
    bool m_bLoading = false;
    /// The requests sent or about to be, counted: an open that waits for a look at the document's package, which tells
    /// which writer takes it, goes on only while it is the latest.
    quint32 m_requests = 0;
    /// An open waits for that look, and what follows the request with it.
    bool m_bOpenWaitsForWriter = false;
    bool m_bShowLoadingWidget = false;
    bool m_bReloading = false;
    QString m_reloadDocPath;
    bool m_bEnableMacros = false;
    bool m_bCrashed = false;
    QString m_openFailure;
    bool m_bUnsavedChangesLost = false;
    bool m_bCrashWidgetShown = false;
    bool m_bOpeningWhenProcessEnded = false;
    std::function<void()> m_afterLoad;
    /// What was asked while the document loaded, and is asked again once it has; each includes those before it.
    enum class AfterLoading : quint8 { Nothing, CloseTab, CloseWindow, Quit };
    AfterLoading m_closeAfterLoading = AfterLoading::Nothing;
    /// How the tab was closed, when that is what waits.
    ClosePageMode m_tabCloseModeAfterLoading = NotClosing;
    bool m_bRecoverFileNotFound = false;
    QString m_loadTraceparent;
    const QString m_ctorTraceparent;
    QPointer<QObject> m_loadingTipsProxy;

    // Closing and moving
    ZDrovIpcCloseMonitor *m_closeMonitor = nullptr;
    bool m_bClosed = false;
    bool m_bSubWindowDestroyed = false;
    /// The window is gone, and the tab only waits for the rest of its main window's close.
    bool m_bDestroyedWhileClosing = false;
    AttachValue m_attachValue = AttachOk;
    bool m_bAttachingOtherMainWindow = false;
    bool m_bPendingAttach = false;

    // Protection
    quint32 m_docPermissionFlags = ~0U;
    bool m_bEncrypted = false;
    quint32 m_encryptType = 0;
    bool m_bSecurityDoc = false;
    bool m_bSecrecyDoc = false;
    bool m_bSecControlDoc = false;
    quint64 m_secControlType = 0;
    quint64 m_secDocControl = 0;
    bool m_bAuthenticated = false;
    QString m_fileIcv;

    // Cloud
    TextMap m_cloudFileInfo;
    TextMap m_openCloudFileArgs;
    QString m_permission;
    CooperationMode m_coopMode = NoCooperation;
    bool m_bCloudFileOnReadingMode = false;
    /// The title carries getReadingModePrefix().
    bool m_bReadingModeTitle = false;
};
