#include "thismachine.h"

#include "tcptable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <cstring>

#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

namespace os {
namespace {

using tcptable::Address;

// Interfaces and the hosts file change rarely; a request of a web view must not wait for the kernel each time.
constexpr qint64 RefreshMs = 2000;
constexpr int MappedPrefix = 12;
constexpr quint8 Ipv4Mapped[MappedPrefix] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
// The kernel's HOST_NAME_MAX.
constexpr int HostNameBytes = 64;
// Names that the web engine takes to a loopback address itself, before any resolver or hosts file is asked, besides
// the names below "localhost".
constexpr const char *LoopbackNames[] = {"localhost", "localhost.localdomain", "localhost6", "localhost6.localdomain6"};
constexpr char LocalhostDomain[] = ".localhost";

bool isLoopbackName(const QString &name)
{
    return name.endsWith(QLatin1String(LocalhostDomain))
           || std::any_of(std::begin(LoopbackNames), std::end(LoopbackNames),
                          [&name](const char *loopback) { return name == QLatin1String(loopback); });
}

bool isMapped(const Address &address)
{
    return std::equal(std::begin(Ipv4Mapped), std::end(Ipv4Mapped), address.begin());
}

// 0.0.0.0/8 and ::, to which a connection goes to this machine.
bool isUnspecified(const Address &address)
{
    if (isMapped(address))
        return address[MappedPrefix] == 0;
    return address == Address{};
}

QVector<Address> interfaceAddresses()
{
    QVector<Address> addresses;
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr)
            continue;
        Address address{};
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
            std::copy(std::begin(Ipv4Mapped), std::end(Ipv4Mapped), address.begin());
            std::memcpy(address.data() + MappedPrefix, &ipv4->sin_addr, 4);
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto *ipv6 = reinterpret_cast<const sockaddr_in6 *>(entry->ifa_addr);
            std::memcpy(address.data(), &ipv6->sin6_addr, address.size());
        } else {
            continue;
        }
        addresses.append(address);
    }
    ::freeifaddrs(list);
    return addresses;
}

// An address in brackets or with an IPv6 zone ("fe80::1%eth0") as the tables of the kernel know it.
std::optional<Address> addressOf(QString host)
{
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    const int zone = host.indexOf(u'%');
    if (zone >= 0 && host.contains(u':'))
        host.truncate(zone);
    return tcptable::parseAddress(host);
}

QString firstLabel(const QString &name)
{
    return name.section(u'.', 0, 0);
}

struct Machine
{
    QMutex mutex;
    QElapsedTimer age;
    QVector<Address> addresses;
    QSet<QString> names;

    bool isOwn(const Address &address) const
    {
        return tcptable::isLoopback(address) || isUnspecified(address) || addresses.contains(address);
    }

    void refresh()
    {
        if (age.isValid() && age.elapsed() < RefreshMs)
            return;
        age.start();
        addresses = interfaceAddresses();
        names.clear();
        char hostName[HostNameBytes + 1] = {};
        if (::gethostname(hostName, HostNameBytes) == 0 && hostName[0]) {
            const QString name = QString::fromLocal8Bit(hostName).toLower();
            names << name << firstLabel(name);
        }
        // "127.0.1.1 host.example host" and the like.
        QFile hosts(QStringLiteral("/etc/hosts"));
        if (!hosts.open(QIODevice::ReadOnly))
            return;
        while (!hosts.atEnd()) {
            const QString line = QString::fromLocal8Bit(hosts.readLine()).section(u'#', 0, 0).simplified();
            const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
            const std::optional<Address> address = fields.isEmpty() ? std::nullopt : addressOf(fields.first());
            if (!address || !isOwn(*address))
                continue;
            for (int i = 1; i < fields.size(); ++i)
                names << fields[i].toLower();
        }
    }
};

Machine &machine()
{
    static Machine instance;
    return instance;
}

} // namespace

bool isThisMachine(const QString &host)
{
    QString name = host.toLower();
    if (name.endsWith(u'.'))
        name.chop(1);
    if (name.isEmpty())
        return false;
    if (isLoopbackName(name))
        return true;
    const std::optional<Address> address = addressOf(name);
    Machine &own = machine();
    QMutexLocker lock(&own.mutex);
    own.refresh();
    return address ? own.isOwn(*address) : own.names.contains(name);
}

} // namespace os
