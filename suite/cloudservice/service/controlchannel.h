#pragma once

#include "service/commands.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
class ZLocalListenerNotifier;

namespace os {
class LocalListener;
class LocalSocket;
} // namespace os

// How the program's command line reaches the running service: one request, a JSON object on one line, and one
// answer in the same form, over a socket that only the user can reach.
namespace controlchannel {

QString socketPath();

// Nothing when no service listens; a failure when one does and does not answer.
std::optional<commands::Result> send(const QJsonObject &request);

// The service's end.
class Server : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<commands::Result(const QJsonObject &request)>;

    explicit Server(Handler handler, QObject *parent = nullptr);
    ~Server() override;

    bool listen();
    // Takes no further connection, so that a command then finds the next service or none; the requests read already
    // are still answered.
    void stopListening();

private:
    struct Client;

    void accept(os::LocalSocket socket);
    void readFrom(quint64 id);
    void answer(quint64 id, const commands::Result &result);

    const Handler m_handler;
    std::unique_ptr<os::LocalListener> m_listener;
    std::unique_ptr<ZLocalListenerNotifier> m_notifier;
    QHash<quint64, std::shared_ptr<Client>> m_clients;
    quint64 m_lastId = 0;
};

} // namespace controlchannel
