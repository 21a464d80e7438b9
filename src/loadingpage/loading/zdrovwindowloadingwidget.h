#pragma once

#include "loadinginfo.h"
#include "zdownload/zdownloaderrorinfo.h"
#include "zdownload/zdownloadtaskid.h"

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

namespace ardo::lumo {
class LumoIpcResult;
}

class QBoxLayout;
class QJsonObject;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QTimer;
class ZDrovCloudFileDownload;
class ZDrovRingsProgressBar;
class ZDrovSubPage;
class ZLiteLabel;
class ZThreadTaskCanceller;

/// What a document page shows while its documents are being fetched or opened. An id is a document id. It keeps a
/// record for each document and shows the current one's, on the local panel or, for a download, on the cloud panel.
class ZDrovWindowLoadingWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE setIndex)

public:
    ZDrovWindowLoadingWidget(QWidget *parent, int pageType, bool newCreate);
    ~ZDrovWindowLoadingWidget() override;

    /// The source of the open that is added next.
    void setFileKey(const QString &key) { m_fileKey = key; }
    void addLoadingPage(int id, const QString &fileName, const QString &filePath, const QString &loadingTips,
                        bool downloadFile, const ZDrovCloudFileInfo &cloudInfo, bool newCreate, int pageType,
                        const QString &from, bool skipOnlineModeStatusChecking, bool isResource,
                        const QVariantMap &params, bool skipFinalFileStatusChecking, int fileSyncResult,
                        const QString &fileFullPath, const QVariantMap &extra);
    /// With \a report, a failure that is shown goes into the statistics.
    void showLoading(int id, bool report);
    void stopLoading(int id);
    void stopLoadingtips();
    void updateLoadingProcess(int id);
    bool isLabelRelaying() const;
    /// What the page says of a document that it fetches, in a line; empty for one that it does not fetch. \a failed
    /// tells whether the line is why the fetch failed, which it no longer is while a Retry is under way.
    QString fetchStatus(int id, bool *failed) const;

    /// The frame of the running animation.
    int index() const { return m_frameIndex; }
    void setIndex(int index);

    QSize minimumSizeHint() const override { return {0, 0}; }

    /// What the tab of a cloud file that the account signed in may not read says.
    static QString permissionDeniedText(const QString &name);

public slots:
    bool startDownloadCloudFile();
    /// The same for the record of \a id, which need not be the one on show.
    bool startDownloadCloudFile(int id);

    // The cloud module calls these by name.
    void onCooperationCheckResult(int id, bool wait, bool second, bool third, bool fourth, bool openOnline);
    void onUpdateClientCoopInfo(int id, bool enterCooperation, bool flag, const QString &text);
    void onCooperationProxyCheckResult(int id, bool enter);
    void onCheckCoopFileStatusResult(int id, bool ok);

signals:
    void signalDownFinished(const QString &docPath, const QString &fileId, const QString &fileName,
                            const QString &historyId, const QString &permission, int docId, qint64 fileVersion,
                            bool readingModeTag, const QString &shmId = QString());
    void signalEnforceEditFlag(const QString &fileId, const QString &fileName, const QString &historyId);
    void signalDownloadFinished(const QString &filePath, int docId);
    void signalDownloadFailed(int docId, const QString &message);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onUpdateProgress(const QString &taskKey, int progress, qint64 speed, const QString &errorCode,
                          const QString &errorDescription, const QString &fileId, const QString &cachePath);
    void onDelayOpen(int id);
    void onOptionButton();

    // Reports of a smart resource's task
    void onUpdateDownloadProgress(TASKID task, qint64 total, qint64 received);
    void onDownloadFinish(TASKID task, const QString &path);
    void onDownloadError(TASKID task, const ZDownloadErrorInfo &error);

    // Notices of the cloud module
    void onStartDownFinished(const QString &callId, const QString &docPath, qint64 startTime, const QString &fileId,
                             const QString &cachePath, const QString &permission, qint64 fileVersion);
    void onDownloadPermissionDenied(const QString &fileId);
    void onOpenDocDirect(int id);
    void onOpenDocReadOnly(int id);
    void onOpenDocForEdit(int id);
    void onOpenCloudCacheVersion();
    void onLoginStatusChanged();
    void on_subPages_subPageRemoved(ZDrovSubPage *subPage);
    void on_page_loadingChanged(bool loading);

    // Documents that are relayed from another device
    bool onFileLabelMessageNotice(const QString &text);
    bool softBussRelayDocument(const QJsonObject &payload, const QVariantMap &relayParams);
    bool onSoftBussQueryDocumentStatus(bool ok, const QString &text, const ardo::lumo::LumoIpcResult &result);
    bool onSoftBussRelayDocument(bool ok, const QString &text, const ardo::lumo::LumoIpcResult &result);
    bool onSoftBussCloseDocument(bool ok, const QString &text, const ardo::lumo::LumoIpcResult &result);
    void onLabelRelayTimeout();

