#include "tcpowners.h"

#include <QFile>
#include <QList>

#include <cstring>

namespace {

const char *const Tables[] = {"/proc/net/tcp", "/proc/net/tcp6"};

constexpr int LocalField = 1;
constexpr int RemoteField = 2;
constexpr int UidField = 7;
constexpr int WordDigits = 8;
constexpr int Ipv4Digits = WordDigits;
constexpr int Ipv6Digits = 4 * WordDigits;
constexpr int PortDigits = 4;

// The kernel writes each 32-bit word of an address as it lies in memory, read as a number of this machine.
bool parseWord(const QByteArray &digits, char *bytes)
{
    bool ok = false;
    const quint32 word = digits.toUInt(&ok, 16);
    std::memcpy(bytes, &word, sizeof word);
    return ok;
}

std::optional<tcpowners::Endpoint> parseEndpoint(const QByteArray &text)
{
    const int colon = text.indexOf(':');
    const QByteArray address = text.left(colon);
    const QByteArray port = text.mid(colon + 1);
    if (colon < 0 || port.size() != PortDigits)
        return std::nullopt;
    bool portOk = false;
    const quint16 number = port.toUShort(&portOk, 16);
    if (!portOk)
        return std::nullopt;

    if (address.size() == Ipv4Digits) {
        char bytes[4];
        if (!parseWord(address, bytes))
            return std::nullopt;
        quint32 host = 0;
        for (const char byte : bytes)
            host = (host << 8) | quint8(byte);
        return tcpowners::Endpoint{QHostAddress(host), number};
    }
    if (address.size() == Ipv6Digits) {
        Q_IPV6ADDR bytes;
        for (int word = 0; word < 4; ++word) {
            if (!parseWord(address.mid(word * WordDigits, WordDigits), reinterpret_cast<char *>(bytes.c) + 4 * word))
                return std::nullopt;
        }
        return tcpowners::Endpoint{QHostAddress(bytes), number};
    }
    return std::nullopt;
}

// IPv4 in the form in which an IPv4 socket shows it.
QHostAddress plain(const QHostAddress &address)
{
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(ipv4) : address;
}

bool same(const tcpowners::Endpoint &left, const tcpowners::Endpoint &right)
{
    return left.port == right.port && plain(left.address) == plain(right.address);
}

} // namespace

namespace tcpowners {

std::optional<quint32> ownerIn(const QByteArray &table, const Endpoint &local, const Endpoint &remote)
{
    const QList<QByteArray> lines = table.split('\n');
    // The first line names the columns.
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() <= UidField)
            continue;
        const std::optional<Endpoint> rowLocal = parseEndpoint(fields[LocalField]);
        const std::optional<Endpoint> rowRemote = parseEndpoint(fields[RemoteField]);
        if (!rowLocal || !rowRemote || !same(*rowLocal, local) || !same(*rowRemote, remote))
            continue;
        bool ok = false;
        const quint32 uid = fields[UidField].toUInt(&ok);
        if (ok)
            return uid;
    }
    return std::nullopt;
}

std::optional<quint32> owner(const Endpoint &local, const Endpoint &remote)
{
    for (const char *path : Tables) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const std::optional<quint32> uid = ownerIn(file.readAll(), local, remote))
            return uid;
    }
    return std::nullopt;
}

} // namespace tcpowners
