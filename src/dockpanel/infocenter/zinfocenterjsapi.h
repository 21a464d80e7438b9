#pragma once

#include "dockpanel/script/zdrovcommonjsapi.h"

#include <QMap>
#include <QThread>

#include <optional>

class ZInfoReportSendTask;
class ZDrovCloudSvrProxy;
class QJsonObject;

namespace ardo::lumo {
class ZRpcResponse;
}

/// The script object of the information-centre page: versions, system details, the account's login and membership,
/// the roaming mode, a few support actions, the page's ciphers and problem reports.
class ZInfoCenterJsApi : public ZDrovCommonJSAPI
{
    Q_OBJECT

public:
    /// The page's listeners, one of each kind.
    enum ListenerKind { LoginStatus = 101, UserRelatedInfo = 102, UserVipInfo = 103 };

    /// The mutex whose presence says that the network is offline.
    static const char OfflineMutexName[];

    explicit ZInfoCenterJsApi(ZxWebViewContainer *container);
    ~ZInfoCenterJsApi() override;

    void initHandlers() override;

    /// Whether another problem report is allowed today; with \a consume an allowed one is counted.
    bool checkReportQuota(bool consume);

signals:
    void sigReload();
    void sigShowOfflinePage();
    void reportActionEnded();

public slots:
    void getApiVersion(ZxWebViewJSContext &context);
    void openLocalLocation(ZxWebViewJSContext &context);
    void openNetworkChecker(ZxWebViewJSContext &context);
    void sendMail(ZxWebViewJSContext &context);
    void sendReport(ZxWebViewJSContext &context);
    void getReportSendAvailable(ZxWebViewJSContext &context);
    void aesEncryptData(ZxWebViewJSContext &context);
    void aesDecryptData(ZxWebViewJSContext &context);
    void rsaEncryptData(ZxWebViewJSContext &context);
    void rsaDecryptData(ZxWebViewJSContext &context);
    void md5HashData(ZxWebViewJSContext &context);
    void jsReloadCef(ZxWebViewJSContext &context);
    void onUpdate();
    void getAppDetailInfo(ZxWebViewJSContext &context);
    void getSystemDetailInfo(ZxWebViewJSContext &context);
    void checkAppUpdate(ZxWebViewJSContext &context);
    void getUserLoginStatus(ZxWebViewJSContext &context);
    void getRoamingSyncStatus(ZxWebViewJSContext &context);
    void loginToCloud(ZxWebViewJSContext &context);
    void addEventListener(ZxWebViewJSContext &context);

private slots:
    void onSendReportReady();
    void onSendReportFinished(bool sent);
    void onSystemDetailInfoRetrieved();
    void onLoginStatusChanged();
    void onUserVipInfoUpdate();
    void onUserRelatedInfoChanged();
    void onGetUserVipStatus(bool ok, const QString &taskId, const ardo::lumo::ZRpcResponse &reply);
    void onGetRoamingSyncStatus(bool ok, const QString &taskId, const ardo::lumo::ZRpcResponse &reply);

private:
    struct PendingCallback
    {
        QString callback;
        bool resultBase64 = false;
    };
    struct EventListener
    {
        QString listener;
        QString eventName;
    };

    static ZDrovCloudSvrProxy *cloudProxy();
    bool showOfflinePageIfOffline();
    // Calls \a method of the cloud service for the signed-in user, its reply going to \a slot and then to the page's
    // callback; the call's task. The page hears an error while there is no service or nobody is signed in, and there
    // is no task; the latter is logged under \a logName where one is given.
    std::optional<QString> callForTheSignedInUser(ZxWebViewJSContext &context, const QString &method,
                                                  const QString &slot, const QString &logName = {});
    void deliver(const QString &callback, const QJsonObject &answer, bool base64);
    void pushEvent(ListenerKind kind, const QString &relates);
    void setUpReportWorker();
    static QString updaterExecutablePath();

    ZInfoReportSendTask *m_reportTask = nullptr;
    QThread m_reportThread;
    QMap<QString, PendingCallback> m_pendingCalls;
    QMap<int, EventListener> m_eventListeners;
    QString m_reportCallback;
    QString m_systemInfoCallback;
    bool m_reportResultBase64 = false;
    bool m_systemInfoResultBase64 = false;
};
