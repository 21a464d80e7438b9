#pragma once

#include <QWebEngineUrlRequestInterceptor>

/// Every request of every page and view of a profile passes here before anything connects: one to a port of this
/// machine where the cloud service's pages are or were goes only to the service that runs now (zrt/origins.h), so a
/// page left open by a service that has gone, reloaded, followed by a link or navigated again, never reaches whoever
/// listens at that port next. A refused load ends as failed, with the engine's error page.
class ZDrovRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
