#pragma once

#include "tabbar/common/openedtabsmap.h"
#include "tabbar/common/pendingactivation.h"
#include "tabbar/common/zdrovtabbar.h"

class IZDrovCollapsable;
class InnerHLayout;
class QHBoxLayout;
class QSpacerItem;
class TabListMenu;
class ZCompanyTabButtonCtrl;
class ZDrovCentralSubPages;
class ZDrovFixedTabButton;
class ZDrovNewTabButton;
class ZDrovMainWindow;
class ZDrovPlexaTabButtonCtrl;
class ZDrovTempleteShopTabButton;
class QAbstractButton;
class ZDrovTabFileListButton;
class ZLiteBoxShadow;
class ZScrollWidget;
class ZTabFocusChain;

/// The classic design of the tab bar. From left to right: a fixed strip with the start tab, buttons that look like
/// tabs, a scrolling strip with all other tabs, the new-tab button, a blank area and the entry buttons.
class ZDrovTabBarImpl : public ZDrovTabBar
{
    Q_OBJECT

public:
    ZDrovTabBarImpl(QWidget *parent, ZDrovCentralSubPages *subPages);
    ~ZDrovTabBarImpl() override;

    ZDrovTab *addPage(int index, ZDrovSubPage *subPage) override;
    void removeSubPage(ZDrovSubPage *subPage) override;
    bool moveTab(int from, int to) override;
    bool hasPendingAddTabs() const override { return !m_pendingAddTabs.isEmpty(); }

    int count() const override { return fixedTabCount() + flexibleTabCount(); }
    int fixedTabCount() const override;
    int flexibleTabCount() const override;
    ZDrovTab *tabAt(int index) const override;
    ZDrovTab *visibleTabAt(int index) const override;
    ZDrovTab *lastTab() const override;
    ZDrovTab *findTab(ZDrovSubPage *subPage) const override;
    int indexOf(ZDrovTab *tab) const override;
    int relativeIndexOf(ZDrovTab *) const override { return -1; }
    int firstUnlockedFixedTabIndex() const override { return firstUnlockedTabIndex(fixedTabCount()); }

    ZDrovTab *currentTab() const override;
    void setCurrentTab(ZDrovTab *tab) override;
    ZDrovTab *previousCurrentTab() const override;
    ZDrovTab *nextTab(bool wrap) const override { return visibleTabBeside(currentTab(), 1, wrap); }
    ZDrovTab *previousTab(bool wrap) const override { return visibleTabBeside(currentTab(), -1, wrap); }

    bool isDetachBlocked(QWidget *tab) const override;
    void setWindowMaximized(bool maximized) override { updateEntryRowMargins(maximized); }
    void updateTabsLayout() override;
    void setDocCompareMode(bool on) override;

    ZDrovSubTabBar *scrollTabBar() const override { return m_scrollTabBar; }
    ZDrovSubTabBar *subTabBarOfTab(ZDrovTab *tab) const override;
    int blankAreaWidth() const override;
    void requestScrollAreaShrink() override;
    bool isScrollPrevArrowVisible() const override;
    bool isScrollNextArrowVisible() const override;
    /// What the row of tabs leaves free at its end for widgets that are hidden just now.
    int reservedWidth() const;

    QWidget *commercialButton(const QString &objectName) const override;
    void setCommercialButtonsEnabled(bool enable) override;
    bool createPromotionTab(const QVariantMap &params) override;
    void showTemplateMarketPage() override;
    void showCrossTerminalPanel(const QString &source, const QVariantMap &params) override;
    void showCrossTerminalPanelFromButton() override;
    void showSendMyDevicePanel(const QString &source, const QString &fileId, const QString &fileName,
                               const QString &filePath, const QString &fileSize) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QWidget *plexaTabButton() const override { return m_plexaTabBtn; }

public slots:
    void onDrovPlexaTabButtonCreated() override;
    void onDrovPlexaTabButtonRemoved() override;
    void onDrovCoworkTabButtonCreated() override;
    void onDrovCoworkTabButtonRemoved() override;

private slots:
    // Widgets of modules reach these by name.
    void onPanelWidgetVisible(bool visible, bool mainPart, QWidget *panel);
    void onFileListMenuAboutToHide();

    // Fixed-row buttons and the entries that open pages
    void onTemplateLibBtnClicked(bool checked);
    void onWhatsNewClicked(bool checked, const QString &source = QString());
    void onActivityLinkBtnClicked(bool checked);
    void onCompanyTabCtrlInsertButton(QWidget *button, int index);
    void onCompanyTabCtrlRemoveButton(QWidget *button);

