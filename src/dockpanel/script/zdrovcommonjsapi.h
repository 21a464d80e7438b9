#pragma once

#include "dozovov/script/zxwebviewasynjsobject.h"
#include "zdrovexport.h"

#include <QJsonObject>
#include <QMap>
#include <QRect>

class ZDrovCloudSvrProxy;
class ZDrovCommonJSAPIPrivate;
class ZxWebViewContainer;
class ZxWebViewJSContext;

/// The handler object that the shell gives a web page: the page opens, moves and closes its view, reads the account
/// and the skin, listens for the shell's events and sends commands. It is a child of its view.
class ZDROV_EXPORT ZDrovCommonJSAPI : public ZxWebViewAsynJSObject
{
    Q_OBJECT
    friend class ZDrovCommonJSAPIPrivate;

public:
    explicit ZDrovCommonJSAPI(ZxWebViewContainer *container);
    ~ZDrovCommonJSAPI() override;

    void initHandlers() override;

signals:
    void sig_webview_maximize(const QString &webviewId);
    void sig_webview_minimize(const QString &webviewId);
    void sig_webview_open(const QString &webviewId);
    void sig_webview_close(const QString &webviewId);
    void sig_webview_show(const QString &webviewId);
    void sig_webview_hide(const QString &webviewId);
    void sig_webview_restore(const QString &webviewId);
    void sig_webview_isExists(const QString &webviewId);
    void sig_webview_setState(const QString &webviewId, const QRect &rect, const QString &status);
    void sig_addDragArea(const QRect &rect);
    void sig_clearDragArea();
    void sig_reload();
    void sig_beforeLoginStatusCallback();
    void sig_webFileReady(const QMap<QString, QString> &info);
    void sig_shareDlgReady(const QMap<QString, QString> &info);
    void sig_queryArdoEnvData(const QMap<QString, QString> &info);
    void sig_closeCooperationResult(const QString &result, bool success);
    void sig_menuItemDataReady(const QJsonObject &menuInfo);

public slots:
    void qwebkit_invoke(const QString &call);

    // Skin; a derived script object may answer them its own way.
    virtual void getCurSkin(ZxWebViewJSContext &context);
    virtual void getSkinIcon(ZxWebViewJSContext &context);

    // Web view and window.
    void maximize(ZxWebViewJSContext &context);
    void minimize(ZxWebViewJSContext &context);
    void open(ZxWebViewJSContext &context);
    void close(ZxWebViewJSContext &context);
    void show(ZxWebViewJSContext &context);
    void hide(ZxWebViewJSContext &context);
    void restore(ZxWebViewJSContext &context);
    void isExists(ZxWebViewJSContext &context);
    void setState(ZxWebViewJSContext &context);
    void addDragArea(ZxWebViewJSContext &context);
    void clearDragArea(ZxWebViewJSContext &context);
    void reload(ZxWebViewJSContext &context);
    void isTabActive(ZxWebViewJSContext &context);

    // Page events and callbacks.
    void addEventListener(ZxWebViewJSContext &context);
    void removeEventListener(ZxWebViewJSContext &context);
    void broadcastEvent(ZxWebViewJSContext &context);
    void registPushHandler(ZxWebViewJSContext &context);
    void checkLoginState(ZxWebViewJSContext &context);

    // Account.
    void login(ZxWebViewJSContext &context);
    void logout(ZxWebViewJSContext &context);
    void getUserInfo(ZxWebViewJSContext &context);
    void openUrlLumo(ZxWebViewJSContext &context);

    // Environment, sharing and commands.
    void getIsV7NewShare(ZxWebViewJSContext &context);
    void webFileReady(ZxWebViewJSContext &context);
    void shareDlgReady(ZxWebViewJSContext &context);
    void onQueryArdoEnvData(ZxWebViewJSContext &context);
    void onMenuItemDataReady(ZxWebViewJSContext &context);
    void sendCommand(ZxWebViewJSContext &context);
    void download(ZxWebViewJSContext &context);

    // Message centre.
    void listenNewMessageArrived(ZxWebViewJSContext &context);
    void listenMessageStatusChanged(ZxWebViewJSContext &context);
    void changeMessageStatus(ZxWebViewJSContext &context);

    void getSkinInterfaceVersion(ZxWebViewJSContext &context);
    /// "handler": the page's function that hears each change of the skin (onAppThemeChanged).
    void registPushUIEventHandler(ZxWebViewJSContext &context);

    // Accepted, and without effect.
    void getAppearanceMode(ZxWebViewJSContext &context);
    void openNewPage(ZxWebViewJSContext &context);
    void onTabPanelDataReady(ZxWebViewJSContext &context);

    // Driven by the shell and by the owners of the view.
    void onLoginStatusChanged();
    void onUpdateVipInfo(const QMap<QString, QString> &info);
    void onSkinChanged();
    void onAppThemeChanged();
    void onNewMsgListArrived(const QJsonObject &messages);
    void onMsgStatusChanged(const QJsonObject &status);
    void onMenuItemActionTriggered(const QString &name);
    void onNotifyTabPanelEvent(const QString &name);
    void onNotifyNameChange(const QString &name);

protected slots:
    void onRefreshPage();
    void onNotifyCloudSvrCommandResult(bool success, const QString &query, const QString &command,
                                       const QObject *requester);

protected:
    void prepareDownloadEvents();
    void notifyDockContainerMsg(const QString &panelId, const QString &jsonText);

private:
    ZDrovCloudSvrProxy *cloud() const;
    static QMap<QString, QString> textMapOf(ZxWebViewJSContext &context);
    void consoleTrace(const char *operation);
    void emitWithId(void (ZDrovCommonJSAPI::*signal)(const QString &), ZxWebViewJSContext &context);

    ZxWebViewContainer *m_container;
    ZDrovCommonJSAPIPrivate *d;
    QString m_uiEventCallback;
    bool m_uiEventCallbackFlag = false;
};
