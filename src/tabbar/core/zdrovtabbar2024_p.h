#pragma once

#include "callbackqueue.h"
#include "entrywidgets.h"
#include "itemproperties.h"
#include "tabtable.h"
#include "tabwidthshold.h"
#include "zdrovtabbar2024.h"

#include "tabbar/common/openedtabsmap.h"
#include "tabbar/common/pendingactivation.h"
#include "tabbar/snapshot/zdrovtabsnapshot.h"
#include "tabs/tab/zdrovmorphsupport.h"

#include <QBoxLayout>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <optional>

struct TasteNewPageParam;
class QAbstractButton;
class ZDrovApplication;
class ZDrovCrossTerminalPanelProxy;
class ZDrovDockPanelUtility;
class ZDrovMainWindow;
class ZDrovScrollArea;
class ZDrovSubPages;
class ZDrovTabBarAbstracrDragSupport;
class ZDrovTabBarMetrics;
class ZDrovTabsLayout;
class ZDrovTabsView;
class ZDrovTaskScheduler;
class ZSeparatorLine;
class ZTabFocusChain;

/// The state and the inner operations of ZDrovTabBar2024. It goes before the bar's children do, so it is the context of
/// every connection and the guard of every call-back that reaches into the bar.
class ZDrovTabBar2024Private : public QObject, public ZDrovMorphSupport
{
    Q_OBJECT

public:
    using CurrentLayout = ZDrovTabBar2024::CurrentLayout;
    using TabFilter = ZDrovTabBar2024::TabFilter;
    static constexpr CurrentLayout NoLayout = ZDrovTabBar2024::NoLayout;
    static constexpr CurrentLayout FixedLayout = ZDrovTabBar2024::FixedLayout;
    static constexpr CurrentLayout FlexibleLayout = ZDrovTabBar2024::FlexibleLayout;
    static constexpr CurrentLayout CommercialLayout = ZDrovTabBar2024::CommercialLayout;

    enum TabAnimationFlag {
        InsertAnimation = 1,
        RemoveAnimation = 2,
        MoveAnimation = 4,
        DropAnimation = 8,
        DelayResizingAnimation = 16,
        ActivatingAnimation = 32,
    };
    Q_DECLARE_FLAGS(TabAnimationFlags, TabAnimationFlag)

    /// What becomes of a widget once it has left its layout.
    enum RemovePolicy { KeepWidget = 0, HideWidget = 1, DeleteWidget = 2, DeleteWidgetLater = 3 };

    static constexpr char DelayResizingMorphName[] = "tabDelayResizing";
    static constexpr char ActivatingMorphName[] = "tabActivating";

    ZDrovTabBar2024Private(ZDrovTabBar2024 *bar, Qt::Orientation orientation);
    ~ZDrovTabBar2024Private() override;
    static ZDrovTabBar2024Private *get(const ZDrovTabBar2024 *bar) { return bar->d.get(); }

    ZDrovMainWindow *mainWindow() const { return q->mainWindow(); }
    bool isHorizontal() const { return orientation == Qt::Horizontal; }
    int extent(const QSize &size) const { return isHorizontal() ? size.width() : size.height(); }
    /// Enabled and not suppressed.
    bool mayAnimate(TabAnimationFlag flag) const { return enabledAnimations & flag && !(suppressedAnimations & flag); }

    // Placing widgets. An index counts every item of the layout; a negative one counts from the end.
    bool insertWidget(int index, QWidget *widget, CurrentLayout layout);
    bool moveWidget(int fromIndex, CurrentLayout fromLayout, int toIndex, CurrentLayout toLayout);
    bool moveWidget(QWidget *widget, int toIndex, CurrentLayout toLayout);
    QWidget *takeAt(int index, CurrentLayout layout, bool animate);
    QWidget *removeWidget(int index, CurrentLayout layout);
    void removeWidget(QWidget *widget, RemovePolicy policy);
    /// Removes an entry widget and forgets it, so that its ensure operation may make another.
    template <class Widget>
    void removeEntry(QPointer<Widget> &entry, RemovePolicy policy)
    {
        removeWidget(entry.data(), policy);
        entry.clear();
    }
    QWidget *widgetAt(int index, CurrentLayout layout);
    CurrentLayout layoutOf(const QObject *widget) const { return itemPropertiesMap.value(widget).layout; }
    int indexInLayout(QWidget *widget);
    /// Indexes are final only while no item is sliding to another.
    void completeRunningMoves();
    void updateAfterPlacement();
    /// Drops a dying object from every table and list. Only its address is used.
    void forgetObject(const QObject *object);