    // Promotion and other fake tabs
    void onFakeTabClick(bool checked);
    void onFakeTabClose();
    void onAutoShowEduWorkBenchTab();
    void onAutoShowGovAffairsTab();
    void onAutoShowCuravelTab();

    // The right-hand entries and their pop-ups
    void onAppMarketBtnClick(bool checked);
    void onAppMarketBtnHover();
    void onAppMarketAboutToHide();
    void onCrossTerminalBtnClick(bool checked);
    void onCrossTerminalAboutToHide();
    void onCrossTerminalPanelInitFailed();
    // The panel's configuration changes nothing that this bar shows.
    void onCrossTerminalPanelConfigUpdated() {}
    void onDeviceTagsCountChanged(int count);
    void onShowGuideDownloadWidget(bool checked);
    /// The reason that a deployment gives for hiding an entry changes nothing here.
    void onEntryControlUpdate(bool hidden, const QString &entryId, const QString &reason);

    // Dock-panel entries and the message centre; this bar has no bell, so those slots find no button.
    void onShowCoworkPanel(bool checked);
    void onShowOmbrelPanel(bool checked);
    void onShowWebIMDockPanel(bool checked);
    void onShowMessageCenterDockPanel(bool open);
    void onCoworkBtnShowChanged(bool show);
    void onOmbrelBtnShowChanged(bool show);
    void onClearEnterRedPoint();
    void onMsgCenterV2SwitchChanged(bool on);
    void onMsgIconEnableChanged(bool on);
    void onMsgIconPointEnableChanged(bool on);
    void onUnshownMsgFlagChanged(bool on);
    void onDockPanelEntryVisibilityChanged(const QString &panelId, bool visible);
    void onDockContainerVisibilityChanged(bool visible);

    // Store, cowork and what's-new tab buttons
    void onPlexaBtnClicked(bool checked);
    void onCoworkBtnClicked(bool checked);
    void onPlexaBtnHoverChanged(bool hovered);
    void onTempleteShopBtnClicked(bool checked);
    void onWhatsnewBtnClicked_OSTREL(bool checked);
    void onShowWhatsNewTab();
    void onActiveWhatsNewPage();
    void onFeedBackBtnClick();
    void onAppFirstMainwindowShown(ZDrovMainWindow *window);

private:
    /// What is in motion. While a tab's own flag is set, it keeps the compaction that it is heading for.
    enum CollapseFlag {
        DelayingResize = 0x01,
        CompactingStartPage = 0x02,
        CompactingPlexa = 0x04,
        CompactingWhatsNew = 0x08,
        AnimatingTab = 0x10,
    };

    // Construction
    void createStrips();
    void createScrollWidget();
    void createNewTabButton();
    void createFixedTabButtons();
    void createTemplateLibButton();
    void createCompanyTabButtons();
    void createWhatsNewButton();
    void createEntryButtons();
    void assembleLayouts();
    void connectSubPages(const ZDrovCentralSubPages *subPages);
    void connectServices();
    void connectCollapsing();
    void createFocusChain();
    void addToFixedRow(QWidget *button);
    /// Where the controllers' buttons go in the row of tabs.
    int firstFreeFixedRowPosition() const;

    // Finding tabs
    QList<ZDrovTab *> visibleTabs() const;
    /// The nearest visible tab in steps of 1 or -1. Without a tab the search begins at the bar's edge.
    ZDrovTab *visibleTabBeside(ZDrovTab *tab, int step, bool wrap) const;
    /// From \a from on; -1 when all are locked.
    int firstUnlockedTabIndex(int from) const;

