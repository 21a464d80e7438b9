#pragma once

#include "pages/browser/zdrovbrowserpagebase.h"

/// A browser tab of the module: the office navigation (9), the plain browser (11) and the browser with a custom
/// navigation (62). Each page shows one address in one tab; the shell reaches it by method name through
/// `ZDrovBrowserPageProxy`, and the tab's menu through the methods below.
class ZDrovWebBrowserPage : public ZDrovBrowserPageBase
{
    Q_OBJECT

public:
    ZDrovWebBrowserPage(QWidget *parent, WidgetType type);

    WidgetType type() const override { return m_type; }
    /// The page's own title, or its address until it has one.
    QString getPageTitle() const override;
    /// "jsapiFlag" gives the page the script core's objects too, as the shell asks for its own addresses.
    void init(const QVariantMap &params) override;
    /// Each file is the Base64 form of an address, or of {"url", "toolbar"}; each opens in a tab of its own.
    bool openFiles(const QStringList &files, const QList<QVariant> &args, ProxyStrategy strategy,
                   ZDrovSubPage *relative, const QVariantMap &extra, bool showFront) override;
    /// Each tab of the work area comes back with its address, and loads when it is first shown.
    bool recoverFiles(const QVector<ZDrovWorkAreaRecoverItem> &items, ProxyStrategy strategy,
                      ZDrovSubPage *relative) override;

    Q_INVOKABLE void navigateTo(const QString &url);
    /// The module's tabs have no tool bar of their own.
    Q_INVOKABLE void setToolbarVisible(bool visible);
    Q_INVOKABLE QString startupUrl() const { return m_startupUrl; }
    Q_INVOKABLE void broadcastEventToCurrentWebview(const QString &name, const QString &data);
    /// The module makes no handlers for other modules.
    Q_INVOKABLE QObject *generateJsApiHandler(const QString &name, QObject *first, QObject *second);
    /// Loads the page again; a page whose render process died gets a new one.
    Q_INVOKABLE void refreshPage();
    /// The address shown now, or the one that the page is to show before its browser exists.
    Q_INVOKABLE QString getCurrentUrl() const;
    Q_INVOKABLE QString getWorkAreaRecoverUrl() const { return getCurrentUrl(); }

    /// The page on show takes the keyboard, and with it the page's own element that had it, such as a form's field.
    void notifyFocusIn() override;

protected:
    void onBrowserCreated(ZDrovBrowserWidgetBase *browser) override;
    /// A view that comes on show while the page holds the keyboard in its place takes it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool openAddress(const QString &address, ProxyStrategy strategy, ZDrovSubPage *relative);
    /// This page while it has no tab, else a new page of its type beside it; null when none can be had.
    ZDrovWebBrowserPage *pageForNewTab();

    /// The page of the cloud service that a tab of an earlier run showed, at the running service's origin once it
    /// has come up; while none has, the tab says that it waits, and shows the page once one has.
    void showServicePage();

    WidgetType m_type;
    QString m_startupUrl;
    bool m_awaitsService = false;
    QMetaObject::Connection m_serviceWatch;
};

/// The page of one type, as the page factory makes it.
template <ZDrovPluginWidget::WidgetType Type>
class ZDrovTypedWebBrowserPage : public ZDrovWebBrowserPage
{
public:
    explicit ZDrovTypedWebBrowserPage(QWidget *parent)
        : ZDrovWebBrowserPage(parent, Type)
    {
    }
};
