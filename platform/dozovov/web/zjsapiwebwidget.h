#pragma once

#include "zcefviewwidget.h"
#include "zxwebviewcontainer.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

#include <functional>

/// A widget that hosts one web view whose page gets the script core's objects besides the handler object. The
/// program that hosts the library makes the view (`setViewMaker`); it arrives after `create`, from the event loop,
/// and the widget passes the view's reports on.
class ZJsApiWebWidget : public QWidget
{
    Q_OBJECT

public:
    /// Asks for the view of a widget with the parameters of `create`; the answer is `attachView`.
    using ViewMaker = std::function<void(ZJsApiWebWidget *widget, const QVariantMap &params)>;

    /// \a viewId names the view to its page; \a name becomes the widget's object name.
    explicit ZJsApiWebWidget(const QString &viewId, QWidget *parent = nullptr, Qt::WindowFlags flags = {},
                             const QString &name = QString());
    ~ZJsApiWebWidget() override;

    static void setViewMaker(const ViewMaker &maker);
    static bool hasViewMaker();

    QString viewId() const { return m_viewId; }
    /// The plug-in that the page serves; with cookies of its own, its profile keeps them.
    QString pluginName() const { return m_pluginName; }
    void setPluginName(const QString &name) { m_pluginName = name; }
    bool useCookie() const { return m_useCookie; }
    void SetUseCookie(bool use) { m_useCookie = use; }

    /// Asks for the view once, for "url"; later calls load "url" in the view that there is. Without a view maker the
    /// widget stays empty.
    virtual void create(const QVariantMap &params);
    QVariantMap createParams() const { return m_params; }
    /// The address that the view shows, or the one that it was asked for before it came.
    QUrl url() const;
    /// The inner web view; null until it comes and once it has gone.
    ZxWebViewContainer *getWebView() const;

    /// The view maker's answer: \a content fills the widget and \a view is its web view.
    void attachView(QWidget *content, ZxWebViewContainer *view);

public slots:
    /// The page asked to close its window: the view stops, and the widget closes.
    virtual void onClose();

signals:
    void titleChanged(const QString &title);
    void faviconChange(const QList<QIcon> &icons);
    void sigBrowserCreated(int browserId);
    void sigLoadFinished(bool ok);
    void sigSetNativePageState(ZCefViewWidget::ZCefViewNativePageState state);
    void sigRenderProcessTermiated();

private:
    void onViewLoadStarted();
    void onViewLoadFinished(bool ok);

    const QString m_viewId;
    QString m_pluginName;
    bool m_useCookie = false;
    bool m_requested = false;
    QVariantMap m_params;
    QPointer<QWidget> m_content;
    QPointer<ZxWebViewContainer> m_view;
};