private:
    /// What the local and the cloud panel have in common.
    struct Panel
    {
        QWidget *widget = nullptr;
        QLabel *animLabel = nullptr;
        QLabel *iconLabel = nullptr;
        ZLiteLabel *nameLabel = nullptr;
        ZLiteLabel *statusLabel = nullptr;
        QPropertyAnimation *animation = nullptr;
        QVector<QPixmap> frames;
        /// The icon that the frames are to be cut from, until they are.
        QString strip;
    };
    /// A document that opens in the cloud-documents page once its tab has gone.
    struct PendingOnlineOpen
    {
        QString address;
        QVariantMap openArgs;
    };
    struct CooperationChecks
    {
        bool cooperation = false;
        bool onlineMode = false;
        bool finalFile = false;
    };

    void openCloudDocOnline(const QString &fileId, bool finalised);
    /// The first record, in id order, of the cloud file; null for none.
    LoadingInfo *recordOfFile(const QString &fileId, int *id = nullptr);
    /// Closes the tabs of \a id and remembers \a address for when they are gone.
    void replaceTabsWithOnlinePage(int id, const QString &address, bool everyTab);
    void downloadSmartResource(const QVariantMap &params);
    void cancelResourceTask(LoadingInfo &info);
    /// The record whose resource task is the sender, in id order, and its id; null for none.
    LoadingInfo *resourceRecordOfSender(int *id);
    /// Ends the record's hold on its task, which has reported its end.
    void releaseResourceTask(LoadingInfo &info);

    /// Null without a record.
    LoadingInfo *record(int id);
    /// Null unless the document is also the one that is shown.
    LoadingInfo *shownRecord(int id);
    ZDrovRingsProgressBar *shownRing(int id) const { return id == m_currentId ? m_cloudProBar : nullptr; }
    void startRelay(int id, const QVariantMap &extra);
    bool closeCurrentSubPage();
    /// Closes the tab of \a id; whether there was one.
    bool closeSubPageOf(int id);
    /// The record that is being relayed, while it still waits for the other device.
    LoadingInfo *relayedRecord();
    bool isFromRelayPeer(const QJsonObject &envelope) const;
    bool actOnRelayNotice(const QJsonObject &payload, LoadingInfo &info);
    bool relayRespond(const QString &command, const QJsonObject &data, bool closing);
    void sendRelayRequest(const QString &action);
    void restartRelayTimer();
    void stopRelayTimer();
    /// Ends the relay with the latest version of the cloud; whether the download started.
    bool downloadRelayed();
    void showRelaySaveReminder();
    void showRelayAbnormalDialog();
    void showUploadFailure(const QString &errorCode);
    void openCloudSpaceManager();
    void postRelayFailed(const QString &reason);
    void postRelayOversizeShow(const QString &type);

    // The look
    void initUi();
    void _initLoadingtipsUi(QBoxLayout *column);
    void _initCacheLinkUi(QBoxLayout *column);
    void _initLocalUI();
    void _initCloudUI();
    QBoxLayout *buildPanel(Panel &panel);
    void addLoadingtips(const LoadingInfo &info, bool newCreate);
    void showLocalPanel(const LoadingInfo &info);
    void showCloudPanel(int id, bool report);
    void showRing(int id);
    void showOpeningAnimation(int id);
    void startLocalAnimation();
    void startCloudAnimation();
    void startAnimation(Panel &panel, const QString &strip);
    void cutFrames(Panel &panel);
    void showStatusText(int id, const QString &text, bool isError = false, bool report = false);
    void setCacheLinkVisible(bool visible);
    void setOptionButtonStyle(int id);
    void setLocalFileInfo(const QString &name, bool newCreate);
    void setCloudFileInfo(const QString &name);
    void setFileInfo(Panel &panel, const QString &name);

    // Downloading
    /// True when a check was started, whose answer decides how to go on.
    bool checkCooperation(int id, bool skipOnline, bool skipFinal);
    bool startCooperationCheck(int id, CooperationChecks checks);
    void startCloudDownload();
    void startCloudDownload(int id);
    void showProgress(int id);
    /// Opens the downloaded \a filePath, after the ring leaves if it had moved, else once it has shown a download.
    void finishDownload(int id, const QString &filePath);
    void downloadFailed(int id, const QString &message);
    void cancelDownload(int id);
    /// Fetches the cloud file of a failed record again, with its cooperation check first when it asks for one.
    void reload(int id);
    void retry(int id);
    void _postDelayOpen(int id, int delayMs);
    void markOpened(int id);

    const int m_pageType;
    QString m_fileKey;
    QMap<int, LoadingInfo> m_mapInfo;
    QMap<int, PendingOnlineOpen> m_pendingOnlineOpens;
    int m_currentId = 0;
    int m_pendingOpenId = 0;
    std::vector<std::shared_ptr<ZThreadTaskCanceller>> m_delayTasks;
    ZDrovCloudFileDownload *m_cloudDownload = nullptr;
    /// Whether a download was cancelled, whose start the service may not have answered yet.
    bool m_cancelledAny = false;
    QTimer *m_relayTimer = nullptr;
    int m_relayId = 0;
    bool m_relayTimedOut = false;

    QStackedLayout *m_panelStack = nullptr;
    Panel m_localPanel;
    Panel m_cloudPanel;
    int m_frameIndex = 0;
    ZDrovRingsProgressBar *m_cloudProBar = nullptr;
    QPushButton *m_optionButton = nullptr;
    QStackedWidget *m_tipsStack = nullptr;
    QWidget *m_defaultTips = nullptr;
    QWidget *m_tipsHost = nullptr;
    QWidget *m_cacheHintLabel = nullptr;
    QWidget *m_cacheLink = nullptr;
};
