#pragma once

#include "dozovov/core/zuiutilflag.h"
#include "zdrovdockpanelutility.h"
#include "zdrovpanel.h"

#include <QPointer>
#include <QSet>
#include <QSize>
#include <QVector>

#include <functional>

class IDrovDockPanelEventHandler;
class QJsonArray;
class QJsonObject;
class ZDrovDockContainerWidget;
class ZDrovPolicySnapshot;
class ZDrovDockMainWindow;
class ZDrovMainWindow;
class ZDrovTab;

/// The main window's size and its dock's state at one moment.
struct WindowDockState
{
    QSize windowSize;
    /// The container's width when the window was maximised.
    int dockWidth = -1;
    bool dockVisible = false;
};

/// The widths that a panel is to have in a window of some width; -1 where nothing is prescribed.
struct DockWidthPolicy
{
    int minWidth = -1;
    int maxWidth = -1;
    int preferredWidth = -1;
};

/// A panel's width policy as the remote configuration gives it.
struct DockWidthPolicyConfig
{
    /// From the main window's width \a mwMin on, the dock prefers \a preferred; both unscaled.
    struct WidthTier
    {
        int mwMin = 0;
        int preferred = -1;
    };

    QString dockPanelId;
    bool enabled = false;
    QVector<WidthTier> widthTiers;
};

/// The container's width that a panel had last, and the limits that went with it.
struct PanelSizeState
{
    int width = -1;
    int minWidth = -1;
    int maxWidth = -1;
    bool widthPolicyEnabled = false;
};

/// A deep link into the assistant's panel that waits for its document's tab.
struct PendingOmbrelDeeplink
{
    /// The document's path key.
    QString path;
    /// The dock message's parameter, JSON text.
    QString param;
    QString source;
    /// Milliseconds since the epoch from which the link is dropped.
    qint64 expireAt = 0;
};

