#pragma once

#include "dozovov/core/zxloggerlite.h"
#include "zdrovexport.h"

#include <QPainterPath>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <QWidget>

class ZDrovCentralArea;
class ZDrovHeaderBar;
class ZDrovMainWindow;
class ZDrovSubPage;
class ZDrovSubTabBar;
class ZDrovTab;

/// The tab bar of a main window as the rest of the shell sees it, with what its two designs share. An index counts
/// over all areas: the fixed tabs first, then the flexible ones. An operation with a body here that does nothing has a
/// meaning in one design only.
class ZDROV_EXPORT ZDrovTabBar : public QWidget
{
    Q_OBJECT

public:
    enum RecoverOption { RecoverOnShow = 1, RecoverOnSelectionChanged = 2 };
    Q_DECLARE_FLAGS(RecoverOptions, RecoverOption)

    explicit ZDrovTabBar(QWidget *parent = nullptr);

    // Adding, moving and removing
    /// Inserts the tab of \a subPage; a negative index appends it to the flexible area. Null when it is refused.
    virtual ZDrovTab *addPage(int index, ZDrovSubPage *subPage) = 0;
    virtual void removeSubPage(ZDrovSubPage *subPage) = 0;
    virtual bool moveTab(int from, int to) = 0;
    /// Opens the new-documents page on behalf of \a from, which may be null.
    virtual void newTab(const QVariantMap &params, ZDrovSubPage *from);
    virtual bool hasPendingAddTabs() const { return false; }
    /// Notes the tab that took a page merged in from another window.
    virtual void noteMergedTab(ZDrovTab *) {}

    // Finding tabs
    virtual int count() const = 0;
    virtual int fixedTabCount() const = 0;
    virtual int flexibleTabCount() const = 0;
    virtual ZDrovTab *tabAt(int index) const = 0;
    virtual ZDrovTab *visibleTabAt(int index) const = 0;
    virtual ZDrovTab *lastTab() const = 0;
    virtual ZDrovTab *findTab(ZDrovSubPage *subPage) const = 0;
    virtual int indexOf(ZDrovTab *tab) const = 0;
    /// The index within the tab's own area.
    virtual int relativeIndexOf(ZDrovTab *tab) const = 0;
    /// The boundary between the locked tabs and the others.
    virtual int firstUnlockedFixedTabIndex() const = 0;

    // The current tab
    virtual ZDrovTab *currentTab() const = 0;
    virtual void setCurrentTab(ZDrovTab *tab) = 0;
    virtual ZDrovTab *previousCurrentTab() const = 0;
    /// The document tab that was current most recently.
    virtual ZDrovTab *lastDocumentTab() const;
    virtual ZDrovTab *nextTab(bool wrap) const = 0;
    virtual ZDrovTab *previousTab(bool wrap) const = 0;
    /// Activates the visible tab after the current one, else the one before it.
    virtual void activateNeighbourTab();
    /// The ZDrovPluginWidget::WidgetType of the current tab, or -1.
    virtual int currentPageType() const;
    /// The outline of the current tab in the coordinates of \a reference, where it is drawn flush with its page.
    virtual QList<QPainterPath> activeTabPaths(const QWidget *reference) const;

    // Restoring the fixed tabs from their snapshots
    virtual RecoverOptions recoverOptions() const { return {}; }
    virtual void setRecoverOptions(RecoverOptions) {}
    virtual bool isRecoveringFixedTabs() const { return false; }

    // The bar in its window
    virtual ZDrovHeaderBar *headerBar() const;
    ZDrovMainWindow *mainWindow() const;
    ZDrovCentralArea *centralArea() const;
    /// Whether dragging \a tab moves the whole window instead of the tab.
    virtual bool isDetachBlocked(QWidget *tab) const = 0;
    /// Stops the bar's empty parts from acting as the window's caption.
    virtual void setDisableNCHitTest(bool disable);
    virtual void setWindowMaximized(bool) {}
    virtual void updateTabsLayout() = 0;
    virtual void setDocCompareMode(bool) {}

    // The strips of the classic bar
    virtual ZDrovSubTabBar *scrollTabBar() const { return nullptr; }
    virtual ZDrovSubTabBar *subTabBarOfTab(ZDrovTab *) const { return nullptr; }
    virtual int blankAreaWidth() const { return 0; }
    virtual void requestScrollAreaShrink() {}
    virtual bool isScrollPrevArrowVisible() const { return false; }
    virtual bool isScrollNextArrowVisible() const { return false; }

    // Entry buttons and their panels
    virtual QWidget *commercialButton(const QString &objectName) const = 0;
    virtual void setCommercialButtonsEnabled(bool enable) = 0;
    virtual bool isPlexaTabButtonVisible() const;
    virtual bool isPlexaTabButtonHovered() const;
    /// Whether the promotion button was built.
    Q_INVOKABLE virtual bool createPromotionTab(const QVariantMap &params) = 0;
    virtual void showTemplateMarketPage() = 0;
    virtual void showCrossTerminalPanel(const QString &source, const QVariantMap &params) = 0;
    virtual void showCrossTerminalPanelFromButton() = 0;
    virtual void showSendMyDevicePanel(const QString &source, const QString &fileId, const QString &fileName,
                                       const QString &filePath, const QString &fileSize) = 0;

public slots:
    // The store controllers' buttons come and go through these; a bar without such buttons ignores them.
    virtual void onDrovPlexaTabButtonCreated() {}
    virtual void onDrovPlexaTabButtonRemoved() {}
    virtual void onDrovCoworkTabButtonCreated() {}
    virtual void onDrovCoworkTabButtonRemoved() {}

signals:
    void tabAddFinished(ZDrovTab *tab);
    void tabAboutToRemove(ZDrovTab *tab);
    void tabAttachToExistSubpage(ZDrovTab *tab);
    void tabRemoveFinished();
    void tabDragBegin(const QWidget *tab);
    void tabMoveFinished(ZDrovTab *tab);
    void currentTabAboutToChange(ZDrovTab *from, ZDrovTab *to);
    void currentTabChanged(ZDrovTab *tab);
    void tabLockChanged(ZDrovTab *tab, bool locked);
    void tabBeforeActive(ZDrovTab *tab);
    void tabTitleChanged(ZDrovTab *tab);
    void tabIconChanged(ZDrovTab *tab);
    void tabVisibleChanged(ZDrovTab *tab);
    void userNameVisible(bool visible);
    void tabDocViewTypeChanged();
    void tabCountChanged();
    /// The last document is gone, and the window is to close.
    void tabWithoutDoc();
    void notifyNewTabBtnMove(const QRect &geometry);
    void promotionTabClicked(const QVariantMap &params);

protected:
    bool event(QEvent *event) override;

    /// The template store's button, while the bar has one.
    virtual QWidget *plexaTabButton() const { return nullptr; }
    /// Notes for lastDocumentTab() that \a tab has stopped being current.
    void rememberInHistory(ZDrovTab *tab);
    /// Emits tabWithoutDoc() where closing \a tab, one of \a visibleTabs, is to close the window.
    void onTabTryClose(const ZDrovTab *tab, int visibleTabs);

    /// Lets the window's dock show the assistant's panel, where the edition has an entrance to it.
    void offerOmbrelDockPanel() const;

    /// For a bar that logs how newTab() gets on.
    virtual void logNewTabStep(ZxLoggerLite::Level, const QString &) const {}

private:
    void newDocumentOfChosenType();

    /// Oldest first.
    mutable QVector<QPointer<ZDrovTab>> m_tabHistory;
    bool m_ncHitTestEnabled = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZDrovTabBar::RecoverOptions)