    // Positions and searches
    /// Where \a tab belongs. \a hint counts the other tabs of that area and is kept within it; negative for its end.
    ItemLocation tabLocationFor(ZDrovTab *tab, ZDrovSubPage *subPage, int hint);
    ItemLocation locationOf(int globalIndex);
    /// The place in tabQueue of the item at \a relativeIndex, or -1 when that is no tab.
    int globalIndexOf(CurrentLayout layout, int relativeIndex);
    /// The place among the tabs of its area that \a location stands for; -1 beyond the tabs.
    int indexAmongTabs(const ItemLocation &location) const;
    int countNonTabWidgets(CurrentLayout layout) const;
    int lastTabIndex() const { return qMax(tabQueue.size() - 1, 0); }
    /// Puts tabQueue in the order of the layouts. Follows every insertion and every finished move.
    void syncTabQueue();
    TabTable::State findTabByWidget(const QObject *widget) const { return tabTable.state(widget); }
    ZDrovTab *findTabIf(const std::function<bool(ZDrovTab *)> &accepts) const;
    /// The nearest tab that passes \a filter, going from the global index \a origin in steps of 1 or -1.
    ZDrovTab *findTabBeside(int origin, int step, TabFilter filter, bool wrap) const;
    /// The first tab that passes \a filter, the start tab aside.
    ZDrovTab *findTabEx(TabFilter filter) const;
    ZDrovTab *findTabBySubPageId(qint64 id) const;
    ZDrovTab *findTabByFileId(const QString &fileId) const;
    bool canDetach(QWidget *widget) const;

    // Inserting a tab
    int indexAfterOpener(ZDrovTab *opener) const;
    /// Returns the index at which the tab is to go instead.
    int prepareForPageType(int index, ZDrovTab *tab, ZDrovSubPage *subPage);
    void updateTabFrom(ZDrovTab *tab, ZDrovSubPage *subPage);
    bool ensureTabIcon(ZDrovTab *tab);
    bool placeTab(int index, ZDrovTab *tab, ZDrovSubPage *subPage);
    void registerTab(ZDrovTab *tab);
    void showInsertedTab(ZDrovTab *tab, bool reAttach);
    void showAtOnce(ZDrovTab *tab);
    void slideIn(ZDrovTab *tab);
    void finishInsertion(ZDrovTab *tab, bool animated);
    void onTabAdded(ZDrovTab *tab);

    // Activating and removing a tab
    void onTabAboutToBeActivated(ZDrovTab *tab);
    void onTabActivated();
    bool startActivatingAnimation();
    void prepareForCloseMode(ZDrovTab *tab);
    void onTabAboutToBeRemoved(ZDrovTab *tab);
    void activateNextTabOnRemoval(ZDrovTab *tab);
    void takeOutTab(ZDrovTab *tab);
    void updateTabCountButtons(int count);

    // Held widths and the hover state of what slid under the pointer
    void holdTabWidthsFor(ZDrovTab *closingTab);
    bool isPointerOverLastTabs() const;
    void onTabWidthsReleased();
    void updateHoveredTabCloseButton();
    void scheduleHoverRefresh();
    void updateNewTabButtonHoverState();

    // Wiring
    void connectOwnSignals();
    void connectServices();
    void ensureTabSignalsConnected(ZDrovTab *tab);
    void ensureTabSignalsDisconnected(ZDrovTab *tab);
    void ensureTabInstalledEventFilter(QObject *object);
    void ensureTabRemovedEventFilter(QObject *object);
    void ensureSubPagesSignalsConnected(ZDrovSubPages *subPages);
    void ensureApplicationSignalsConnected(ZDrovApplication *application);
    void ensureMainWindowSignalsConnected(ZDrovMainWindow *window);
    void ensureTabFocusChain();
    void onSubPageAdded(ZDrovSubPage *subPage, int strategy, ZDrovSubPage *related);
    void onTabLockStateChanged(ZDrovTab *tab, bool locked);
    void onTabTitleChanged(ZDrovTab *tab);
    void onTabAnimationValueChanged();

    // The controllers that put buttons of their own among the tabs
    void ensureCompanyTabButtonCtrl();
    void notifySubPageAdded(ZDrovSubPage *subPage);
    void notifySubPageRemoved(ZDrovSubPage *subPage);

