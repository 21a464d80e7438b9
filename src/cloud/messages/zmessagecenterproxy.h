#pragma once

#include "zpluginapiobjbase.h"

#include <QJsonObject>
#include <QMap>
#include <QVariantMap>

#include <optional>

class ZMsgCenterViewSwitch;
class ZDrovMainWindow;
class ZDrovCentralArea;
class ZDrovPage;
class ZDrovSubPage;

namespace ardo::lumo {
class LumoIpcResult;
}

/// A broadcast of the message centre, taken apart: its action and its parameters by key.
struct ZMessagecenterBroadcastText
{
    QString spare;
    QString action;
    QMap<QString, QString> params;
};

/// The shell's one object for the message centre: the state that the entry in the main frame shows (the bell, its red
/// point and the unread count), kept from the cloud service's broadcasts and replies, and the way to the message
/// centre's plug-in, which reaches the private slots by name through the registered instance object.
class ZMessagecenterProxy : public ZPluginApiObjBase
{
    Q_OBJECT
    Q_PROPERTY(bool hasUnshownMsg READ hasUnshownMsg NOTIFY unshownMsgFlagChanged)
    Q_PROPERTY(bool isMsgCenterV2Enable READ isMsgCenterV2Enable NOTIFY msgCenterV2SwitchChanged)
    Q_PROPERTY(bool isMsgIconEnable READ isMsgIconEnable NOTIFY msgIconEnableChanged)
    Q_PROPERTY(bool isMsgIconPointEnable READ isMsgIconPointEnable NOTIFY msgIconPointEnableChanged)
    Q_PROPERTY(int unreadMsgCount READ unreadMsgCount NOTIFY sigUnreadMsgCount)
    Q_PROPERTY(bool isFeedbackMoveInGlobalSettings READ isFeedbackMoveInGlobalSettings CONSTANT)

public:
    /// The one of the process, made at the first call.
    static ZMessagecenterProxy *instance();
    ~ZMessagecenterProxy() override;

    bool hasUnshownMsg() const { return m_hasUnshownMsg; }
    bool isMsgCenterV2Enable() const { return m_msgCenterV2Enable; }
    bool isMsgIconEnable() const;
    bool isMsgIconPointEnable() const { return m_msgIconPointEnable; }
    /// -1 until a count has arrived.
    int unreadMsgCount() const { return m_unreadMsgCount.value_or(-1); }
    bool isFeedbackMoveInGlobalSettings() const { return m_feedbackMoveInGlobalSettings; }
    bool isRedPointSwitchOn() const { return m_redPointSwitch; }

    void setMsgCenterV2Switch(bool on);
    void setUnreadMsgCount(int count);
    void refreshUnshownMsgFlagFromCloudSrv();
    /// Brings forward the document that a message points at, or launches the suite with a link that opens it.
    void openDocPosition(const QJsonObject &data);

    static ZMessagecenterBroadcastText parseBroadcastText(const QString &text);

public slots:
    void noticeDockPanelReShow();
    void notifyNavigateToChat(const QJsonObject &object);

signals:
    void unshownMsgFlagChanged(bool hasUnshown);
    void msgCenterV2SwitchChanged(bool on);
    void msgIconEnableChanged(bool enable);
    void msgIconPointEnableChanged(bool enable);
    void sigShowMessageDockPanel(bool show, const QJsonObject &data);
    void sigClearEnterRedPoint();
    void sigClosePanel();
    void sigUnreadMsgCount(int count);

protected:
    explicit ZMessagecenterProxy(QObject *parent);

    void onApiObjAttached() override;
    void onApiObjDetached() override;
    void onAppAboutToQuit() override;

private slots:
    void onReceiveBroadcast(const QString &text);
    void onUserLoginStatusChange();
    void onIpcSocketConnected();
    bool onReceiveUshownMsgFlagFromLumo(bool ok, const QString &id, const ardo::lumo::LumoIpcResult &result);
    void onRequestOpenDocPostion(const QJsonObject &param);
    void onRedPointViewConfChange(bool enable);
    void onNotificationOpenDoc(const QJsonObject &object);
    void onNotificationMsgRequest(const QVariantMap &message);
    void onV7NotifyBroadcast(const QString &text);

private:
    using BroadcastHandler = void (ZMessagecenterProxy::*)(const QJsonObject &event);

    static ZMessagecenterProxy *create();

    void setUnshownMsgFlag(bool hasUnshown);
    void updateMsgIconPointEnable();

    void initBroadcastHandlers();
    void handleUnshownMsgFlagBroadcast(const QJsonObject &event);
    void handleOpenDocPositionBroadcast(const QJsonObject &event);
    void handleMsgCenterV2SwitchBroadcast(const QJsonObject &event);
    void handleMsgViewConfigBroadcast(const QJsonObject &event);
    void handleRedPointSwitchBroadcast(const QJsonObject &event);
    void handleSendUNNotificationBroadcast(const QJsonObject &event);
    void handleUnreadMsgCountBroadcast(const QJsonObject &event);

    bool m_hasUnshownMsg = false;
    bool m_msgCenterV2Enable = false;
    bool m_redPointSwitch = false;
    bool m_msgIconPointEnable = false;
    std::optional<int> m_unreadMsgCount;
    bool m_feedbackMoveInGlobalSettings = false;
    ZMsgCenterViewSwitch *m_viewSwitch = nullptr;
    QMap<QString, BroadcastHandler> m_broadcastHandlers;
};

/// Where a message's cloud file shows in the current main window.
struct ZMessagecenterDocTab
{
    enum Kind { None = 0, WebPage = 1, DocumentTab = 2 };

    Kind kind = None;
    ZDrovMainWindow *window = nullptr;
    ZDrovCentralArea *centralArea = nullptr;
    ZDrovPage *page = nullptr;
    ZDrovSubPage *subPage = nullptr;
};

ZMessagecenterDocTab findDocTabByFileId(const QString &fileId);
/// The link that opens the cloud document in a launch of the suite; empty when it cannot be made, or when the ids hold
/// more than letters, digits, "-" and "_".
QString buildCloudDocLink(const QString &fileId, const QString &fileName, const QString &sid, const QString &urlParam);
/// Whether the launcher was started with that link.
bool launchCloudDocLink(const QString &fileId, const QString &fileName, const QString &sid, const QString &urlParam);
