#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Web origins (scheme, host, port), and whom one of this machine belongs to.
//
// Any local user may come to listen at a port of this machine once it is free, and a cloud service killed without its
// quit leaves the addresses that it recorded behind: an origin of this machine counts only while the user's running
// service reports it over its channel and only the user listens at its port, or while the setting
// "WebBridge/trustedOrigins" names it. Every function here may be called from any thread.
namespace zrt::origins {

struct Origin
{
    QString scheme;
    QString host;
    int port = -1;

    bool isValid() const { return !host.isEmpty(); }
    bool operator==(const Origin &other) const
    {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
};

// The origin of an http or https address, its scheme and host in lower case; an invalid one for any other address,
// whose origin is opaque.
Origin of(const QUrl &url);
// Whether the origin is that of one of the addresses.
bool isAmong(const Origin &origin, const QList<QUrl> &addresses);
// Whether a connection to the host reaches this machine (os::isThisMachine): localhost, a loopback or unspecified
// address in any spelling, an address of the machine's interfaces, or its own name.
bool isLocalHost(const QString &host);
// Whether the setting "WebBridge/trustedOrigins" names the origin; it is read at each call.
bool isNamedBySetting(const Origin &origin);
// Whether the user's running cloud service reports the origin and only the user listens at its port.
bool isServiceOrigin(const Origin &origin);
// The origins of the pages that the user's cloud service serves, as it reports them over its channel; none while no
// service is connected.
void setServiceOrigins(const QList<QUrl> &origins);

// Whether an address that the configuration records may be used now: one of another machine always, one of this
// machine only under the rule above.
bool isHeld(const QUrl &url);

// Whether the address is on this machine at a port where the cloud service's pages are or were (what the service has
// reported, what the configuration's "Servers" record, what rememberServicePage() was given in this process, and the
// ports that the user's services have recorded with recordServiceOrigin(), in this run or an earlier one, while the
// record holds them).
bool isServicePage(const QUrl &url);
// Counts the port of a page of the cloud service that an earlier run recorded, such as a tab that a restart brings
// back, among those where the service's pages were: a service that has started since has cleared that run's record.
void rememberServicePage(const QUrl &url);
// Adds the port of the origin where the user's cloud service serves its pages now to the record of the ports where it
// has served them, which the user's state keeps across runs, the latest few hundred of them; false when the record
// cannot be written, or something other than a file stands in its place, which is left as it is. The service that
// serves calls it, one at a time, as it holds the mark of the user's running service.
bool recordServiceOrigin(const QUrl &origin);

// Where a load of \a url goes now. An address of this machine at a port where the cloud service's pages are or were
// (isServicePage()) goes to the service that runs now: as it is while that service holds it or the setting names it,
// moved to the origin that the running service holds when another has taken its place, and nowhere (an empty address)
// while none holds one. Every other address goes as it is, and costs no look at the kernel's tables.
QUrl loadAddress(const QUrl &url);

} // namespace zrt::origins