    // The tree of layouts
    void ensureMainLayout();
    void ensureTabsLayout();
    void ensureFixedTabsLayout();
    void ensureFlexibleTabsArea();
    void ensureFlexibleTabsLayout();
    void ensureFixedLayoutSeparator();
    void ensureCommercialLayout();
    /// Builds the whole tree at the first call. Null for NoLayout.
    QBoxLayout *subLayout(CurrentLayout layout);
    CurrentLayout layoutAt(const QPoint &globalPos);
    int indexAtPoint(CurrentLayout layout, const QPoint &globalPos);
    bool isValidDropIndex(CurrentLayout layout, int index);
    Qt::Alignment layoutAlignment() const;
    void ensureTabVisible(QWidget *widget);
    void onLayoutMoveAnimationFinished(CurrentLayout layout, int from, int to);
    /// Whether a drag has already gone on past the place where \a tab came to rest.
    bool isBehindDrag(const QWidget *tab) const;

    // Keeping the layouts up to date
    /// Runs \a task once for all posts under \a key, from the event loop or \a intervalMs after the last of them.
    void scheduleTask(const QString &key, int intervalMs, std::function<void()> task);
    /// A task's key: the posting function and the line of the post, so that each posting site has its own.
    static QString taskKey(const char *function, int line);
    void runAtNextLayout(std::function<void()> task);
    void scheduleUpdateLayout();
    void scheduleUpdateHiddenItems();
    void scheduleUpdateAvailableSpace();
    void scheduleEnsureCurrentTabVisible();
    void updateLayout();
    void updateLayoutImmediately(CurrentLayout layout);
    void updateScrollAreaVisibility();
    void updateFixedLayoutSeparatorVisibility();
    void updateAvatarPlaceHolderVisibility();
    void updateAvailableSpace();
    void updateHiddenItems();
    void onScrollAreaResized();
    void onLayoutRequest();

    // Collapsing the widgets of the header row. `need` is the width that the header bar lacks.
    /// \a delta is the header bar's extent less the one below which widgets collapse.
    void fitItems(int delta);
    /// Both return the width that changed.
    int collapseItems(int need, int collapsedBefore);
    int expandItems(int need, int collapsedBefore);
    void expandAllItems();
    int collapsedItemsWidth();
    int collapsableItemsWidth();
    bool hasVisibleCollapsableInTabAreas() const;

    // Morphs
    void startDelayResizing();
    void updateForMorphing(const QStringList &names) override;
    void morphStartEvent(const QString &name, bool forward) override;
    void morphEndEvent(const QString &name, bool forward) override;

    // The new-tab button and its pop-ups
    void ensureNewTabButton();
    void onNewTabButtonClicked();
    void onArrowSymbolButtonClicked();
    void onNewDocumentFromTemplate();
    void onNewOfficialDocument();
    void onShortCutNewTabTriggered();
    void registerPopupWidget(QWidget *popup, QWidget *anchor);
    void markPopupNoMouseReplay(QWidget *popup, const QMouseEvent *event);

    // What all entries share
    void registerAsAutoRemoveWidget(QWidget *widget);
    void unregisterAutoRemoveWidget(QWidget *widget);
    void onObjectDestroyed(QObject *object);
    void registerEntryWatcher(const QString &id, QWidget *widget);
    static void postCollectInfoEvent(const QString &name, const QHash<QString, QString> &params);
    static void postCollectTabLaunchEvent(const QString &type, const QString &id, const QString &action);

