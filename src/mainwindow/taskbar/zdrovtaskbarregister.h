#pragma once

#include "zdrovtaskbariconcache.h"

#include <QMap>
#include <QObject>
#include <QSize>

class ZDrovMainWindow;
class ZDrovPage;
class ZDrovSubPage;
class ZDrovTab;
class ZDrovTabBar;

/// Ties one main window to the taskbar, and keeps its title and icon in step with the current tab. Where the taskbar
/// can show them, each page tab, which is any tab but the start page's, gets a button of its own through a proxy.
class ZDrovTaskbarRegister : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovTaskbarRegister(ZDrovMainWindow *window);
    ~ZDrovTaskbarRegister() override;

    /// Whether tabs get buttons of their own. Keeps its first answer.
    static bool isMultiTaskbarMode();

    void onWindowMinimizing();
    /// The size of the window's frame before it was last minimised.
    QSize lastFrameSize() const { return m_lastFrameSize; }
    void updateWindowTitle();
    void switchWindowIcon(const QString &component, const QString &suffix);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onCloudPageLoadFinished(const QMap<QString, QString> &info);

private:
    ZDrovTabBar *tabBar() const;
    ZDrovTab *currentTab() const;

    // Registration
    void initTabbedWindow();
    void initIndependentMode();
    void registerWindow();
    bool hasSeveralTabsOrWindows() const;
    void applyAppId(const QString &id);
    void onTabAddFinished(ZDrovTab *tab);
    void onCurrentTabAboutToChange(ZDrovTab *leaving, ZDrovTab *coming);
    void onCurrentTabChanged(ZDrovTab *tab);
    void onTabTextChanged(ZDrovTab *tab);
    void onWorkAreaDataChanged();
    void onWorkAreaInitFinish();

    // The buttons of the tabs
    static bool isPageTab(const ZDrovTab *tab);
    QList<ZDrovTab *> pageTabs() const;
    QList<ZDrovTab *> visiblePageTabs() const;
    void followTabButtons();
    void registerVisibleTabs();
    void registerTab(ZDrovTab *tab, const ZDrovTab *before);
    void unregisterTab(ZDrovTab *tab);
    void registerLeavingTab(ZDrovTab *leaving);
    void activateTabButton(ZDrovTab *tab);
    void onTabVisibleChanged(ZDrovTab *tab);
    void onTabBeforeActive(ZDrovTab *tab);
    void onTabMoveFinished(ZDrovTab *tab);
    void onTabIconChanged(ZDrovTab *tab);

    // Icons
    void initIcons();
    void setAppIcon(const QString &appIcon);
    void adjustWindowIcon();
    void adjustIndependentWindowIcon();
    void adjustMainWidnowIconIntegrationMode();
    void switchIconForDocument(const QMap<QString, QString> &info);
    void onCurrentPageChanged(ZDrovPage *page);
    void onTabDocViewTypeChanged();
    void onSubPageAdd(ZDrovSubPage *subPage);
    void onSubPageRemoved(ZDrovSubPage *subPage);
    void onDelayChangeIcon();
    void onApplyAppIconFinished(const QString &appIcon);
    void on_cloudSvr_loginStatusChanged();

    ZDrovMainWindow *const m_window;
    QString m_appId;
    ZDrovTaskbarIconCache m_icons;
    /// What was asked for while icon changes were held back at the start.
    QString m_pendingComponent;
    QString m_component;
    QString m_suffix;
    QSize m_lastFrameSize;
    bool m_registered = false;
};
