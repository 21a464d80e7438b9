#pragma once

#include "zdrovexport.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class ZDrovProcessHostPrivate;
class ZDrovServicesCobClient;
class ZIPCServerConnection;

namespace ardo::zdrov {
class zdrovservicesCobSvIf;
}

/// Joins the shell and a document component that runs in the same process. The process host owns all of it.
struct ZDrovDirectCallBinder
{
    /// For the component's calls into the shell; null outside direct-call mode.
    ardo::zdrov::zdrovservicesCobSvIf *handler = nullptr;
    /// For the shell's calls; the component makes itself its direct target.
    ZDrovServicesCobClient *client = nullptr;
    /// For the component's own use.
    bool locked = false;
};

/// The shell's end of the document-process service. A call of a document process becomes one of the signals, on the
/// main thread; calls into a process go through the client of its page type.
///
/// A page type is a ZDrovPluginWidget::WidgetType. \c wid is a process's top-level window, \c id one of its document
/// windows, and \c docId the number under which a page asked for a document.
class ZDROV_EXPORT ZDrovProcessHost : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovProcessHost(QObject *parent = nullptr);
    ~ZDrovProcessHost() override;

    /// Starts to listen under \a name, unless the server listens already or the shell is in direct-call mode.
    void initServer(const QString &name);
    bool isServerListening() const;
    /// Serves a connection that the server has accepted. The descriptor becomes the client id. Null, and the
    /// connection refused, when the service's code cannot be loaded.
    std::shared_ptr<ZIPCServerConnection> incomingConnection(quint32 socketDescriptor);

    /// The client for the process that serves \a pageType; empty when there is none.
    std::shared_ptr<ZDrovServicesCobClient> cobClient(int pageType);
    /// As cobClient(), but empty unless the client's channel is open.
    static std::shared_ptr<ZDrovServicesCobClient> getGoodCobClient(int pageType);
    std::vector<std::shared_ptr<ZDrovServicesCobClient>> directClients() const;
    ZDrovDirectCallBinder *queryDrovClientBinder(const QString &appName);

    /// For the suite's modules: these emit sigRodiAppChildAdded() and sigRodiAppChildRemoved().
    void rodiAppChildAdded(const QString &appName, qint32 childId, bool flag);
    void rodiAppChildRemoved(const QString &appName, qint32 childId);

    /// Announces the end of a process that may not have announced it itself.
    void on_applicationProcessExit(int pageType, bool crashed);

