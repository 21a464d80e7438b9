#pragma once

#include "zdrovardopage.h"

#include <QPointer>

class ZDrovCloseHandler;
class ZDrovCrashWidgetBase;
class ZDrovCrashWidgetGetter;
class ZDrovIpcCloseMonitor;
class ZDrovServicesCobClient;
class ZDrovWindowLoadingWidget;

/// The state of ZDrovArdoPage, and the handlers that only it connects to.
class ZDrovArdoPagePrivate : public QObject
{
    Q_OBJECT

public:
    using ProxyStrategy = ZDrovPage::ProxyStrategy;
    using ShownType = ZDrovArdoPage::ContainerPageWidgetType;

    static constexpr char logTag[] = "ZDrovArdoPage";
    // The parties that can keep input from the client window.
    static constexpr char clientShownControl[] = "clientShown";
    static constexpr char unFakeHideControl[] = "unFakeHide";

    /// A move into this page that waits for the client window.
    struct PendingAttach
    {
        QPointer<ZDrovArdoSubPage> source;
        QPointer<ZDrovArdoSubPage> placeholder;
        QMetaObject::Connection placeholderDestroyed;
    };

    /// One text of an extended function whose files are being opened.
    struct ExtendedFuncFile
    {
        QString path;
        bool waiting = false;
    };

    explicit ZDrovArdoPagePrivate(ZDrovArdoPage *page);

    static void log(const QString &message);
    ZDrovMainWindow *mainWindow() const;
    static bool isPDF(const QString &path);
    /// Whether the launch that started the shell was for this page's application.
    bool isLaunchedApplication() const;
    /// The same, for a launch that is embedded in another program or silent.
    bool servesBackgroundLaunch() const;
    /// Whether the main window has a page besides the start page and those of this type.
    bool hasOtherPages() const;

    // Construction
    void connectProcessHost();
    void followFakeHide();

    // The process and its window
    void on_applicationConnected(int type);
    void on_applicationDestroyed(bool isCrash);
    void on_containedWindowAdded();
    void on_containedWindowSetParentCompleted();
    void forgetClient(bool isCrash);
    void settleCurrentDocument(bool isCrash);

    // What the client window asks of the main window
    void on_processHost_mainWindowActivated(qint64 wid, bool activate);
    void on_processHost_mainWindowVisible(qint64 wid, bool visible);
    void on_processHost_mainWindowSetGeometry(qint64 wid, int x, int y, int width, int height);
    void on_processHost_mainWindowMinimumSizeChanged(qint64 wid, int width, int height);
    void on_processHost_changeMainWindowWindowState(qint64 wid, int state);
    void on_processHost_changeContainedWindowPosition(qint64 wid, int x, int y);
    void on_processHost_changeFloatingCtrlsState(qint64 wid, bool operable);
    void on_processHost_notifyCaptionChanged(qint64 wid, const QString &text);
    void on_processHost_notifyDocumentModified(qint64 wid, const QString &json);
    /// The main window, if \a wid is the hosted window.
    ZDrovMainWindow *mainWindowFor(qint64 wid) const;
    void setDrovVisible(ZDrovMainWindow *window, bool visible);
    void showShelllessWindow(ZDrovMainWindow *window);
    bool ownsCurrentTab(const ZDrovMainWindow *window) const;

    // The client window's input
    bool isClientShown() const;
    void updateClientGeometry();
    void activateClient();
    void setMultiClientOperable(const char *control, bool operable);
    void on_mainWindowFakeHideChanged(bool fakeHidden);

    // Widgets
    void initWidget(ShownType type);
    void initContainer();
    void initCrashWidget();
    void initNotFoundWidget();
    void discardCustomWidget();
    void addToLayout(QWidget *widget);
    void makeCurrent(QWidget *widget);
    void hideCoveredContainer();
    void hideFailurePagesBehind();
    /// Puts the windows of the native widgets below the page into the window that the page is now drawn in.
    void adoptNativeWindows();
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Makes a failure page the current one, or the blank one when there is none to show.
    void showFailurePage(QWidget *page);
    void showClientWindow();
    void showCrashWidget(bool newCrash);
    void showNotFoundWidget();
    void showCustomWidget(const QVariantMap &args);

    // The loading widget
    /// In whichever form the page uses; null before the first request, and when the cloud service's is gone.
    QWidget *loadingWidget() const;
    bool isLoadingWidgetVisible() const;
    void initLoadingWidget();
    bool initCloudLoadingWidget();
    void showLoadingWidget(const QVariantMap &args);
    void addLoadingPage(int documentId, const QVariantMap &args);
    void logLoadingStep(const char *step) const;

    // Statistics from the process
    void onReceiveStageMessage(int type, int stage);
    void onReceiveHandleFileOpenningInfo(int type, int handleMode, quint32 number, const QString &json);
    void onReceiveHandleFileSavingInfo(int type, int handleMode, const QString &json);

    // Requests
    /// A sub page without a window, for a document that is still to be asked for.
    ZDrovArdoSubPage *prepareSubPage(int documentId, bool newCreate);
    /// Appends it to the page's list and to the main window's; false when there is no such list.
    bool addSubPage(ZDrovArdoSubPage *subPage, ProxyStrategy strategy, ZDrovSubPage *relative);
    bool hasVisibleSubPage() const;
    void makePageCurrent();
    void on_newDocumentFinished();
    void on_openFilesFinished(ZDrovArdoSubPage *subPage);
    bool guideLogin();
    ZDrovArdoSubPage *recoverItem(const ZDrovWorkAreaRecoverItem &item);
    ZDrovArdoSubPage *prepareExport(ZDrovMainWindow *window, const QString &file, const QVariantMap &options);
    void onCloseExportPdfPage(const QString &from);
    void onFeedbackExportPdf(const QString &id);
    void onRetryExportPdf(const QString &id);

