#pragma once

#include <QWebEngineUrlRequestInterceptor>

class QWebEnginePage;

/// Every request of every page and view of a profile passes here before anything connects: one to a port of this
/// machine where the cloud service's pages are or were goes only to the service that runs now (zrt/origins.h), so a
/// page left open by a service that has gone, reloaded, followed by a link or navigated again, never reaches whoever
/// listens at that port next. A refused load of a page ends as failed, and refusedPageLoad() says why in the suite's
/// own words; a frame that would go there loads nothing.
///
/// The engine follows a server's redirect before it asks here, and a request moved here may still go where it was
/// sent; so a request is only ever refused here, and a page's own navigation is moved by acceptNavigation() before it
/// starts.
class ZDrovRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    /// Whether \a page may go on with a navigation of a frame to \a url, as its acceptNavigationRequest() asks,
    /// redirects included. The main frame's navigation to a page of a service that has moved is refused and \a page
    /// loads the same page of the running service instead; a frame's is refused, and so is a redirect to a port that no
    /// running service holds.
    static bool acceptNavigation(QWebEnginePage *page, const QUrl &url, bool isMainFrame, bool isRedirect);

    /// Whether a load of \a url is a page of the cloud service that no running service holds now, while a service is
    /// coming up, connecting, or has connected and not yet said where its pages are: it runs, if busy, and the load
    /// waits for it. A lasting login's service that does not run is started for it, unless \a mayStartService is
    /// false.
    static bool awaitsService(const QUrl &url, bool mayStartService = true);

    /// Why the last load of \a url that \a page asked for was refused here, in words for its user; empty when it was
    /// not. Each answer is given once.
    static QString refusedPageLoad(QWebEnginePage *page, const QUrl &url);
};