    // Adding, removing and activating
    void on_subPages_subPageAdded(ZDrovSubPage *subPage, int strategy, ZDrovSubPage *opener);
    int indexAfterOpener(ZDrovTab *opener, int strategy);
    /// Returns the place of the sub page's tab in \a strip.
    int prepareForPageType(int index, const ZDrovSubTabBar *strip, ZDrovSubPage *subPage);
    void configureTab(ZDrovTab *tab, ZDrovSubPage *subPage);
    void connectTab(ZDrovTab *tab);
    void on_subTabBarAddFinished(ZDrovTab *tab);
    void on_subTabBarAboutToRemove(ZDrovTab *tab);
    void activateSuccessorOf(ZDrovTab *tab);
    void on_requestChangeTabReAttachEnable(qint64 windowId, qint64 documentId, const QString &fullPath);
    void onTabTitleChanged(ZDrovTab *tab);
    void raiseTab(ZDrovTab *tab);
    void scrollToCurrentTab();
    void showStartOfTabBeforeCurrent();
    void fillViewAroundCurrentTab();
    /// Where \a tab's body begins and ends, seen from the leading edge of the scrolling strip's view.
    std::pair<int, int> tabBodyInView(const ZDrovTab *tab) const;
    void beginViewAtWholeTab(bool backwards);
    /// Places the scrolling strip's tabs now, rather than once the events that ask for it come.
    void layOutScrollingTabsNow();

    // The scrolling area and the entry row
    void updateEntryRowMargins(bool compact);
    void updateScrollWidgetMinimumWidth();
    void onCheckTabBarSyncContentSizeVaild(const QSize &size, bool valid);
    void onTabAnimationStopped();
    void onTabBarAboutToDelayResizing();
    void onScrollWidgetStateChanged(bool arrowsShown);

    // Shortening the fixed tabs to their icons. A kind is the page type of such a tab.
    static CollapseFlag collapseFlagOfKind(int kind);
    QWidget *fixedTabWidgetOfKind(int kind) const;
    /// Whether it is compacted, or else whether it should be at the present width.
    bool isFixedTabCollapsed(int kind, bool current) const;
    int expansionWidth() const;
    /// The width that the fixed tabs can still give up.
    int compactionReserve() const;
    /// The decision outside the revised fat design; none where things stay as they are.
    std::optional<bool> isNarrowLayoutCompact() const;
    void updateFixedTabsCompaction();
    void updateStartPageTabCompaction();
    void updatePlexaTabCompaction();
    void runCompaction(int kind);
    void onFixedTabAnimationStopped();

    // Collapsing the widgets of the header row
    /// Those of this window that take part, the first to expand in front.
    QList<IZDrovCollapsable *> collapsables() const;
    int collapsedEntriesWidth() const;
    int collapsibleWidthFor(int limit) const;
    int widthToCollapse() const;
    void onHeaderBarResized(int oldWidth, int newWidth);
    void updateCommercialAreaState();
    void collapseCommercialArea(int width);
    void expandCommercialArea(int width);
    void expandAllCommercialWidgets();
    /// Whether \a step changed the item's width.
    bool stepCollapsable(IZDrovCollapsable *item, void (IZDrovCollapsable::*step)());
    void onCurrentTabChanged();
    void updateAvatarSpace();

    // The new-tab button
    void onNewBtnClicked();
    /// A document process asks for one new tab, which the bar of the current main window opens.
    void on_newDefaultTab();
    void onArrowSymbolButtonClicked();
    void onShortCutNewTabTrigger();
    void popupCreateNewPanel(const QString &source);
    void updateNewTabBtnStyleSetting();

    // The list of tabs
    void initTabFileListBtn();
    void onFileListBtnClick();
    void updateEntryIcon(int tabCount);
    void updateTabFileListBtnIcon(int tabCount);
    void updateCrossTerminalBtnIcon();

    // The other entries
    void ShowWhatsNewWhenLaunch();
    void initTempleteShopTab();
    void initEduWorkBenchTab();
    void openEduWorkBench();
    void initGovAffairsTab();
    void initCuravelTab();
    void initUpgradeBtn();
    // The upgrade button's states
    void onArdoUpdateVersionChanged(const QString &version, const QString &updateType);
    void onArdoUpdateHide(const QString &);
    void onArdoUpdateStatusChanged(const QString &status, const QString &);
    void onArdoPreUpdateStatusChanged(int status);
    void onUpdateIcon(const QString &iconName, bool rotating);
    void onUpgradeBtnClick(bool);
    void onPageChange();
    /// Shows or hides the upgrade button with the separator that follows it.
    void setUpgradeBtnShown(bool shown);
    void initCoworkPanelBtn();
    void initOmbrelPanelBtn();
    void initWebIMDockPanelBtn();
    void initCrossTerminalBtn();
    void initAppMarketBtn();
    void initMobileBtn();
    void postTopRightEntranceHoverEvent();
    void openBoxGuide(const QVariantMap &params);
    void openTempleteShopPage();
    /// The page type of the current page of the application's current main window; -1 without one.
    int currentMainWindowPageType() const;
    void updateGovAffairsTabVisibility();
    void updateCuravelTabVisibility();
    void saveCoworkDockPanelShow(bool show);
    void saveOmbrelDockPanelShow(bool show);
    void updateMsgCenterBtnVisibility();

