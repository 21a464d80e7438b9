#pragma once

#include <QVariantMap>
#include <QWidget>

struct ZDrovCloudFileInfo;

/// What a document page shows while its documents are being fetched or opened. An id is a document id.
class ZDrovWindowLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    ZDrovWindowLoadingWidget(QWidget *parent, int pageType, bool newCreate);

    /// The source of the open that is added next.
    void setFileKey(const QString &key);
    void addLoadingPage(int id, const QString &fileName, const QString &filePath, const QString &loadingTips,
                        bool downloadFile, const ZDrovCloudFileInfo &cloudInfo, bool newCreate, int pageType,
                        const QString &from, bool skipOnlineModeStatusChecking, bool isResource,
                        const QVariantMap &params, bool skipFinalFileStatusChecking, int fileSyncResult,
                        const QString &fileFullPath, const QVariantMap &extra);
    void showLoading(int id, bool report);
    void stopLoading(int id);
    void stopLoadingtips();
    void updateLoadingProcess(int id);
    bool isLabelRelaying() const;

signals:
    void signalDownFinished(const QString &docPath, const QString &fileId, const QString &fileName,
                            const QString &historyId, const QString &permission, int docId, qint64 fileVersion,
                            bool readingModeTag, const QString &shmId);
    void signalEnforceEditFlag(const QString &fileId, const QString &fileName, const QString &historyId);
    void signalDownloadFinished(const QString &filePath, int docId);
    void signalDownloadFailed(int docId, const QString &message);
};
