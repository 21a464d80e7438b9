#pragma once

#include "tabbar/common/zdrovtabbar.h"

#include <QAbstractAnimation>

#include <memory>

class ZDrovCentralSubPages;
class ZDrovNewTabButton;
class ZDrovTabBar2024Private;

/// The tab bar of the 2024 design. It shows one tab per sub page of its window: the start tab and the locked tabs in a
/// fixed area, the others in a flexible area that scrolls. The new-tab button and the commercial entries follow them.
class ZDrovTabBar2024 : public ZDrovTabBar
{
    Q_OBJECT

public:
    /// The area that holds a widget of the bar.
    enum CurrentLayout { NoLayout = -1, FixedLayout = 0, FlexibleLayout = 1, CommercialLayout = 2 };
    Q_ENUM(CurrentLayout)
    enum DragState { DragNone = 0, DragStarted = 1, Dragging = 2 };
    Q_ENUM(DragState)
    enum MorphKind { DelayResizingMorph = 1, ActivatingMorph = 2 };
    enum VisibilityFilter { AnyVisibility = 0, VisibleOnly = 1, HiddenOnly = 2 };
    enum TabFilterFlag {
        SkipFixed = 1,
        SkipFlexible = 2,
        SkipVisible = 4,
        SkipHidden = 8,
        SkipLocked = 16,
        SkipUnlocked = 32,
    };
    Q_DECLARE_FLAGS(TabFilter, TabFilterFlag)

    ZDrovTabBar2024(QWidget *parent, ZDrovCentralSubPages *subPages, Qt::Orientation orientation = Qt::Horizontal);
    ~ZDrovTabBar2024() override;

    // Adding, moving and removing. With a layout, an index counts the tabs of that area only, and a negative one means
    // its end. The area that a tab really goes to follows from its page type and its lock.
    ZDrovTab *addPage(int globalIndex, ZDrovSubPage *subPage) override;
    /// Makes a tab, or reuses one that waits for a sub page. Null when the tab is refused.
    ZDrovTab *insertPage(int index, ZDrovSubPage *subPage, CurrentLayout layout);
    bool insertTab(int index, ZDrovTab *tab, ZDrovSubPage *subPage, CurrentLayout layout);
    void newTab(const QVariantMap &params, ZDrovSubPage *from) override;
    bool moveTab(int from, int to) override;
    bool moveTab(ZDrovTab *tab, int globalIndex);
    bool moveTab(ZDrovTab *tab, int index, CurrentLayout layout);
    void removeSubPage(ZDrovSubPage *subPage) override;
    void removeTab(ZDrovTab *tab);

    // Finding tabs
    int count() const override;
    /// The tabs of an area without the start tab, or the widgets of the commercial area.
    int countTabs(CurrentLayout layout, VisibilityFilter visibility = AnyVisibility) const;
    int fixedTabCount() const override;
    int flexibleTabCount() const override;
    /// Exactly the tabs of an area, in order.
    QList<ZDrovTab *> tabsOf(CurrentLayout layout) const;
    ZDrovTab *tabAt(int globalIndex) const override;
    /// \a index counts the area's tabs, not its buttons.
    ZDrovTab *tabAt(int index, CurrentLayout layout) const;
    ZDrovTab *visibleTabAt(int globalIndex) const override;
    /// Never the start tab.
    ZDrovTab *firstTab(TabFilter filter = {}) const;
    /// Lays the bar and its header out now, with the free space and the hidden entries that the bar would otherwise
    /// work out over the next turns of the event loop, so that its tabs are where they stay.
    void settleLayout();
    ZDrovTab *lastTab() const override;
    ZDrovTab *nextTab(bool wrap) const override;
    ZDrovTab *nextTab(ZDrovTab *tab, bool wrap, TabFilter filter) const;
    ZDrovTab *previousTab(bool wrap) const override;
    ZDrovTab *previousTab(ZDrovTab *tab, bool wrap, TabFilter filter) const;
    ZDrovTab *findTab(ZDrovSubPage *subPage) const override;
    int indexOf(ZDrovTab *tab) const override;
    int relativeIndexOf(ZDrovTab *tab) const override;
    int firstUnlockedFixedTabIndex() const override;
    /// The visible tab under a point of the screen.
    QWidget *widgetAt(const QPoint &globalPos) const;

