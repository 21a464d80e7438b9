#pragma once

#include "dozovov/web/zxwebviewcontainer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QQuickWidget;
class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;
class ZDrovBridgeObject;
class ZDrovSchemeHandler;

/// A web view on the engine: one page, its bridge object in an isolated world, and the shim in the main frame.
class ZDrovWebEngineView : public ZxWebViewContainer
{
    Q_OBJECT

public:
    /// How long a load may take before it counts as failed, unless the owner sets another time.
    static constexpr int DefaultLoadTimeoutMs = 30000;

    ZDrovWebEngineView(QWidget *parent, QWebEngineProfile *profile, ZxWebViewCefJsApiFlag flag);
    ~ZDrovWebEngineView() override;

    QUrl url() const override;
    QString title() const override;
    void load(const QUrl &url) override;
    void reload() override;
    void stop() override;
    void executeJavaScript(const QString &script) override;
    void addCustomScheme(const ZxWebViewScheme &scheme) override;
    void disableScrollBar(bool disable) override;

    /// 0 or less waits for ever.
    void setLoadTimeout(int milliseconds);
    int loadTimeout() const { return m_loadTimer.interval(); }
    QWebEngineView *engineView() const { return m_view; }
    QList<QIcon> icons() const;
    /// 0 while no render process runs.
    Q_INVOKABLE qint64 renderProcessPid() const;
    /// Whether what the view shows holds anything but the page's background colour. Only a view drawn in software can
    /// tell: one drawn with OpenGL never counts as drawn.
    bool hasDrawn() const;
    /// Holds the main frame's load of \a url, a page of the cloud service, which a connected service has not yet said
    /// where it serves: the view goes on loading, and loads it once the service says so, which the service's own
    /// place then decides; the load's time-out still ends it.
    void awaitService(const QUrl &url);
    /// Whether the navigation to \a url is the load that ended a wait of awaitService(), which asks once: a service
    /// that failed to come up for the page is not started again by the load that says so.
    bool endsWaitForService(const QUrl &url);
    /// Loads \a url as the end of a wait for a service that did not come up: a page of the cloud service that no
    /// running service holds is refused with the words that say so, and no service is started for it again.
    void loadAfterServiceWait(const QUrl &url);
    /// Emits `drawn` once the view has drawn something, from the next picture that it renders on, also where the
    /// engine has put a render widget of another render process in place of the last one meanwhile; false stops that.
    void watchDrawing(bool watch);

signals:
    void iconsChanged(const QList<QIcon> &icons);
    /// The page asked for a new view, with `window.open` or a link to a new window.
    void newViewRequested(const QUrl &url);
    /// The load of \a url outlasted the time-out and was stopped; it ends as failed right after.
    void loadTimedOut(const QUrl &url);
    /// The main frame has a document of the load that runs, which the view may show.
    void documentCreated();
    /// The view has drawn something of its page, after `watchDrawing`.
    void drawn();

protected:
    void deliverToPage(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installScripts();
    void onPosted(const QString &text);
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onLoadTimedOut();
    void shrinkHidden();
    void resyncShrunk();
    void holdPicture(QWidget *renderWidget);
    void releaseIfDrawn();
    void releasePicture();
    void watchRenderWidget();
    void nameRenderWidget(QWidget *renderWidget) const;
    void showPageMenu(const QPoint &position);
    void startLoad(const std::function<void()> &start);
    void loadAwaited();
    double msSinceMade() const;

    QWebEngineView *m_view;
    ZDrovBridgeObject *m_bridge;
    QWebChannel *m_channel;
    QTimer m_loadTimer;
    bool m_loading = false;
    // The load held by awaitService(), while it waits, and the one that its wait ended with.
    QUrl m_awaited;
    QUrl m_awaitedLoaded;
    quint64 m_loadStarts = 0;
    // When the owner last began a load, on `m_clock`; a document whose load began before that is an earlier page's.
    QElapsedTimer m_clock;
    std::optional<double> m_ownLoadBegan;
    // The engine's render widget while it is shrunk, hidden.
    QPointer<QWidget> m_shrunk;
    // The render widget that shows again and does not paint until the engine has drawn the page at its size.
    QPointer<QQuickWidget> m_held;
    QMetaObject::Connection m_heldRenders;
    // The render widget whose pictures tell when the view has drawn, while `watchDrawing` is on.
    QPointer<QQuickWidget> m_watched;
    QMetaObject::Connection m_watchedRenders;
    bool m_watchesDrawing = false;
    QTimer m_holdTimer;
    QHash<QString, ZDrovSchemeHandler *> m_schemes;
};
