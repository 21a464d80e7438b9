#pragma once

#include "pages/model/zdrovsubpage.h"

#include <QJsonObject>
#include <QMap>
#include <QPointer>

class IZDrovBrowserMenuFiller;
class ZDrovBrowserTabDelegate;
class ZDrovBrowserWidgetBase;
class ZDrovMenu;
class ZDrovTabMenu;

/// The tab of a web page: a sub page bound to one browser widget. It lets the browser, or an object that the module
/// names, decide whether the tab may close, fills the tab's menu, and records the page's address for the work area
/// and for fast links.
class ZDROV_EXPORT ZDrovBrowserSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    /// The work area's record of a tab that shows a page of the cloud service says so under this key: the service's
    /// next start takes another port, and the page comes back from there.
    static constexpr char ServicePageKey[] = "servicePage";

    explicit ZDrovBrowserSubPage(ZDrovSubPages *list, ZDrovBrowserWidgetBase *browser = nullptr);

    ZDrovBrowserWidgetBase *getBrowser() const;
    /// Empty without a browser.
    QString getBrowserUrl() const;
    void setBrowserHandleObject(QObject *object) { m_handleObject = object; }
    void setShowCustomContextMenu(bool show) { m_showCustomContextMenu = show; }
    bool isShowCustomContextMenu() const { return m_showCustomContextMenu; }
    bool tabDelegateIsEmpty() const { return !m_tabDelegate; }
    /// Empty unless the page is a registered web app.
    QString webAppTitle() const;
    /// Makes the filler of the menu's document-service items when it is missing.
    void ensureInitMenuProxy();

    bool isSupportSnapshot() const override { return true; }
    bool getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *item) override;
    void notifyTabPanelEvent(const QString &event) override;
    bool getPageFastLinkInfo(QVariantMap &info) override;

    virtual void setBrowser(ZDrovBrowserWidgetBase *browser);
    virtual void setId(const QString &) {}
    virtual QString id() const { return {}; }

signals:
    void browserCreated();
    void webFileReady(const QMap<QString, QString> &info);

protected:
    void queryCloseEvent(QEvent *event) override;
    ZDrovTabDelegate *createTabDelegate(QWidget *parent) override;
    void doAttachContextMenuActions(ZDrovMenu *menu) override;

protected slots:
    void onNewWebPage();
    void onCopyWebPage();
    void onReloadPage();
    void onLoadByDefaultBrowser();
    void onAddToStartPage();
    void onWindowDestroying();
    void onMenuItemDataReady(const QJsonObject &data);
    void onWebFileReady(const QMap<QString, QString> &info);

private:
    void tryConnectSignals();
    void recordCloseStep(const QString &message) const;
    bool addNimbraContextMenuActions(ZDrovTabMenu *menu) const;
    bool addDocServiceContextMenuActions(ZDrovTabMenu *menu);
    void addRefreshMenuItemData();

    bool m_showCustomContextMenu = true;
    // The widget is the page's child, yet it may close before the tab does.
    QPointer<ZDrovBrowserWidgetBase> m_browser;
    ZDrovBrowserTabDelegate *m_tabDelegate = nullptr;
    QPointer<ZDrovPage> m_page;
    QPointer<QObject> m_handleObject;
    QPointer<IZDrovBrowserMenuFiller> m_menuFiller;
};
