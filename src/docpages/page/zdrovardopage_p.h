#pragma once

#include "zdrovardopage.h"

#include <QPointer>

class ZDrovCloseHandler;
class ZDrovCrashWidgetBase;
class ZDrovCrashWidgetGetter;
class ZDrovCustomWidget;
class ZDrovIpcCloseMonitor;
class ZDrovNotFoundWidget;
class ZDrovWindowLoadingWidget;
class ZExceptionNotFoundWidgetAdapter;

/// The state of ZDrovArdoPage, and the handlers that only it connects to.
class ZDrovArdoPagePrivate : public QObject
{
    Q_OBJECT

public:
    static constexpr char logTag[] = "ZDrovArdoPage";

    /// A move into this page that waits for the client window.
    struct PendingAttach
    {
        QPointer<ZDrovArdoSubPage> source;
        QPointer<ZDrovArdoSubPage> placeholder;
    };

    /// One text of an extended function whose files are being opened.
    struct ExtendedFuncFile
    {
        QString path;
        bool waiting = false;
    };

    explicit ZDrovArdoPagePrivate(ZDrovArdoPage *page);

    ZDrovMainWindow *mainWindow() const;
    static bool isPDF(const QString &path);

    // Commands and messages of the document process
    void on_processHost_sendCommand(qint64 wid, const QString &command);
    void on_processHost_sendDrovDockMessage(qint64 wid, const QString &json);
    void onDocEnforceEditFlag(const QString &fileId, const QString &fileName, const QString &historyId);
    void onShowSyncBubble(const QString &fileId, const QString &fileName);
    void notifyDockContainerUpdates(const QString &docId, const QVariantMap &info);
    /// False without a process.
    bool doTriggerWriteOfficial(const QVariantMap &params);
    void onContainedWindowReadyTriggerWriteOfficial();

    // Cloud documents
    void on_processHost_notifyDrovOpenCloudFile(qint64 wid, const QVariantMap &args);
    void on_processHost_notifyDrovOpen3rdCloudFile(qint64 wid, const QVariantMap &args);
    void on_processHost_notifyGetZdcResult(qint64 wid, const QString &json);

public slots:
    // The loading widget of the cloud service is connected to these by name.
    void onDownCloudFileFinished(const QString &docPath, const QString &fileId, const QString &fileName,
                                 const QString &historyId, const QString &permission, int docId, qint64 fileVersion,
                                 bool readingModeTag, const QString &shmId);
    void onDownCloudFileFinishedV2(const QVariantMap &result);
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
    QString pendingWebStartup;
    int pendingCancelOpen = 0;

    // Extended functions
    QList<ExtendedFuncFile> extendedFuncBatch;
    QList<QStringList> extendedFuncsAfterBatch;

    // Widgets
    QStackedLayout *stackedLayout = nullptr;
    ZDrovArdoPage::ContainerPageWidgetType currentWidgetType = ZDrovArdoPage::NothingShown;
    ZDrovWindowContainerWidget *container = nullptr;
    QWidget *blankWidget = nullptr;
    ZDrovCrashWidgetGetter *crashWidgetGetter = nullptr;
    ZDrovCrashWidgetBase *crashWidget = nullptr;
    QWidget *crashAdapter = nullptr;
    ZDrovNotFoundWidget *notFoundWidget = nullptr;
    ZExceptionNotFoundWidgetAdapter *notFoundAdapter = nullptr;
    ZDrovCustomWidget *customWidget = nullptr;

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
