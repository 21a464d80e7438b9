#pragma once

#include "zwebviewparams.h"
#include "zxwebviewcontainer.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QNetworkCookie;

/// A widget that hosts one web view for a panel of the program. The program that hosts the library makes the view
/// (`setViewMaker`); it arrives after `init`, from the event loop, and the widget passes its reports on.
class ZCefViewWidget : public QWidget
{
    Q_OBJECT

public:
    /// What a view's page is doing, as a host tells the tab that shows it.
    enum ZCefViewNativePageState : int {
        NativePageLoading = 0,
        NativePageLoaded = 1,
        NativePageLoadFailed = 2,
    };
    Q_ENUM(ZCefViewNativePageState)

    using CookieCallback = std::function<void(bool)>;
    using CookieSetter = std::function<void(const QString &url, const QNetworkCookie &cookie, const CookieCallback &)>;
    /// Asks for the view of a widget; the answer is `attachView`.
    using ViewMaker = std::function<void(ZCefViewWidget *widget, const ZWebviewParams &params)>;

    explicit ZCefViewWidget(QWidget *parent = nullptr);
    ~ZCefViewWidget() override;

    static void setViewMaker(const ViewMaker &maker);
    static bool hasViewMaker();

    /// Asks for the view once; without a view maker the widget stays empty.
    void init(const ZWebviewParams &params);
    ZWebviewParams params() const { return m_params; }
    /// The name of the group of views that the widget belongs to, such as a plug-in's.
    void setGroupName(const QString &name) { m_groupName = name; }
    QString groupName() const { return m_groupName; }
    void enableDragEnter(bool enable) { m_dragEnter = enable; }
    bool isDragEnterEnabled() const { return m_dragEnter; }
    /// Kept until the view comes, then handed to it.
    void addDragArea(const QRect &area);
    /// Without a view the callback is not called.
    void setCookie(const QString &url, const QNetworkCookie &cookie, const CookieCallback &callback) const;
    /// The inner web view; null until it comes and once it has gone.
    ZxWebViewContainer *getWebView() const { return m_view; }

    /// The view maker's answer: \a content fills the widget and \a view is its web view.
    void attachView(QWidget *content, ZxWebViewContainer *view, const CookieSetter &cookieSetter);

signals:
    void sigWindowActivateState(bool active);
    void sigBrowserCreated(int browserId);
    void sigLoadFinished(bool ok);
    void sigLoadError(bool mainFrame, qint64 frameId, const QString &url, const QString &errorText, int errorCode);
    void sigBrowserException(int code);
    void sigRenderProcessTermiated();
    void sigPageReadyByFrontEnd();

protected:
    bool event(QEvent *event) override;

private:
    void onViewLoadFinished(bool ok);

    ZWebviewParams m_params;
    QString m_groupName;
    bool m_dragEnter = false;
    bool m_requested = false;
    QList<QRect> m_dragAreas;
    QPointer<QWidget> m_content;
    QPointer<ZxWebViewContainer> m_view;
    CookieSetter m_cookieSetter;
};
