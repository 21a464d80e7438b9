#pragma once

#include "zdrovpanel.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QVariant>

#include <memory>

class IDrovDockPanelEventHandler;
class QPoint;
class ZDrovDockPanelUtilityPrivate;
class ZDrovSubPage;
class ZLiteButton;

/// The dock panels of one main window, which is its parent. It puts the window's pages into an inner window, so that
/// a dock container can stand beside them, and routes messages between pages, tab bar and panels.
/// A panel type is a ZDrovPanel::eDockPanelType.
class ZDrovDockPanelUtility : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovDockPanelUtility(QObject *parent);
    ~ZDrovDockPanelUtility() override;

    // The inner window and the container
    /// Makes the inner window, a child of \a parent, around \a centralWidget.
    void ensureMainCentralArea(QWidget *parent, QWidget *centralWidget);
    QWidget *getMainCentralArea() const;
    /// Whether the dock takes its room from within the window, without raising its minimum width.
    bool isDockContainerInnerMode() const;
    bool isDockContainerVisible() const;
    /// Shows or hides the container as it stands, whatever the panels asked for.
    void setDockContainerVisible(bool visible);
    QRect getDockContainerGeometry() const;
    /// The width that the container takes beside the pages, margins included; 0 while it is hidden.
    int getDockContainerAreaWidth() const;
    QPixmap grabDockContainerPixmap() const;
    /// The main window that holds the web view \a browserId.
    static QPointer<QWidget> findRelativeDrovMainWindow(int browserId);

    // The main window's size
    void saveDockContainerStates();
    bool visibilityAdjustingSizeFlag() const;

    // Panels
    void setDockPanelVisible(const QString &panelId, bool visible, int type, const QString &pluginName,
                             const QVariantMap &params, bool updateContainer);
    bool isDockVisibilityChanging() const;
    bool isDockPanelCreated(const QString &panelId) const;
    bool isDockPanelCreated(int type, const QString &panelId) const;
    bool isDockPanelVisible(const QString &panelId) const;
    /// A forced state holds over what a show request asks for the panel.
    void setForceVisible(const QString &panelId, ZDrovPanel::ForceVisibleState state);
    ZDrovPanel::ForceVisibleState getForceVisible(const QString &panelId) const;
    /// Whether a live panel of the container shows \a webView.
    bool hasPanelWithWebView(QWidget *webView) const;
    QWidget *getCefViewWidget(int type) const;
    /// Tells the document processes whether the cowork panel is visible, with the paths of the window's documents.
    void notifyCoworkPanelVisibilityChanged(bool visible);
    void setCoworkPanelWasVisibleBeforePageSwitch(bool visible);
    /// Whether the current page, if it is a cloud page, lets the assistant's panel stand beside it.
    bool isCurCloudDocSupportOmbrelPanel() const;
    /// Whether a message for the panel may create it.
    bool isAutoCreateDockPanel(const QString &panelId) const;
    void registerAutoCreateDockPanel(const QString &panelId);
    void unRegisterAutoCreateDockPanel(const QString &panelId);
    void setSupportDockPanel(const QString &panelId, bool supported);
    bool isSupportDockPanel(const QString &panelId) const;
    /// The width that the container takes when it is made, as a tab that moves here brings it along.
    void assignPrefferedDockWidth(int width);
    /// Whether the remote width policies decide the container's width.
    bool isDockContainerWidthPolicyEnabled() const;

    // Their entries in the tab bar
    void addPanelEntryButton(const QString &panelId, ZLiteButton *button);
    ZLiteButton *getPanelEntryButton(const QString &panelId) const;
    void setDockPanelEntryVisible(const QString &panelId, bool visible);
    bool isDockPanelEntryVisible(const QString &panelId) const;

    // Usage statistics of the instant-messaging and message-centre panels; other types post nothing.
    void postDockEntryClickEvent(int type, const ZDrovSubPage *subPage, bool opens,
                                 const QHash<QString, QString> &extra);
    void postDockPanelShowEvent(int type, const ZDrovSubPage *subPage);
    void postDockPanelResizeEvent(int type, const ZDrovSubPage *subPage, const QSize &size);
    void postDockPanelDurationEvent(int type, qint64 duration);

    // Dock events
    /// A handler is registered once for each event; it must unregister before it goes. False for no event or handler.
    bool registerEventHandler(ZDrovPanel::DockEvent event, IDrovDockPanelEventHandler *handler);
    void unregisterEventHandler(ZDrovPanel::DockEvent event, IDrovDockPanelEventHandler *handler);
    QList<IDrovDockPanelEventHandler *> eventHandlers(ZDrovPanel::DockEvent event) const;

    // Messages and documents
    /// Routes a command to a page type's page or document, or to the dock container (\a moduleId "dockContainer"),
    /// which makes it an event or hands it to a panel, making the panel where that is allowed; true when delivered.
    /// \a param is JSON text; \a sender, if given, names the window of a page route.
    bool notifyDockMessage(const QString &moduleId, const QString &cmd, const QString &param, const QString &source,
                           QObject *sender = nullptr);
    /// The same with the file fields of \a args as the parameter.
    bool notifyDockMessage(const QString &moduleId, const QString &cmd, const QMap<QString, QString> &args,
                           const QString &source, QObject *sender = nullptr);
    static QString getDefaultDockContainerId();
    void notifyActiveDocOpenFinished(const QString &fileKey, const QVariantMap &fileInfo);
    /// Keeps a deep link into the assistant's panel until a tab shows the document at \a path, for a minute.
    void storePendingOmbrelDeeplink(const QString &path, const QString &param, const QString &source);
    /// Delivers the deep link that waits for the document of \a subPage, once the cloud login is ready.
    void tryFlushPendingOmbrelDeeplink(ZDrovSubPage *subPage);
    /// Takes over what \a oldUtility knows of a sub-page that has moved into this window; a cloud page's file id
    /// goes into \a params.
    void transferPageFileInfo(ZDrovDockPanelUtility *oldUtility, ZDrovSubPage *subPage, int widgetType,
                              QVariantMap &params);
    void notifyRelativeDockUtilChanged(ZDrovDockPanelUtility *other, const QVariantMap &params);

    // Web panels and their pages
    /// Records the web view of a panel's page with the panels' script handle, which then hears the tab and container
    /// events of the panel's window.
    static void addDockWebPanelWidget(int browserId, QWidget *panel);
    static void removeDockWebPanelWidget(int browserId);
    /// Registers the web panels' script object for the panel; 0 on success.
    static long registerDockPanelJsObject(const QString &panelId);
    /// The id of the panel whose page has the browser id; empty when none has.
    QString retrievePanelIdFromBrowserId(int browserId) const;
    /// The page parameters of the current document; empty without one.
    QVariantMap retrieveCurrentPageInfo() const;
    /// The file record of a file id or a local document's id; empty when there is none.
    QVariantMap getPageInfoByID(const QString &fileKey) const;
    QVariantMap getPageInfoByNativeId(const QString &nativeId) const;
    /// Hands a press or move over a web panel's page to the container's title bar.
    void processDockWebPanelMouseEvent(QWidget *widget, QEvent::Type type, const QPoint &position);
    /// The page of a panel has loaded, so the panel shows it.
    void pageReady(int browserId);
    void showErrorPage(int browserId, const QString &message);
    void setDockPanelWidth(int width);
    static QString fromDockEvent(ZDrovPanel::DockEvent event);
    /// Event names compare ignoring case; Invalid for an unknown name.
    static ZDrovPanel::DockEvent toDockEvent(const QString &name);

signals:
    void sigDockContainerVisibilityChanged(bool visible);
    void sigDockPanelEntryVisibilityChanged(const QString &panelId, bool visible);
    /// A page moved to the window of \a other.
    void sigRelativeDockUtilChanged(ZDrovDockPanelUtility *other, const QVariantMap &params);

private:
    friend class ZDrovDockPanelUtilityPrivate;
    const std::unique_ptr<ZDrovDockPanelUtilityPrivate> d;
};
