#include "tcptable.h"

#include "socketdiag_p.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>

namespace os::tcptable {
namespace {

const char *const Tables[] = {"/proc/net/tcp", "/proc/net/tcp6"};

constexpr int LocalField = 1;
constexpr int RemoteField = 2;
constexpr int StateField = 3;
constexpr int UidField = 7;
constexpr int WordDigits = 8;
constexpr int Ipv4Digits = WordDigits;
constexpr int Ipv6Digits = 4 * WordDigits;
constexpr int PortDigits = 4;
// The kernel's TCP_LISTEN, as the tables write a socket's state.
const QByteArray ListenState = "0A";
constexpr int MappedPrefix = 12;
constexpr quint8 Ipv4Mapped[MappedPrefix] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

Address mapped(const quint8 *ipv4)
{
    Address address{};
    std::copy(std::begin(Ipv4Mapped), std::end(Ipv4Mapped), address.begin());
    std::copy(ipv4, ipv4 + 4, address.begin() + MappedPrefix);
    return address;
}

bool isMapped(const Address &address)
{
    return std::equal(std::begin(Ipv4Mapped), std::end(Ipv4Mapped), address.begin());
}

// The kernel writes each 32-bit word of an address as it lies in memory, read as a number of this machine.
bool parseWord(const QByteArray &digits, quint8 *bytes)
{
    bool ok = false;
    const quint32 word = digits.toUInt(&ok, 16);
    std::memcpy(bytes, &word, sizeof word);
    return ok;
}

std::optional<Endpoint> parseEndpoint(const QByteArray &text)
{
    const int colon = text.indexOf(':');
    const QByteArray address = text.left(colon);
    const QByteArray port = text.mid(colon + 1);
    if (colon < 0 || port.size() != PortDigits)
        return std::nullopt;
    bool portOk = false;
    Endpoint endpoint;
    endpoint.port = port.toUShort(&portOk, 16);
    if (!portOk)
        return std::nullopt;

    if (address.size() == Ipv4Digits) {
        quint8 bytes[4];
        if (!parseWord(address, bytes))
            return std::nullopt;
        endpoint.address = mapped(bytes);
        return endpoint;
    }
    if (address.size() == Ipv6Digits) {
        for (int word = 0; word < 4; ++word) {
            if (!parseWord(address.mid(word * WordDigits, WordDigits), endpoint.address.data() + 4 * word))
                return std::nullopt;
        }
        return endpoint;
    }
    return std::nullopt;
}

bool same(const Endpoint &left, const Endpoint &right)
{
    return left.port == right.port && left.address == right.address;
}

struct Row
{
    Endpoint local;
    Endpoint remote;
    QByteArray state;
    quint32 uid = 0;
};

template <typename Visit>
void forEachRow(const QByteArray &table, Visit visit)
{
    const QList<QByteArray> lines = table.split('\n');
    // The first line names the columns.
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() <= UidField)
            continue;
        const std::optional<Endpoint> local = parseEndpoint(fields[LocalField]);
        const std::optional<Endpoint> remote = parseEndpoint(fields[RemoteField]);
        bool ok = false;
        const quint32 uid = fields[UidField].toUInt(&ok);
        if (local && remote && ok)
            visit(Row{*local, *remote, fields[StateField], uid});
    }
}

QByteArray systemTable(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::optional<Address> parseAddress(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    quint8 ipv4[4];
    if (::inet_pton(AF_INET, bytes.constData(), ipv4) == 1)
        return mapped(ipv4);
    Address address{};
    if (::inet_pton(AF_INET6, bytes.constData(), address.data()) == 1)
        return address;
    return std::nullopt;
}

bool isLoopback(const Address &address)
{
    constexpr quint8 Ipv4LoopbackNet = 127;
    if (isMapped(address))
        return address[MappedPrefix] == Ipv4LoopbackNet;
    Address ipv6Loopback{};
    ipv6Loopback.back() = 1;
    return address == ipv6Loopback;
}

std::optional<quint32> connectionOwnerIn(const QByteArray &table, const Endpoint &local, const Endpoint &remote)
{
    std::optional<quint32> owner;
    forEachRow(table, [&](const Row &row) {
        if (!owner && same(row.local, local) && same(row.remote, remote))
            owner = row.uid;
    });
    return owner;
}

std::optional<quint32> connectionOwner(const Endpoint &local, const Endpoint &remote)
{
    // Reading the tables costs as much as the machine has sockets, which another user can make many of.
    const DiagResult diag = diagConnectionOwner(local, remote);
    if (diag.answer == DiagAnswer::Found)
        return diag.uid;
    if (diag.answer == DiagAnswer::NoSocket)
        return std::nullopt;
    for (const char *path : Tables) {
        if (const std::optional<quint32> uid = connectionOwnerIn(systemTable(path), local, remote))
            return uid;
    }
    return std::nullopt;
}

namespace {

// Whether a socket that listens at \a listening takes connections to \a local: at that address, or at every address of
// the connection's family. An IPv6 socket at :: takes IPv4 connections as well unless it is IPv6-only; where that is
// not known, as the kernel's tables do not show it, it is taken to, so that no other user's socket that may is
// overlooked.
bool takes(const Endpoint &listening, std::optional<bool> ipv6Only, const Endpoint &local)
{
    static const Address anyIpv4 = mapped(std::array<quint8, 4>{}.data());
    static const Address anyIpv6{};
    if (listening.port != local.port)
        return false;
    if (listening.address == local.address)
        return true;
    if (isMapped(local.address))
        return listening.address == anyIpv4 || (listening.address == anyIpv6 && !ipv6Only.value_or(false));
    return listening.address == anyIpv6;
}

} // namespace

QList<quint32> listenerOwnersIn(const QByteArray &table, const Endpoint &local)
{
    QList<quint32> owners;
    forEachRow(table, [&](const Row &row) {
        if (row.state == ListenState && takes(row.local, std::nullopt, local))
            owners.append(row.uid);
    });
    return owners;
}

QList<quint32> listenerOwners(const Endpoint &local)
{
    QList<quint32> owners;
    // The kernel's list of listeners costs little; the tables cost as much as the machine has memory.
    if (const std::optional<QList<Listener>> listeners = diagListenersAt(local.port)) {
        for (const Listener &listener : *listeners) {
            if (takes(listener.local, listener.ipv6Only, local))
                owners.append(listener.uid);
        }
        return owners;
    }
    for (const char *path : Tables)
        owners += listenerOwnersIn(systemTable(path), local);
    return owners;
}

QList<quint32> listenerOwnersAt(quint16 port)
{
    QList<quint32> owners;
    if (const std::optional<QList<Listener>> listeners = diagListenersAt(port)) {
        for (const Listener &listener : *listeners)
            owners.append(listener.uid);
        return owners;
    }
    for (const char *path : Tables) {
        forEachRow(systemTable(path), [&](const Row &row) {
            if (row.state == ListenState && row.local.port == port)
                owners.append(row.uid);
        });
    }
    return owners;
}

} // namespace os::tcptable