    // The entries
    void ensureEntries();
    void ensureAvatarPlaceHolder();
    void onEntryHidden(const QObject *object);
    void ensureTemplateLibraryButton();
    void ensureTemplateMarketButton();
    void onTemplateLibraryButtonClicked();
    void onTemplateMarketButtonClicked();
    void ensurePlexaMarketButton();
    void updatePlexaMarketButtonMaximumSize();
    void onDrovPlexaTabButtonCreated();
    void onDrovPlexaTabButtonRemoved();
    void onDrovCoworkTabButtonCreated();
    void onDrovCoworkTabButtonRemoved();
    void ensureEduWorkBenchButton();
    void ensureGovAffairsButton();
    void ensureCuravelButton();
    void updateGovAffairsButton();
    void updateCuravelButton();
    void onEduWorkBenchButtonClicked();
    void onGovAffairsButtonClicked();
    void onCuravelButtonClicked();
    static void postEduWorkBenchEvent(const QString &name);
    void ensureWhatsNewButton();
    void ensureStandardWhatsNewButton();
    void executeTasteNewPageTask(const TasteNewPageParam &param);
    void onWhatsNewButtonClicked();
    void onShowWhatsNewPage(const QString &source);
    void onAppFirstMainWindowShown(ZDrovMainWindow *window, bool shown);
    /// Whether it built the button.
    bool ensurePromotionButton(const QVariantMap &params);
    void onPromotionButtonClicked(QWidget *button);
    void onPromotionButtonClosed(QWidget *button);
    /// Reports when the user closes \a tab, which the button of the promotion \a id has opened.
    void watchPromotionTab(ZDrovTab *tab, const QString &id);
    void onShowStartupPopWinFinish(ZDrovMainWindow *window);
    void ensureBetaButton();
    void ensureBetaToolTip();
    void showBetaToolTip();
    void onBetaToolTipFeedBackButtonClicked();
    void ensureCommercialWidgets();
    /// Whether a request of the cowork panel, in JSON, names no document or one that this bar shows.
    bool isCoworkRequestForThisBar(const QString &request) const;
    void ensureTabFileListButton();
    void updateTabFileListButton(int count);
    void ensureTabFileListMenu();
    void onTabFileListButtonClicked();
    void ensureUpgradeButton();
    void onArdoUpdateVersionChanged(const QString &version, const QString &updateType);
    void onArdoUpdateHide(const QString &source);
    void onArdoUpdateStatusChanged(const QString &status, const QString &details);
    void onArdoPreUpdateStatusChanged(int status);
    void onUpgradeIconChanged(const QString &iconName, bool loading);
    void onUpgradeButtonClicked();
    void onMainWindowPageChanged();
    void ensureOmbrelPanelButton();
    void ensureCoworkPanelButton();
    void ensureWebIMDockerPanelButton();
    /// The dock utility of the bar's window; null without one.
    ZDrovDockPanelUtility *dockPanelUtility() const;
    /// Whether the current tab shows a document, over which alone the cowork entry shows.
    bool isDocumentTabCurrent() const;
    void connectDockEntry(QWidget *entry, const QString &panelId, bool visible);
    void onCoworkBtnShowChanged(bool show);
    void onCoworkPanelEntryVisibilityChanged(bool visible);
    void onOmbrelBtnShowChanged(bool show);
    void onCoworkButtonClicked();
    void onOmbrelPanelButtonClicked();
    void onWebIMDockPanelBtnClicked();
    void onShowCoworkPanel(bool show, const QString &data);
    void onDockPanelEntryVisibilityChanged(const QString &id, bool visible);
    void onDockContainerVisibilityChanged(bool visible);
    void ensureMobileButton();
    void onMobileButtonClicked();
    void ensureDownloadGuideWidget();
    static void postMobileButtonClickEvent();
    void ensureAppMarketButton();
    void onAppMarketButtonClicked();
    void onAppMarketButtonHovered();
    void ensureCrossTerminalButton();
    void connectCrossTerminalButton(QAbstractButton *button, const ZDrovCrossTerminalPanelProxy *proxy);
    void updateCrossTerminalButton();
    void onTabCountOfDeviceChanged(int count);
    void onCrossTerminalEntryUpdated(QWidget *button, bool available);
    void onCrossTerminalPanelInitFailed();
    void onCrossTerminalButtonClicked();

    // Dragging
    void ensureDragSupport();
    /// On the screen; none unless a tab is being dragged.
    std::optional<QPoint> dragPosition() const;
    /// Has the dragged tab catch up with the pointer.
    void scheduleDragMove();
    /// The place before which \a tab would be inserted, counted while it is still in \a layout.
    int dragIndexAt(const QPoint &globalPos, const ZDrovTab *tab, CurrentLayout layout, int fallback);
    /// \a candidate, or the nearest index that a tab may have.
    int dropIndexAt(const QPoint &globalPos, CurrentLayout layout, int candidate);
    /// The part of the screen within which a tab that is dragged in \a view counts as being.
    static QRect dragAreaOf(const QWidget *view);
    void notifyDragSupportOfTitle(ZDrovTab *tab);
    void onTabDragStateChanged(ZDrovTab *tab, ZDrovTabBar2024::DragState state);
    void onTabMoved(ZDrovTab *tab);