    // Extended functions
    bool preHandleExtendedFunc(const QStringList &request);
    void doHandleExtendedFunc(const QStringList &request);
    void postHandleExtendedFunc(const QString &path);
    bool isAwaitedByBatch(const QString &path) const;
    void endExtendedFuncBatch(bool send);

    // Moving documents here
    ZDrovArdoSubPage *makePlaceholder(int position, ZDrovArdoSubPage *source);
    void parkAttach(ZDrovArdoSubPage *source, ZDrovArdoSubPage *placeholder);
    void replayPendingAttaches();
    /// Leaves their documents in the tabs that they were to come from.
    void abandonPendingAttaches();

    // Closing
    /// The handler that is closing the page, or else one of its documents.
    ZDrovCloseHandler *closeHandler() const;
    void ensureCloseMonitor();
    /// Stops timing the process's answer, and gives the handler that waited for it, if any.
    ZDrovCloseHandler *stopWaitingForClient();
    void recordStep(const char *operation, const QString &step, bool isError = false) const;
    void queryCloseWhileLoading(QEvent *event);
    void askClientToClose(ZDrovServicesCobClient &client);
    void finishCloseWithoutClient(ZDrovCloseHandler *handler);
    void on_subpages_subPageRemoved(ZDrovSubPage *subPage);
    /// Whether the page holds no document but the placeholder of a move that failed, if even that.
    bool holdsNoDocument() const;
    void on_processHost_blockPagesEmptyAutoClose(qint64 wid, const QString &key, bool block);
    void on_processHost_notifyNotAutoCloseWhenEmpty(qint64 wid, bool notAutoClose);

    // Commands and messages of the document process
    void on_processHost_sendCommand(qint64 wid, const QString &command);
    void on_processHost_sendDrovDockMessage(qint64 wid, const QString &json);
    void onShowSyncBubble(const QString &fileId, const QString &fileName);
    void notifyDockContainerUpdates(const QString &docId, const QVariantMap &info);
    /// False without a process.
    bool doTriggerWriteOfficial(const QVariantMap &params);
    void onContainedWindowReadyTriggerWriteOfficial();

    // Cloud documents
    void on_processHost_notifyDrovOpenCloudFile(qint64 wid, const QVariantMap &args);
    void on_processHost_notifyDrovOpen3rdCloudFile(qint64 wid, const QVariantMap &args);
    void on_processHost_notifyGetZdcResult(qint64 wid, const QString &json);
    void on_openCloudFilesFinished();
    bool isOwnWindow(qint64 wid) const;

public slots:
    // The loading widget of the cloud service is connected to these by name.
    void onDownCloudFileFinished(const QString &docPath, const QString &fileId, const QString &fileName,
                                 const QString &historyId, const QString &permission, int docId, qint64 fileVersion,
                                 bool readingModeTag, const QString &shmId);
    void onDownCloudFileFinishedV2(const QVariantMap &result);
    void onDocEnforceEditFlag(const QString &fileId, const QString &fileName, const QString &historyId);
    void onDownloadFileSuccess(const QString &path, int documentId);
    void slot_downloadFailed(int documentId, const QString &message);

public:
    ZDrovArdoPage *const q;

    bool isNewCreate = false;
    QString pageTitle;
    QString caption;

    // The document process
    bool clientCrashed = false;
    /// While set, a new client window is not shown before its document is back.
    bool crashedBeforeReload = false;
    /// When false, a crash closes the current document instead of showing the crash page.
    bool showCrashOnEnd = true;
    ZDrovMultiControlBool clientOperable;

    // What waits for the process or its window
    QList<QStringList> pendingPrintRequests;
    QList<QStringList> pendingExtendedFuncs;
    QList<PendingAttach> pendingAttaches;
    /// Set while a parked move is made now that the client window is there.
    bool replayingAttach = false;
    /// The placeholder of a move that failed, while the page has held nothing else: no document of the process is
    /// in the page, so its close asks the process nothing.
    QPointer<ZDrovArdoSubPage> failedMovePlaceholder;
    bool holdsOnlyFailedMove = false;
    QString pendingWebStartup;
    int pendingCancelOpen = 0;

    // Extended functions
    QList<ExtendedFuncFile> extendedFuncBatch;
    QList<QStringList> extendedFuncsAfterBatch;

    // Widgets
    QStackedLayout *stackedLayout = nullptr;
    ShownType currentWidgetType = ZDrovArdoPage::NothingShown;
    ZDrovWindowContainerWidget *container = nullptr;
    QWidget *blankWidget = nullptr;
    ZDrovCrashWidgetGetter *crashWidgetGetter = nullptr;
    ZDrovCrashWidgetBase *crashWidget = nullptr;
    QWidget *crashAdapter = nullptr;
    // The failure pages' library makes these.
    QWidget *notFoundWidget = nullptr;
    QWidget *notFoundAdapter = nullptr;
    QWidget *customWidget = nullptr;

    // The loading widget is the page's own or one from the cloud service; the first request decides for good.
    ZDrovWindowLoadingWidget *ownLoadingWidget = nullptr;
    QPointer<QWidget> cloudLoadingWidget;
    bool loadingWidgetInLumoDlg = false;
    /// Milliseconds since the epoch.
    qint64 loadingStartTime = 0;

    // Closing
    ZDrovIpcCloseMonitor *closeMonitor = nullptr;
    QMap<QString, bool> autoCloseBlocks;
    bool notAutoCloseWhenEmpty = false;

    ZDrovOpenPreviewLoadHelper *openPreviewLoadHelper = nullptr;
    ZDrovSaveFileSourceInfoCollectMgr *saveFileSourceCollector = nullptr;
};
