#include "network.h"

#include <QFile>

namespace os {
namespace {

constexpr unsigned RouteUp = 0x1;

// /proc/net/route: a header, then "Iface Destination Gateway Flags ..." with the numbers in hexadecimal.
bool hasIpv4DefaultRoute()
{
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly))
        return false;
    routes.readLine();
    while (!routes.atEnd()) {
        const QList<QByteArray> fields = routes.readLine().simplified().split(' ');
        bool ok = false;
        if (fields.size() > 3 && fields[1].toUInt(&ok, 16) == 0 && ok && (fields[3].toUInt(nullptr, 16) & RouteUp))
            return true;
    }
    return false;
}

// /proc/net/ipv6_route: "destination prefix-length source source-prefix next-hop metric refs use flags device".
bool hasIpv6DefaultRoute()
{
    QFile routes(QStringLiteral("/proc/net/ipv6_route"));
    if (!routes.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray anyAddress(32, '0');
    while (!routes.atEnd()) {
        const QList<QByteArray> fields = routes.readLine().simplified().split(' ');
        if (fields.size() > 9 && fields[0] == anyAddress && fields[1].toUInt(nullptr, 16) == 0
            && (fields[8].toUInt(nullptr, 16) & RouteUp) && fields[9] != "lo") {
            return true;
        }
    }
    return false;
}

} // namespace

bool hasDefaultRoute()
{
    return hasIpv4DefaultRoute() || hasIpv6DefaultRoute();
}

} // namespace os
