#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace ZDrovPanel {
Q_NAMESPACE

enum eDockPanelType : int {
    InvalidPanel = -1,
    WidgetPanel = 0,
    WebPanel = 1,
    WebIMPanel = 2,
    MsgCenterPanel = 3,
    OmbrelPanel = 4,
    CoworkPanel = 5,
};
Q_ENUM_NS(eDockPanelType)

enum class ForceVisibleState { None = 0, FollowRequest = 1, Hidden = 2 };

/// What a dock panel can ask to be told of.
enum class DockEvent {
    Invalid = -1,
    CurrentTabChanged = 0,
    TabAdded = 1,
    CurrentTabTitleChanged = 2,
    CurrentTabAttachToExistSubpage = 3,
    TabClosed = 4,
    PageActivated = 5,
    CooperationStatusChanged = 6,
    WebViewNotification = 7,
    DockContainerVisibilityChanged = 8,
    DockPanelVisibilityChanged = 9,
    DockOmbrelNotification = 10,
    DockCoworkNotification = 11,
};

/// A dock message for a panel. The container reads only the receiver to find the panel.
struct drovPanelMsg
{
    QString source;
    QString receiverId;
    QString cmd;
    /// JSON text.
    QString param;
    QString reserved1;
    QString reserved2;
    bool isCallback = false;
    bool bShowPanel = true;
};

/// The record of a dock event; the receiver casts it to the record of the event.
struct BaseEventData
{
    virtual ~BaseEventData() = default;
    DockEvent type = DockEvent::Invalid;
};

/// Events 0 to 4 and 6: a document's page.
struct CustomPageEvent : BaseEventData
{
    QString strId;
    bool shared = false;
    QVariantMap extraParam;
};

/// Event 8.
struct CustomDockContainerVisibleEvent : BaseEventData
{
    bool visible = false;
    QVariantMap extraParam;
};

/// Events 7, 10 and 11: a notification for a document or a panel.
struct CustomWebMsgEvent : BaseEventData
{
    QString strId;
    QVariantMap extraParam;
};

} // namespace ZDrovPanel
