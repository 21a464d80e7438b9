#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

/// Whether an address is at an origin (scheme, host, port) that the shell's own configuration names: an address of
/// the deployment's servers, one that a registered source gives (a dock panel's address, a template of the online
/// files), one of the setting "WebBridge/trustedOrigins", or a file inside the install folder. Nothing a page or a
/// link passes in counts. An origin on this machine (127.0.0.1, ::1, localhost) counts only while the user's running
/// cloud service reports it and only the user listens at its port, whatever the configuration names, unless the
/// setting names it.
bool isTrustedOrigin(const QUrl &url);

/// The origin of an address as a page's `location.origin` writes it ("https://a.b:8443"), or empty for one without.
QString originOf(const QUrl &url);
/// Whether two addresses share their web origin; any two files count as one.
bool isSameOrigin(const QUrl &left, const QUrl &right);

namespace dozovov {
/// Adds a source of trusted addresses, asked at every check. The shell registers its own at start.
void addTrustedOriginSource(std::function<QList<QUrl>()> source);
/// The origins of the pages that the user's cloud service serves, as it reports them over its channel; none while no
/// service is connected. Whoever waits for them (whenServiceOriginsReported()) is told.
void setServiceOrigins(const QList<QUrl> &origins);
/// A service has connected and has not yet reported its origins: it runs, and may be busy. Until setServiceOrigins()
/// is next called, serviceOriginsAwaited() is true. These three are for the thread of the event loop.
void awaitServiceOrigins();
bool serviceOriginsAwaited();
/// Runs \a then, once, at the next setServiceOrigins(), unless \a context is gone by then.
void whenServiceOriginsReported(QObject *context, std::function<void()> then);
} // namespace dozovov
