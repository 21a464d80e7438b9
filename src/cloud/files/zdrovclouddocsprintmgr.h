#pragma once

#include <QJsonObject>
#include <QObject>

#include <functional>

class QWidget;
class ZDrovCloudSvrProxy;

/// Opens cloud documents for printing and follows them through their print preview. The cloud-service proxy makes
/// and owns it once the cloud module is ready.
class ZDrovCloudDocsPrintMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCloudDocsPrintMgr(ZDrovCloudSvrProxy *proxy);

    /// Whether the document of \a filePath, or the current one for an empty path, is in print preview.
    bool isInPrintPreview(const QString &filePath) const;
    /// Opens the tab's document whose file id is one of the two for printing; \a done gets {"result", "reason"}.
    void notifyOpenPrintFiles(QWidget *parent, const QString &filePath, const QString &fileId,
                              const QString &otherFileId, std::function<void(const QJsonObject &)> done);
    void notifyOpenFileFinished(const QString &filePath);
    void closePrintPreviewLoadingMask(const QString &filePath);
    void shortcutClosePrintPreview(const QString &filePath);
};
