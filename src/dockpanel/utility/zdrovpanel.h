#pragma once

#include <QObject>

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

} // namespace ZDrovPanel