    // The snapshots of the locked tabs
    void ensureSnapshotsSelected();
    static void storeLockInSnapshot(ZDrovTab *tab, bool locked);
    void reorderSnapshotsByLayout(CurrentLayout layout);
    void ensureSnapshotManagerSignalsConnected();
    void scheduleEnsureFixedTabsRecovered();
    void ensureFixedTabsRecovered();
    QList<QPointer<ZDrovTab>> recoverFixedTabs();
    void onSelectedSnapshotsChanged(const ZDrovTabSnapshotList &previous, const ZDrovTabSnapshotList &next);
    ZDrovTab *findTabBySnapshot(const QSharedPointer<ZDrovTabSnapshot> &snapshot) const;

    // The private part is made with its tab bar and goes before the bar's children, so q is never null, and no
    // creation of an entry can run once the bar's destructor has begun: nothing here guards against either.
    ZDrovTabBar2024 *const q;
    const Qt::Orientation orientation;

    // The tree of layouts, each piece made on first use
    QPointer<QBoxLayout> mainLayout;
    QPointer<QBoxLayout> tabsLayout;
    QPointer<ZDrovTabsView> fixedTabsView;
    QPointer<ZDrovTabsLayout> fixedTabsLayout;
    QPointer<ZSeparatorLine> fixedLayoutSeparator;
    QPointer<ZDrovScrollArea> flexibleTabsArea;
    QPointer<ZDrovTabsView> flexibleTabsView;
    QPointer<ZDrovTabsLayout> flexibleTabsLayout;
    QPointer<ZDrovNewTabButton> newTabButton;
    QPointer<QBoxLayout> commercialLayout;
    QPointer<ZTabFocusChain> tabFocusChain;

    // What the layouts hold
    TabTable tabTable;
    /// The tabs in the order of the layouts. A global index is a place in it.
    QList<ZDrovTab *> tabQueue;
    ItemPropertiesMap itemPropertiesMap;
    QSet<const QObject *> nonTabWidgets;
    QHash<const QObject *, QMetaObject::Connection> autoRemoveWidgets;
    /// The tabs that are still sliding in.
    QSet<const QObject *> insertingTabs;

    // Which tab is current, and which comes next
    QPointer<ZDrovTab> currentTab;
    QPointer<ZDrovTab> previousCurrentTab;
    OpenedTabsMap openedTabsMap;
    PendingActivation pendingActivation;

    // Space and motion
    TabWidthsHold tabWidthsHold;
    int availableSpace = 0;
    int lastCollapseDelta = 0;
    bool updatingHiddenItems = false;
    TabAnimationFlags enabledAnimations;
    TabAnimationFlags suppressedAnimations;
    TabAnimationFlags runningAnimations;
    std::shared_ptr<ZDrovTabBarAbstracrDragSupport> dragSupport;

    // Deferred work
    QPointer<ZDrovTaskScheduler> taskScheduler;
    /// Run at the next layout request that finds layoutTasksFlushed false.
    CallbackQueue pendingLayoutTasks;
    bool layoutTasksFlushed = false;
    CallbackQueue afterMoveCallbacks;
    CallbackQueue cooperationCallbacks;

    // Entries and pop-ups
    const std::unique_ptr<ZDrovTabBarMetrics> metrics;
    EntryWidgets entries;
    QHash<const QObject *, QPointer<QWidget>> popupAnchors;
    QHash<const QObject *, std::function<void(const QSize &oldSize, const QSize &newSize)>> popupPlacers;
    /// How the updater offered updates when the bar was made.
    const bool upgradeOptimize;
    /// A new version was announced and not withdrawn.
    bool upgradeButtonWanted = false;
    /// "pre" when the announced update is prepared and waits for a restart, else "nonpre".
    QString upgradeUpdateType;
    /// The last number of tabs on the user's other devices that the cross-device panel told.
    int tabCountOfDevice = 0;
    /// The source of a request for the What's New page that has to wait for the plug-ins.
    QString whatsNewSource;
    /// What the What's New button is: 0 none yet, 1 the standard one.
    int whatsNewButtonType = 0;
    bool createFileMenuJustShown = false;
    /// False while the click that closed the create-file panel is still to come.
    bool createFilePanelReshowArmed = true;

    // Restoring the fixed tabs
    ZDrovTabBar::RecoverOptions fixedTabsRecoverFlags;
    bool snapshotManagerSignalsConnected = false;
    bool fixedTabsRecovered = false;
    bool recoveringFixedTabs = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZDrovTabBar2024Private::TabAnimationFlags)