    // What never changes after construction
    QHBoxLayout *m_mainLayout = nullptr;
    InnerHLayout *m_fixedBtnLayout = nullptr;
    QHBoxLayout *m_pRightbtnLayout = nullptr;
    ZDrovSubTabBar *m_fixedTabBar = nullptr;
    ZDrovSubTabBar *m_scrollTabBar = nullptr;
    ZScrollWidget *m_scrollWidget = nullptr;
    ZDrovNewTabButton *m_pNewTabBtn = nullptr;
    QSpacerItem *m_spacerItem = nullptr;
    ZTabFocusChain *m_tabFocusChain = nullptr;

    // The tabs
    QPointer<ZDrovTab> m_currentTab;
    QPointer<ZDrovTab> m_previousTab;
    QList<QPointer<ZDrovTab>> m_pendingAddTabs;
    QList<QPointer<ZDrovTab>> m_pendingRemoveTabs;
    OpenedTabsMap m_openerGroups;
    PendingActivation m_pendingActivation{this};
    bool m_docCompareMode = false;

    // The entries; each is null where the edition has none
    QList<QPointer<QWidget>> m_entryWidgets;
    QPointer<ZDrovTempleteShopTabButton> m_templeteShopTabBtn;
    QPointer<QWidget> m_templateLibTabBtn;
    QPointer<QWidget> m_plexaTabBtn;
    QPointer<QWidget> m_eduWorkBenchTab;
    QPointer<QWidget> m_govAffairsTab;
    QPointer<QWidget> m_curavelTab;
    QPointer<QWidget> m_whatsNewTabBtn;
    QPointer<QWidget> m_activityLinkBtn;
    QPointer<ZDrovPlexaTabButtonCtrl> m_plexaTabBtnCtrl;
    QPointer<ZDrovPlexaTabButtonCtrl> m_coworkTabBtnCtrl;
    QPointer<ZCompanyTabButtonCtrl> m_companyTabBtnCtrl;
    QPointer<QWidget> m_coworkTabBtn;
    ZDrovTabFileListButton *m_pCrossTerminalBtn = nullptr;
    ZDrovTabFileListButton *m_pTabFileListBtn = nullptr;
    ZDrovTabFileListButton *m_pUpgradeBtn = nullptr;
    QWidget *m_upgradeSeparator = nullptr;
    QAbstractButton *m_pAppMarketBtn = nullptr;
    QAbstractButton *m_pMobileBtn = nullptr;
    QAbstractButton *m_pWebIMDockPanelBtn = nullptr;
    /// Never made in this design.
    QAbstractButton *m_pMsgCenterBtn = nullptr;
    QAbstractButton *m_pOmbrelPanelBtn = nullptr;
    QAbstractButton *m_pCoworkPanelBtn = nullptr;
    // The mobile-download pop-up and its shadow, made on first use
    QWidget *m_guideDownloadPopup = nullptr;
    ZLiteBoxShadow *m_guideDownloadShadow = nullptr;
    /// The cross-terminal panel's last count of device tags.
    int m_deviceTagsCount = 0;
    /// False while the upgrade button's icon spins: the updater is busy.
    bool m_upgradeNoticeClickable = true;
    /// A new version was announced and neither withdrawn nor installed.
    bool m_showUpgradeBtn = false;
    /// 2 after a pre-update report of success, 3 after one of failure.
    int m_preUpdateStatus = 1;
    TabListMenu *m_fileListMenu = nullptr;
    bool m_newTabBtnHiddenAtStart = false;
    bool m_crossWidgetAttached = false;

    // Each is false while the click is still to come whose press closed the button's pop-up.
    bool m_fileListClickable = true;
    bool m_crossTerminalClickable = true;
    bool m_appMarketClickable = true;
    bool m_createNewPanelClickable = true;
    bool m_needShowMenuWidget = true;

    // Space
    QFlags<CollapseFlag> m_collapseFlags;
    int m_commercialCollapsedWidth = 0;
    bool m_collapseLock = false;
    bool m_expandAllGuard = false;
    bool m_keepAvatarSpace = true;
    bool m_forceSyncContentSize = false;
    bool m_subPagesChanged = false;
    bool m_recompactOnTitleChange = false;
};
