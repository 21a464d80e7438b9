#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class ZDrovBrowserCreator;
class ZDrovBrowserWidgetBase;
class ZxWebViewContainer;

/// The web page of the information centre, with its script object, and the local error page when the page cannot be
/// loaded or the network is offline.
class ZInfoCenterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZInfoCenterWidget(QWidget *parent = nullptr);
    ~ZInfoCenterWidget() override;

    /// The address to load now.
    QString infoCenterUrl() const;
    /// Sets the address's query, or clears it for an empty text, and loads the new address once the browser exists.
    void setSource(const QString &text);
    /// The local error page.
    static QUrl errorPageUrl();

public slots:
    void onCreateSucceeded(ZDrovBrowserWidgetBase *browser);
    void onCreatingApi(ZxWebViewContainer *view, QObject **api);
    void onWebviewCreated(ZxWebViewContainer *view);
    void onBrowserCreated();
    void onLoadFinished(bool ok);
    void onCefProcessAbort();
    void onReload();
    void onShowOfflinePage();

private slots:
    // The answer of the service that held the page's address and did not serve it.
    void onServiceAnswered(bool ok, const QVariantMap &result, const QVariantMap &detail);

private:
    // Gives the browser the centre's address and shows it.
    void startBrowser();
    // Leaves the error page for the centre's own once the service is there.
    void onServiceConnected();
    // Leaves the page of a service that has gone for the error page.
    void onServiceGone();
    // Asks the running service that did not serve the page for its status, to load the page once it answers.
    void awaitServiceAnswer();
    // Loads the centre's address once it is known: at once, or once a service that is coming up holds it.
    void loadWhenKnown();
    void navigate(const QUrl &url);

    QPointer<ZDrovBrowserWidgetBase> m_browser;
    ZDrovBrowserCreator *m_creator;
    QString m_sourceQuery;
    bool m_browserReady = false;
    // The browser has been given its first address.
    bool m_browserStarted = false;
    // Set while the error page loads, so that its own failure does not load it again.
    bool m_showingErrorPage = false;
    // A load waits for the centre's address.
    bool m_loadAwaited = false;
    // The page has been loaded again for a service that answered, and has not loaded since.
    bool m_reloadedForService = false;
};
