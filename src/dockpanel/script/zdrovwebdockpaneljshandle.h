#pragma once

#include "dockpanel/utility/idrovdockpaneleventhandler.h"
#include "dozovov/script/zsharedvariant.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class IJSUnknown;
class IZJSApiEvent;
class ZDrovDockPanelUtility;
class ZDrovMainWindow;

/// Serves the dock methods of the script object "WebDockPanelBase" that pages in web dock panels call, and passes
/// two dock events to the listeners that those pages registered. One per process; it finds a page's window by the
/// browser id of its view.
class ZDrovWebDockPanelJsHandle : public QObject, public IDrovDockPanelEventHandler
{
    Q_OBJECT

public:
    /// The shape of every dock method: 0 when the call succeeded, 1 when it failed (with its text in `error`).
    using Arguments = std::vector<ZJSVariant>;

    static ZDrovWebDockPanelJsHandle *instance();
    ~ZDrovWebDockPanelJsHandle() override;

    void addWebBrowserWidget(const int &browserId, QWidget *widget);
    bool removeWebBrowserWidget(const int &browserId);
    QPointer<QWidget> webBrowserWidget(int browserId) const;
    ZDrovMainWindow *getRelativeDrovMainWindow(int browserId) const;
    /// Keeps the first dispatcher it is given.
    void setJsEventObj(IZJSApiEvent *dispatcher);

    /// Hears the tab and container events of the window that holds the widget; once for each window.
    void registerWithWindowOf(QWidget *widget);
    /// Passes an event to the listeners of every page that the event names.
    void handleEvent(ZDrovPanel::DockEvent event, const ZDrovPanel::BaseEventData *data) override;

    int addTabChangeListener(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                             ZJSVariant &error);
    int removeTabChangeListener(IJSUnknown *object, const int &browserId, const Arguments &arguments,
                                ZJSVariant &result, ZJSVariant &error);
    int addContainerVisibilityChangeListener(IJSUnknown *object, const int &browserId, const Arguments &arguments,
                                             ZJSVariant &result, ZJSVariant &error);
    int removeContainerVisibilityChangeListener(IJSUnknown *object, const int &browserId, const Arguments &arguments,
                                                ZJSVariant &result, ZJSVariant &error);
    int getActivePageInfo(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                          ZJSVariant &error);
    int setDockPanelVisible(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                            ZJSVariant &error);
    int isDockPanelVisible(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                           ZJSVariant &error);
    int notifyDockPanelMessage(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                               ZJSVariant &error);
    int navigateUrl(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                    ZJSVariant &error);
    int retrieveAiStatus(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                         ZJSVariant &error);
    int pageReady(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                  ZJSVariant &error);
    int showErrorPage(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                      ZJSVariant &error);
    int setDockPanelWidth(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                          ZJSVariant &error);
    int getVersion(IJSUnknown *object, const int &browserId, const Arguments &arguments, ZJSVariant &result,
                   ZJSVariant &error);

    /// Hands a command that begins with "zaltd" or "ruvo" to the desktop as a link; false for any other text.
    static bool openRuvoCommandLink(const QString &command);
    /// The address that a link to a plug-in browser page carries; empty for any other link.
    static QString extractPluginBrowserUrl(const QString &link);

private:
    class WindowRelay;

    explicit ZDrovWebDockPanelJsHandle(QObject *parent);
    void registerWithWindow(ZDrovMainWindow *window);
    /// Passes an event on to the pages that it names and that \a window holds; any page without a window.
    void forwardEvent(const ZDrovMainWindow *window, ZDrovPanel::DockEvent event,
                      const ZDrovPanel::BaseEventData *data);
    bool isOfWindow(int browserId, const ZDrovMainWindow *window) const;
    /// The dock utility of the window that holds page \a browserId; null, with \a noWindow or \a noUtility in
    /// \a error, when there is no such window or it has no utility.
    ZDrovDockPanelUtility *windowUtility(int browserId, ZJSVariant &error, const QString &noWindow,
                                         const QString &noUtility) const;
    /// The same for a call that needs its arguments' map, which it puts in \a map; null, with \a emptyMap in
    /// \a error, also when that map is empty.
    ZDrovDockPanelUtility *windowUtility(int browserId, const Arguments &arguments, QVariantMap &map, ZJSVariant &error,
                                         const QString &emptyMap, const QString &noWindow,
                                         const QString &noUtility) const;

    IZJSApiEvent *m_webPanelJsObjApiEvent = nullptr;
    QMap<int, QPointer<QWidget>> m_browserWidgets;
    /// One for each window whose events the handle hears, so that each window's events reach its own pages alone.
    std::vector<std::unique_ptr<WindowRelay>> m_relays;
};
