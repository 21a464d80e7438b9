#pragma once

#include "dockpanel/utility/zdrovpanel.h"
#include "dockpanelinfo.h"

#include <QDockWidget>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QVariant>

#include <memory>

class IZFakeGaussianBlurSupport;
class ZDrovDockPanel;
class ZDrovDockPanelErrorPage;
class ZDrovDockPanelLoadingPage;
class ZDrovDockPanelUtility;
class ZDrovDockStackedWidget;
class ZDrovPanelPluginLoader;
class ZDrovSubPage;

/// The dock widget beside the pages of a main window. It stacks the dock panels and shows one at a time, loads their
/// plug-ins with a time-out and a failure page, and reports what is shown to the window's dock-panel utility.
class ZDrovDockContainerWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit ZDrovDockContainerWidget(QWidget *parent);
    ~ZDrovDockContainerWidget() override;

    bool addDockPanel(int panelType, const QString &panelId, const QString &pluginName, const QVariantMap &params);
    bool hasDockPanel(int panelType, const QString &panelId) const;
    QString currentPanelId() const;
    QSharedPointer<DockPanelInfo> currentPanelInfo() const;
    void setCurrentDockPanel(const QString &panelId);
    QSharedPointer<DockPanelInfo> panelInfoById(const QString &panelId) const;
    QSharedPointer<DockPluginInfo> pluginInfoByPanelId(const QString &panelId) const;

    QWidget *getCefViewWidget(int panelType) const;
    QStringList webPanelBrowserIds(bool includeHidden) const;
    bool hasPanelWithViewId(const QString &viewId) const;
    QString panelIdFromBrowserId(int browserId) const;

    void setDockPanelReady(const QString &panelId);
    void showPanelErrorPage(const QString &panelId, const QString &message);
    void setDockPanelMinimumWidth(const QString &panelId, int width);
    /// Adds to the parameters that every panel is created with.
    void addCommonPanelParams(const QVariantMap &params);
    virtual void notifyDockPanel(const ZDrovPanel::drovPanelMsg &message);

    void setVisible(bool visible) override;
    /// Keeps the container hidden whatever it is asked.
    void setHiddenByHost(bool hidden);
    bool hasShownOnce() const;
    void setPanelWidthHint(int width);
    void forwardTitleBarMouseEvent(QEvent::Type type, const QPoint &position);

signals:
    void dockContainerVisibilityChanged(bool visible);
    void dockPanelVisibilityChanged(const QString &panelId);

protected slots:
    void onLoadPluginFinished(const QString &pluginName, bool success);
    void onLoadPluginProgressChanged(const QString &pluginName, double progress);
    void onReloadPluginButtonClicked();
    void onCurrentPanelChanged(int index);
    void onSkinChanged();
    void onLoadPluginTimeOut();
    void onPageTitleCloseButtonClicked();
    void onDockPanelShow(ZDrovDockPanel *panel);
    void onDockPanelHide(ZDrovDockPanel *panel);
    void onDockPanelResize(ZDrovDockPanel *panel);
    void onDockPanelResizeTimerTimeOut(QSharedPointer<DockPanelInfo> info);
    void onPanelTitleCloseButtonClicked();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    /// The widget is visible only while both hold: it is asked to be, and its host does not hide it.
    enum VisibleCondition { DockVisible = 1, HostVisible = 2 };

    /// Whether the panel exists on return.
    bool createDockPanel(int panelType, const QString &panelId, const QString &pluginName, const QVariantMap &params);
    bool tryLoadDockPanelPlugin(int panelType, const QString &panelId, const QString &pluginName,
                                const QVariantMap &params);
    void initDockPanel(const QSharedPointer<DockPanelInfo> &info, const QVariantMap &params);
    void ensurePluginLoadingPage();
    ZDrovDockPanelErrorPage *ensurePluginErrorPage();
    void showPluginErrorPage(const QString &message);
    void onTitleButtonClicked(int button);
    void hidePanel(ZDrovDockPanel *panel);
    static void mergeVariantMap(const QVariantMap &from, QVariantMap *into);
    ZDrovDockPanelUtility *utility() const;
    /// The sub-page of the window's current tab, with the utility; null unless all of them exist.
    ZDrovSubPage *statisticsSubPage(ZDrovDockPanelUtility **utility) const;

    void initUi();
    void ensureStackedWidget();
    void updateTitleBar();
    void updateSeparators();
    void ensureSeparatorWatched();
    QList<QWidget *> mainWindowSeparators() const;
    bool paintSeparator(QWidget *separator);

    bool m_shownOnce = false;
    ZDrovDockStackedWidget *m_stackedWidget = nullptr;
    std::unique_ptr<IZFakeGaussianBlurSupport> m_blurSupport;
    ZDrovDockPanelLoadingPage *m_loadingPage = nullptr;
    ZDrovDockPanelErrorPage *m_errorPage = nullptr;
    QMap<int, bool> m_visibleConditions;
    int m_loadTimerId = 0;
    QString m_lastLoadingPluginName;
    QHash<QString, QSharedPointer<DockPluginInfo>> m_pluginInfos;
    QList<QSharedPointer<DockPanelInfo>> m_panelInfos;
    ZDrovPanelPluginLoader *m_pluginLoader = nullptr;
    QVariantMap m_commonParams;
    QSharedPointer<DockPluginInfo> m_currentPluginInfo;
    QHash<int, QSharedPointer<DockPanelInfo>> m_resizeTimers;
    QPointer<QWidget> m_separator;
    bool m_coworkPanelCurrent = false;
    /// Set while the loader is asked for a plug-in, which it may report as loaded before it returns.
    bool m_requestingPlugin = false;
    int m_titleBarDragHeight = 0;
};