signals:
    // Processes and connections
    void clientConnected(int clientId);
    void clientDisconnected(int clientId);
    void applicationConnected(int pageType, qint32 clientId, const QString &traceparent);
    void applicationDestroyed(int pageType, bool crashed, const QString &traceparent);
    void notifyHeartbeat(const QString &mainType, const QString &subType, qint32 action, qint64 nextHeartBeatMsc,
                         qint64 curMsc, const QMap<QString, QString> &extInfo);
    void notifyDrovSingleDocument(qint64 wid, bool isSingleDocument);
    void notifyThumbnailsCacheChanged(bool caching);
    void setAppDevMode();

    // The state of an application
    void setModal(int pageType, bool modal, bool activate, qint64 widTarget);
    void setAppEditting(int pageType, bool editing);
    void setIsAIPreview(int pageType, bool preview);
    void setAICopilotState(int pageType, qint32 state, bool canSwitchDocument);
    void setIsOpenPreview(int pageType, bool preview);
    void setIsOmbrelRunning(int pageType, bool running);
    void setIsCoworkRunning(int pageType, bool running);
    void notifyDrovAction(const QString &appName, qint32 action, qint32 value, const QString &data);

    // A process's top-level window
    void mainWindowAdded(const QString &appName, qint64 pageId, qint64 wid, bool visible, const QString &traceparent);
    void mainWindowRemoved(qint64 wid);
    void mainWindowDestroyed(const QString &appName, qint64 wid);
    void mainWindowActivated(qint64 wid, bool activeNoSubPages);
    void mainWindowVisible(qint64 wid, bool visible);
    void mainWindowSetGeometry(qint64 wid, qint32 x, qint32 y, qint32 width, qint32 height);
    void mainWindowMinimumSizeChanged(qint64 wid, qint32 width, qint32 height);
    void mainWindowIOProgress(qint64 wid, bool isOpen, qint32 percent);
    void mainWindowShowToFront(qint64 wid);
    void changeMainWindowWindowState(qint64 wid, qint32 state);
    void changeInnerWindowPosition(qint64 wid, qint32 x, qint32 y);
    void changeFloatingCtrlsState(qint64 wid, bool operable);
    void notifyCaptionChanged(qint64 wid, const QString &caption);
    void setHeaderBarVisible(qint64 wid, bool visible);
    void sigFullscreenChange(bool fullscreen, qint64 wid);
    void sigSubTabbarAloneModeChange(bool aloneMode);
    void blockPagesEmptyAutoClose(qint64 wid, const QString &reason, bool block);
    void notifyNotAutoCloseWhenEmpty(qint64 wid, bool notAutoClose);

    // Its further top-level windows
    void rodiAppChildAdded(int pageType, qint64 childWid, bool isSelectRangeDialog);
    void rodiAppChildRemoved(int pageType, qint64 childWid);
    void sigRodiAppChildAdded(int pageType, long childId, bool flag);
    void sigRodiAppChildRemoved(int pageType, long childId);

    // Document windows
    void subWindowAdded(qint64 wid, qint64 id, const QString &title, const QString &fullPath, bool visible,
                        bool isOleDoc, bool isChartDataSource);
    void subWindowRemoved(qint64 wid, qint64 id);
    void subWindowDestroyed(int pageType, qint64 id, const QString &traceparent);
    void cancelSubWindowDestroyed(qint64 wid, qint64 id);
    void subWindowActivated(qint64 wid, qint64 id);
    void subWindowVisible(qint64 wid, qint64 id, bool visible);
    void subWindowTitleChanged(qint64 wid, qint64 id, const QString &title);
    void subWindowStateIconChanged(qint64 wid, qint64 id, const QString &icon);
    /// \a cloudVersion: for a copy of a cloud file, the version that the saved changes began from; 0 where not known.
    void subWindowDocAfterSave(qint64 wid, qint64 id, const QString &fullPath, qint64 cloudVersion);
    void subWindowDocPathChanged(qint64 wid, qint64 id, const QString &fullPath);
    void subWindowInfoChanged(qint64 wid, qint64 id, qint64 newId, const QString &title, const QString &fullPath);
    void subWindowInOfficialViewChanged(qint64 wid, qint64 id, qint32 docViewType);
    void subWindowInOfficialModeViewChanged(qint64 wid, qint64 id, qint32 docViewType);
    void notifySubWindowRemovable(qint32 wid, qint32 docId, bool removable);
    void activateSubWindowByDocumentFullName(const QString &fullName);
    void docInfoChanged(qint64 wid, qint64 id, const QMap<QString, QString> &docInfo);
    void reloadDocument(qint64 wid, qint64 id, qint32 docId, const QString &fullPath, bool enableMacros);
    void notifyDocumentModified(qint64 wid, const QString &message);
    void notifyDocTurboEnabled(qint32 docId, bool enabled);
    void sendLoadingMessage(qint32 docId, qint32 percent, const QString &text);
    void sigPdfAnnotationTypeChange(qint32 flag);

    // Tabs
    void requestChangeTabReAttachEnable(qint64 wid, qint64 id, const QString &fullPath);
    void newDefaultTab();
    void popupTabTip(qint64 id);
    void popupNewToCloudTip(qint64 id);
    void notifyDrovTabColor(qint64 wid, qint64 id, qint32 color);
    void notifyDrovTabFontBold(qint64 wid, qint64 id, bool bold);
    void notifyIdMsoIsDisable(const QString &idMso);

    // Requests to open, create and print
    void drovOpenFiles(qint64 wid, const QStringList &files, const QVariantMap &extParams, const QString &appName,
                       const QString &traceparent);
    void drovNewFiles(qint64 wid, const QStringList &files, const QString &appName);
    void drovPrintFiles(qint64 wid, const QStringList &files, const QString &appName);
    void drovTestFiles(qint64 wid, const QStringList &files, const QString &appName);
    void drovPluginFiles(qint64 wid, const QStringList &files, const QString &appName);
    void drovZalWebStartup(qint64 wid, const QString &info, const QString &appName);
    void sendDragFiles(const QStringList &files, qint64 wid, const QString &traceparent);
    void newExportPage(const QString &fileName, const QVariantMap &extParams, qint64 wid);
    void openBrowser(const QString &url);
    void notifyOpenCompany(const QString &url);
    void notifyJsapiPage(qint64 wid, qint32 command, qint32 id, const QString &url);
    void embedPageToDrov(const QString &method, const QString &json, const QMap<QString, QString> &extraParam);
    void drovRunApp(const QString &appId, const QString &source, const QString &arguments);

    // Commands and dialogs
    void shortcutsActivated(const QString &key);
    void sendCommand(qint64 wid, const QString &command);
    void sendDrovDockMessage(qint64 wid, const QString &message);
    void drovMessageBox(qint64 wid, const QString &text, qint32 mode);
    void drovRequestHelpInfo(const QString &requesterName);
    void showOpenFileDialog(qint64 wid);
    void showSaveAsDialog(qint64 wid, qint64 id, bool isCloud = false);
    void notifyGeneralRecommendActionMsg(const QString &message);

    // Cloud files, collaboration and login
    void cloudFileStateChanged(const QString &fileName, const QMap<QString, QString> &info);
    void halvernNotify(const QString &target, const QMap<QString, QString> &info);
    void reloadCloudFile(qint64 wid, qint64 id);
    void notifyDrovOpenCloudFile(qint64 wid, const QVariantMap &extInfo);
    void notifyDrovOpen3rdCloudFile(qint64 wid, const QVariantMap &extInfo);
    void notifyGetZdcResult(qint64 wid, const QString &message);
    void notifyCoopInitialized(qint32 wid, qint32 docId, const QString &fileId, bool status);
    void notifyCoopFatalError(qint32 wid, qint32 docId);
    void notifyCoopCancelOpenFile(qint32 docId);
    void notifyCoopUpdateLoadingProcess(qint32 docId);
    void notifyDocCoopEnabled(qint32 docId, bool enabled);
    void notifyDocCoopStatusChanged(qint32 docId, bool inCoop);
    void drovGuideLogin();
    void notifyGuideLoginFinished(const QString &action, const QString &reason);

    // Backup and recovery
    void backupFileStateChanged(const QString &fileName, const QMap<QString, QString> &info);
    void backupSettingChanged(const QString &appName, const QMap<QString, QString> &settings);
    void notifySecdocBackupState(const QString &fileName, const QVariantMap &state);
    void notFoundDocWhenRecover(qint64 wid, qint32 docId);
    void updateBackupRecoverId(qint64 wid, qint64 id, const QString &fileId, bool isBackupFile);
    void openBackupcenter(const QString &page, const QVariantMap &extInfo);

    // Statistics
    void signalSendDrovStageMessage(int pageType, int stage);
    void signalSendDrovOperationTrackingInfo(const QStringList &operation, bool begins);
    void signalNotifyDrovHandleFileOpenningInfo(qint32 pageType, qint32 handleMode, quint32 key, const QString &info);
    void signalNotifyDrovHandleFileSavingInfo(qint32 pageType, qint32 handleMode, const QString &info);

private:
    friend class ZDrovServicesHandler;

    void on_connectionFinished();
    void on_notifyUpdateLocalFile(const QString &appName, const QString &filePath);

    const std::unique_ptr<ZDrovProcessHostPrivate> d;
};
