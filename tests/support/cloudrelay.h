#pragma once

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/ipc/zipcframe.h"
#include "support/peer.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>

#include <cstdio>
#include <memory>

namespace test {

/// Reads the binary fields of a compact message's or record's head, in order.
class CompactReader
{
public:
    explicit CompactReader(const QByteArray &bytes, int at = 0)
        : m_bytes(bytes)
        , m_at(at)
    {
    }

    bool varint(quint64 &value)
    {
        value = 0;
        for (int shift = 0; m_at < m_bytes.size() && shift < 64; shift += 7) {
            const auto byte = quint8(m_bytes[m_at++]);
            value |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    QByteArray text()
    {
        quint64 size = 0;
        if (!varint(size) || size > quint64(m_bytes.size() - m_at))
            return {};
        const QByteArray value = m_bytes.mid(m_at, int(size));
        m_at += int(size);
        return value;
    }
    QByteArray field()
    {
        if (m_at >= m_bytes.size() || m_bytes[m_at] != '\x18')
            return {};
        ++m_at;
        return text();
    }

private:
    const QByteArray m_bytes;
    int m_at;
};

/// The method of a named call from a client, and for "lumoIpcCall" the method inside its record; empty for others.
inline QString calledMethod(const QByteArray &message)
{
    CompactReader reader(message, 2);
    quint64 sequence = 0;
    if (message.size() < 2 || !reader.varint(sequence) || reader.text() != "call")
        return {};
    const QByteArray method = reader.field();
    reader.field();
    if (method != "lumoIpcCall")
        return QString::fromUtf8(method);
    CompactReader record(reader.field());
    record.field();
    return QString::fromUtf8(record.field());
}

/// Stands between the shells and the service: it takes the service's socket and passes every byte on to it, keeping
/// the named calls that clients make, and can add frames of its own to what the clients get.
class Relay : public QObject
{
public:
    /// Of the service that listens at \a path.
    bool takeOver(const QString &path = ZCloudSvrProxy::lumoSocketPath())
    {
        m_service = path + ".relayed";
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(path); }, test::Patience)
            || std::rename(QFile::encodeName(path), QFile::encodeName(m_service)) != 0)
            return false;
        connect(&m_server, &QLocalServer::newConnection, this, &Relay::accept);
        return m_server.listen(path);
    }

    /// To every client connected now.
    void send(const QByteArray &bytes)
    {
        for (QLocalSocket *client : m_server.findChildren<QLocalSocket *>())
            client->write(bytes);
    }

    int clients() const { return m_server.findChildren<QLocalSocket *>().size(); }
    int count(const QString &method) const { return int(calls.count(method)); }

    QStringList calls;

private:
    void accept()
    {
        while (QLocalSocket *client = m_server.nextPendingConnection()) {
            auto *service = new QLocalSocket(this);
            auto reader = std::make_shared<ZIPCFrameReader>();
            connect(client, &QLocalSocket::readyRead, service, [=] {
                const QByteArray bytes = client->readAll();
                service->write(bytes);
                reader->append(bytes.constData(), bytes.size());
                ZIPCFrame frame;
                while (reader->take(frame) == ZIPCFrameReader::Result::Frame) {
                    if (const QString method = calledMethod(frame.message); !method.isEmpty())
                        calls << method;
                }
            });
            connect(service, &QLocalSocket::readyRead, client, [=] { client->write(service->readAll()); });
            connect(client, &QLocalSocket::disconnected, service, &QLocalSocket::disconnectFromServer);
            connect(service, &QLocalSocket::disconnected, client, &QLocalSocket::disconnectFromServer);
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(service, &QLocalSocket::disconnected, service, &QObject::deleteLater);
            service->connectToServer(m_service);
        }
    }

    QLocalServer m_server;
    QString m_service;
};

} // namespace test
