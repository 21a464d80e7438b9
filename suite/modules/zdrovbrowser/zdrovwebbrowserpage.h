#pragma once

#include "pages/browser/zdrovbrowserpagebase.h"

/// A browser tab of the module: the office navigation (9), the plain browser (11) and the browser with a custom
/// navigation (62). The shell reaches it by method name through `ZDrovBrowserPageProxy`.
class ZDrovWebBrowserPage : public ZDrovBrowserPageBase
{
    Q_OBJECT

public:
    ZDrovWebBrowserPage(QWidget *parent, WidgetType type);

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override;
    /// "jsapiFlag" gives the page the script core's objects too, as the shell asks for its own addresses.
    void init(const QVariantMap &params) override;
    /// A launch's "plugin://pageBrowser?" link: the first file is the address in Base64, which the tab shows.
    bool openFiles(const QStringList &files, const QList<QVariant> &args, ProxyStrategy strategy,
                   ZDrovSubPage *relative, const QVariantMap &options, bool showFront) override;

    Q_INVOKABLE void navigateTo(const QString &url);
    /// The module's tabs have no tool bar of their own.
    Q_INVOKABLE void setToolbarVisible(bool visible);
    Q_INVOKABLE QString startupUrl() const { return m_startupUrl; }
    Q_INVOKABLE void broadcastEventToCurrentWebview(const QString &name, const QString &data);
    /// The module makes no handlers for other modules.
    Q_INVOKABLE QObject *generateJsApiHandler(const QString &name, QObject *first, QObject *second);

protected:
    void onBrowserCreated(ZDrovBrowserWidgetBase *browser) override;

private:
    WidgetType m_type;
    QString m_startupUrl;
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
