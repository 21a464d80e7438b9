#pragma once

#include "dockpanel/utility/idrovdockpaneleventhandler.h"
#include "dozovov/widgets/zliteuidelayinit.h"
#include "dozovov/widgets/zlitewidget.h"
#include "zdrovdockpanelbasicpage.h"
#include "zdrovexport.h"

#include <QMap>
#include <QPointer>
#include <QVariantMap>

class QStackedLayout;
class ZCefViewWidget;
class ZDrovDockPanelErrorPage;
class ZDrovDockPanelLoadingPage;
class ZDrovDockPanelUtility;

/// The base of every dock panel: its identity, a stack of a loading, an error and a content page switched by its
/// page state, and its registration for dock events. Panels come from a plug-in's "createDockPanelFunc" or from the
/// dock-panel factory.
class ZDROV_EXPORT ZDrovDockPanel : public ZLiteUiDelayInit<ZLiteWidget>, public IDrovDockPanelEventHandler
{
    Q_OBJECT

public:
    enum PageState : int { Initial = 0, Loading = 1, Loaded = 2, Failed = 3, Ready = 4 };
    Q_ENUM(PageState)

    /// Widths of a panel; -1 is no preference.
    struct DockWidthPolicy
    {
        int minimumWidth = -1;
        int preferredWidth = -1;
        int maximumWidth = -1;
    };

    ZDrovDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id, const QVariantMap &params);
    ~ZDrovDockPanel() override;

    /// Null when neither the plug-in nor the factory makes one.
    static ZDrovDockPanel *createDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                           const QString &pluginName, const QVariantMap &params);

    virtual void initPanel(const QVariantMap &params);
    virtual void notify(const ZDrovPanel::drovPanelMsg &message) = 0;
    virtual int getWebPanelBrowserId() const;
    virtual bool isSupportReadyState() const;
    virtual ZCefViewWidget *getCefViewWidget() const;
    virtual DockWidthPolicy getDockWidthPolicy(int dockWidth);
    virtual bool isDockPanelWidthPolicyEnabled();

    QString getId() const { return m_id; }
    ZDrovPanel::eDockPanelType getType() const { return m_type; }
    PageState pageState() const { return m_pageState; }
    QWidget *contentPage() const { return m_contentPage; }
    QVariantMap params() const { return m_params; }
    QString dockPanelPluginName() const { return m_pluginName; }
    void setDockPanelPluginName(const QString &name);

    void setContentPage(QWidget *page);
    void setPageState(PageState state);
    void showErrorPage(const QString &text);
    void setLoadingTimeout(int milliseconds);
    QWidget *getPageTitleActionButton(PageState state, ZDrovDockPanelBasicPage::TitleActionButton button);
    ZDrovDockPanelLoadingPage *loadingPage() const { return m_loadingPage; }
    ZDrovDockPanelErrorPage *errorPage() const { return m_errorPage; }

    /// The script core's view id of the panel's browser; empty without one.
    QString getViewIdFromBrowserId() const;

signals:
    void pageStateChanged(ZDrovDockPanel::PageState oldState, ZDrovDockPanel::PageState newState);
    void titleButtonClicked(int button);

protected:
    /// Runs once, on the first show.
    virtual void init();
    virtual bool isWebPanelDragEnabled() const;
    virtual bool isWebUsePageReady() const;
    virtual void onReloadPluginButtonClicked();

    static bool loadLibrary(ZDrovPanel::eDockPanelType type, const QString &pluginName);
    static ZDrovDockPanel *createDockPanelFunc(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                               const QString &pluginName, const QVariantMap &params);

    void registerEventHandler(ZDrovPanel::DockEvent event);
    void unRegisterEventHandler(ZDrovPanel::DockEvent event);

    void initUi() override;

private:
    void onLoadingTimeout();
    QStackedLayout *ensureStackedLayout();
    ZDrovDockPanelLoadingPage *ensureLoadingPage();
    ZDrovDockPanelErrorPage *ensureErrorPage();
    void showPage(QWidget *page);

    QVariantMap m_params;
    QString m_pluginName;
    ZDrovPanel::eDockPanelType m_type;
    QString m_id;
    PageState m_pageState = Initial;
    QStackedLayout *m_stackedLayout = nullptr;
    ZDrovDockPanelErrorPage *m_errorPage = nullptr;
    ZDrovDockPanelLoadingPage *m_loadingPage = nullptr;
    QPointer<QWidget> m_contentPage;
    /// The utility that holds each event's registration.
    QMap<ZDrovPanel::DockEvent, QPointer<ZDrovDockPanelUtility>> m_registrations;
};

/// The entry point of a panel plug-in.
using CreateDockPanelFunc = ZDrovDockPanel *(*)(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                                const QVariantMap &params);