    // The current tab
    ZDrovTab *currentTab() const override;
    void setCurrentTab(ZDrovTab *tab) override;
    Q_INVOKABLE void setCurrentTab(int globalIndex);
    ZDrovTab *previousCurrentTab() const override;

    // Restoring the fixed tabs
    RecoverOptions recoverOptions() const override;
    void setRecoverOptions(RecoverOptions options) override;
    bool isRecoveringFixedTabs() const override;
    Q_INVOKABLE void recoverTabs();

    // What the tabs ask while they lay themselves out
    /// Whether the tabs keep their widths because they are being closed under the pointer.
    bool isResizingDelayed() const;
    QAbstractAnimation::State morphState(MorphKind kind) const;
    double morphValue(MorphKind kind) const;

    bool isDetachBlocked(QWidget *tab) const override;
    void updateTabsLayout() override;

    // Entry buttons and what they open
    QWidget *commercialButton(const QString &objectName) const override;
    void setCommercialButtonsEnabled(bool enable) override;
    bool createPromotionTab(const QVariantMap &params) override;
    void showCreateFileMenu(const QString &source);
    /// \a pos is only logged; the menu goes below \a anchor.
    void showCreateFileMenu(QWidget *anchor, const QPoint &pos, const QString &source);
    void showCreateFilePanel(const QString &source);
    void showCreateFilePanel(QWidget *anchor, const QPoint &pos, const QString &source);
    void showCrossTerminalPanel(const QString &source, const QVariantMap &params) override;
    void showCrossTerminalPanelFromButton() override;
    void showSendMyDevicePanel(const QString &source, const QString &fileId, const QString &fileName,
                               const QString &filePath, const QString &fileSize) override;
    void showTemplateMarketPage() override;
    void showEducationWorkspacePage();
    void showGovernmentAffairsPage();
    void showCuravelPage();
    void clickWhatsNewButton();

signals:
    void tabAboutToBeAdded(ZDrovTab *tab);
    void tabAdded(ZDrovTab *tab);
    void tabAboutToBeMoved(ZDrovTab *tab);
    void tabMoved(ZDrovTab *tab);
    void tabAboutToBeActivated(ZDrovTab *tab);
    void tabActivated(ZDrovTab *tab);
    void tabAboutToBeRemoved(ZDrovTab *tab);
    void tabRemoved(ZDrovTab *tab);
    void tabLockStateChanged(ZDrovTab *tab, bool locked);
    void tabDragStateChanged(ZDrovTab *tab, ZDrovTabBar2024::DragState state);
    void tabAnimationStateChanged(ZDrovTab *tab, QAbstractAnimation::State state);
    void tabCAAnimationEnable(bool enable);

protected:
    virtual ZDrovNewTabButton *createNewTabButton(QWidget *parent);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void onLoginStatusChanged();
    void onChangeTabReattachEnableRequested(qint64 winId, qint64 id, const QString &fullPath);
    void onCreateFilePanelVisibilityChanged(bool isVisible, bool isCreateFilePanel, QWidget *panel);
    void onDrovPlexaTabButtonCreated() override;
    void onDrovPlexaTabButtonRemoved() override;
    void onDrovCoworkTabButtonCreated() override;
    void onDrovCoworkTabButtonRemoved() override;

private:
    friend class ZDrovTabBar2024Private;
    QWidget *plexaTabButton() const override;
    void logNewTabStep(ZxLoggerLite::Level level, const QString &text) const override;

    const std::unique_ptr<ZDrovTabBar2024Private> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZDrovTabBar2024::TabFilter)
