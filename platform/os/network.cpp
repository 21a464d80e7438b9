#include "network.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace os {
namespace {

// The kernel's ARPHRD_ETHER, which wireless adapters have too.
constexpr int EthernetType = 1;
const QString NetClass = QStringLiteral("/sys/class/net/");

QByteArray readValue(const QString &adapter, const char *name)
{
    QFile file(NetClass + adapter + u'/' + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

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

QStringList hardwareAddresses()
{
    struct Adapter
    {
        int index;
        QString address;
    };
    std::vector<Adapter> adapters;
    for (const QString &name : QDir(NetClass).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QByteArray address = readValue(name, "address");
        if (readValue(name, "type").toInt() != EthernetType || address.isEmpty()
            || address.count('0') + address.count(':') == address.size())
            continue;
        adapters.push_back({readValue(name, "ifindex").toInt(), QString::fromLatin1(address)});
    }
    std::stable_sort(adapters.begin(), adapters.end(),
                     [](const Adapter &a, const Adapter &b) { return a.index < b.index; });
    QStringList addresses;
    for (const Adapter &adapter : adapters)
        addresses << adapter.address;
    return addresses;
}

} // namespace os