/// The state of ZDrovDockPanelUtility, and the handlers that only it connects to.
class ZDrovDockPanelUtilityPrivate : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovDockPanelUtilityPrivate(ZDrovDockPanelUtility *utility)
        : QObject(utility)
        , q(utility)
    {
    }

    // The inner window and the container
    ZDrovMainWindow *relativeDrovMainWindow() const;
    void ensureDockContainerWidget(const QString &panelId);
    DockWidthPolicy initialDockWidths(const QString &panelId) const;
    void updateHiddenByHost(Qt::WindowStates states);
    void loadWidthPolicy();

    // The main window's geometry
    /// \a dockWidth counts only for showing, and only when it is positive.
    void adjustDockContainerMainWindowSize(bool show, int dockWidth);
    void adjustEmbedded(bool show, int areaWidth);
    void adjustSeparate(bool show, int areaWidth);
    int containerWidth() const;
    int separatorWidth() const;
    void setGeometryWithinWorkArea(QRect target);
    void forceUpdateCentralAreaLayout();
    void onHostWindowStateChanged(Qt::WindowStates oldStates, Qt::WindowStates newStates);
    void onHostWindowRestoreFromMaximized();
    void onMainCentralAeraMinimumSizeChanged(qint64 windowId, int minWidth, int minHeight);

    // Deep links and forwarding. The callbacks may outlive the utility.
    std::function<void()> makeOmbrelLoginReadyCallback(const PendingOmbrelDeeplink &link);
    std::function<void()> makeOmbrelGiveUpCallback();
    void showOmbrelPanelForDeeplink();
    /// Whether the collaboration panel \a panelId can take a message in place of the assistant's.
    bool canForwardToPanel(const QString &panelId) const;
    void dropExpiredOmbrelDeeplinks();

    // Dock messages
    /// Re-addresses a message between the assistant's and the collaboration panel when only the other can take it.
    bool tryForwardDockPanelMessage(ZDrovPanel::eDockPanelType &type, ZDrovPanel::drovPanelMsg &message,
                                    QString &param) const;
    bool isDockPanelNotificationMessage(const QString &cmd) const;
    /// The page route of a message for page type \a widgetType.
    bool notifyPage(int widgetType, const ZDrovPanel::drovPanelMsg &message, QObject *sender);
    void notifyDocShareLinkReady(const QVariantMap &info);

    // Panels and their entries
    void initAutoCreateDockPanel();
    void updateDockContainerVisibleStatus(const QString &panelId, bool visible);
    QString findNextAllowedPanel();
    bool hasDockPanelWidget(int type, const QString &panelId) const;
    bool addDockPanelWidget(int type, const QString &panelId, const QString &pluginName, const QVariantMap &params);
    void onDockContainerVisibilityChanged(bool visible);
    void onDockPanelVisibilityChanged(const QString &panelId);
    void hideDockPanelEntry();
    void notifyPanelEntryVisibilityChanged(const QString &panelId, bool visible);
    void updatePanelEntryClickingStyle(const QString &panelId);
    /// The panels that the shell itself offers an entry for.
    QStringList retrieveDrovDockPanelIdList() const;

    // Their widths
    void onDockPanelInitialWidthPolicyPrepared(qint64 project, const QVariantMap &config);
    void parseDockWidthPolicyConfig(const QVariant &value);
    DockWidthPolicy computeDockWidthPolicy(const QString &panelId, int mainWindowWidth) const;
    int effectiveMinWidth(const DockWidthPolicy &policy) const;
    int effectiveMaxWidth(const DockWidthPolicy &policy) const;
    int effectivePreferredWidth(const DockWidthPolicy &policy) const;
    int computeDynamicDockMaxWidth() const;
    int getTargetPanelWidth(const QString &panelId) const;
    bool isAnyDockPanelWidthPolicyEnabled() const;
    bool isDockPanelWidthPolicyEnabled(const QString &panelId) const;
    void updateDockContainerSizeByPolicy(const QString &panelId);
    void savePanelSizeState(const QString &panelId);
    void restorePanelSizeState(const QString &panelId);

    // The entries that the account's company allows
    void initDockCompanyEntryStatus();
    void refreshDockCompanyEntryStatus(bool isCompany);
    void analyzeDockCompanyPolicyResult(const QVariantMap &policy);
    bool isNavTandriAppEntryPolicyIsVisible() const;
    QStringList getCompanyNavEntryConfig() const;
    QVariantMap getCompanyPolicyConfig(const QString &key) const;
    QVariantMap getPromoPolicyConfig(const QString &key) const;
    ZDrovPolicySnapshot *getDrovPolicySnapshot() const;
    QString getPolicyKeyPrefix(const QString &key) const;
    void onThreadInitialDataPrepared();
    void onLoginStatusChanged();
    void onCurrentWorkspaceChanged(const QString &workspaceId, const QString &previousId, bool local);
    void onNotifyActionsMapDefault(const QMap<QString, QString> &action);

    // Events
    void initConnection();
    void initDockContainerEventList();
    bool isDockContainerEvent(const QString &name) const;
    void dispatchEvent(ZDrovPanel::DockEvent event, const ZDrovPanel::BaseEventData *data);
    void processDockContainerEvent(const QString &eventName, const QString &jsonParam, const QString &source);
    /// Tells the panels of a tab's page; \a always sends even without page parameters.
    void notifyTabCommand(ZDrovTab *tab, const QString &command, bool always = false);
    void onCurrentTabChanged(ZDrovTab *tab);
    void onTabAddFinished(ZDrovTab *tab);
    void onTabAboutToRemove(ZDrovTab *tab);
    void onTabTitleChanged(ZDrovTab *tab);
    void onTabAttachToExistSubpage(ZDrovTab *tab);
    void onMainWindowAboutClosed();

    // Page information
    void updatePageFileInfo(ZDrovSubPage *subPage, bool remove);
    QMap<QString, QVariantMap> retrievePageFileInfo() const;
    void removePageFileInfo(const QString &fileKey);
    bool updateCurrentFileInfo(const QString &json);
    void updateNativeSubPage(const QString &nativeId);
    void updateNativeSubPage(const QString &nativeId, ZDrovSubPage *subPage);
    void removeNativeSubPage(const ZDrovSubPage *subPage);
    /// The sub-page that page information names in \a window, or else in this one; null when none matches.
    ZDrovSubPage *getDrovSubPage(const QVariantMap &pageInfo, const ZDrovMainWindow *window) const;
    ZDrovSubPage *retrieveCurrentSubPage() const;
    QVariantMap retrieveDockPanelPageParam(const ZDrovSubPage *subPage) const;
    /// Copies the non-null members of \a from that \a into lacks or holds otherwise; true when any was copied.
    static bool mergeVariantMap(const QVariantMap &from, QVariantMap &into);

    // The collaboration panel beside the pages
    void updateCoworkPanelVisibilityByPageType(const ZDrovSubPage *subPage);
    QJsonArray collectSubPageFilePaths() const;
    void onNotifyStopCollaboration(const QJsonObject &info);

    ZDrovDockPanelUtility *const q;

    QPointer<ZDrovDockMainWindow> dockMainWindow;
    QPointer<ZDrovDockContainerWidget> dockContainer;

    /// Every resize of the normal window shifts the current state into the previous one, so that it can be undone.
    WindowDockState currentWindowState;
    WindowDockState previousWindowState;
    /// As of the last announced change of state; the window has its new state, and is laid out for it, before that.
    bool hostMaximized = false;
    /// The window is no longer maximised, but has not been given its normal size yet.
    bool restorePending = false;
    // What opening the dock did to the window, and closing it has to undo.
    bool minWidthRaised = false;
    bool windowWidenedForDock = false;
    zuiutil::Flag visibilityAdjustingSize;
    zuiutil::Flag dockVisibilityChanging;

    // By panel id
    QSet<QString> autoCreateDockPanels;
    QMap<QString, bool> panelVisibleStates;
    QMap<QString, bool> panelEntryVisible;
    QMap<QString, bool> supportedDockPanels;
    QMap<QString, QPointer<ZLiteButton>> panelEntryButtons;
    QMap<QString, DockWidthPolicyConfig> dockWidthPolicies;
    QMap<QString, PanelSizeState> panelSizeStates;
    QMap<QString, ZDrovPanel::ForceVisibleState> forceVisibleStates;
    int preferredDockWidth = -1;
    bool coworkPanelWasVisibleBeforePageSwitch = false;
    bool ombrelPanelWasVisibleBeforePageSwitch = false;

    QMap<ZDrovPanel::DockEvent, QList<IDrovDockPanelEventHandler *>> eventHandlers;
    QStringList dockContainerEventList;
    /// By file id.
    QMap<QString, QVariantMap> m_fileInfoMap;
    QMap<QString, QPointer<ZDrovSubPage>> nativeSubPages;
    QList<PendingOmbrelDeeplink> pendingOmbrelDeeplinks;
    QString userId;
    QString companyId;
};
