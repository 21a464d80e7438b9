#pragma once

#include "dozovov/script/zxwebviewjsapihandler.h"

#include <QStringList>
#include <QVariantMap>

class ZDrovCentralArea;

/// The cloud calls that pages make through the handler object, under "common.ardocloud.": opening a cloud file in the
/// page that suits it, the share window, face-to-face sessions, configuration values and version histories.
class ZDrovArdoCloudJsApiHandler : public ZxWebViewJSApiHandler
{
    Q_OBJECT

public:
    ZDrovArdoCloudJsApiHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject);

    /// The suffixes, each with its dot, that the cloud drive shows as online files.
    static QStringList onlineFileFormats();

public slots:
    void openCloudFile(ZxWebViewJSContext &context);
    void collaborationNotify(ZxWebViewJSContext &context);
    void closeShareWindow(ZxWebViewJSContext &context);
    void createFaceSession(ZxWebViewJSContext &context);
    void isSupportSACooperation(ZxWebViewJSContext &context);
    void getZLantrelResultByKey(ZxWebViewJSContext &context);
    void getStatusFromLantrelOrOem(ZxWebViewJSContext &context);
    void getConfigFromLantrelOrOem(ZxWebViewJSContext &context);
    void showHistoryVersion(ZxWebViewJSContext &context);

private slots:
    void onMaskShowTimeOut();

private:
    ZDrovCentralArea *centralArea() const;
    void openCloudFileVersion(ZxWebViewJSContext &context);
    bool openCloudFileBySuffix(const QString &fileId, const QString &groupId, const QString &fileName,
                               const QVariantMap &aiRunParams, bool triggerPlay);
    bool openByOnlineFileConfig(const QString &suffix, const QString &fileId, const QString &groupId,
                                const QString &fileName);
    bool openProcessOnFile(bool flow, const QString &groupId, const QString &fileId, const QString &fileName);
    bool openChuangKitFile(const QString &fileName, const QString &groupId, const QString &fileId);
    bool openNimbraPreviewPage(const QString &fileId, const QString &fileName, const QString &pcEnter,
                               bool toolBarShown);
    bool createNimbraPreviewPage(const QString &url, const QString &fileName, const QString &fileId,
                                 ZDrovCentralArea *area, bool toolBarShown);
    bool openUrlInBrowserPage(const QString &urlTemplate, const QString &fileId, const QString &fileName);
};
