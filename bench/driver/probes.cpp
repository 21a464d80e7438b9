/*
 * Queries programs over the local sockets in one folder, with a line of text each way. Every query
 * opens new connections, asks each program in turn and merges the answers into a sum, an earliest
 * or latest time, or the first usable position. A watch is different: its connection stays in
 * m_watching, because the paint is reported on it later, so watch() has to come before
 * awaitWatched() for the same kind.
 */
#include "probes.h"

#include "runprocesses.h"
#include "xwatch.h"

#include <QDir>
#include <QLocalSocket>

namespace {
constexpr int ReplyTimeoutMs = 5000;
}

struct Probes::Connection
{
    QLocalSocket socket;
    QByteArray kind;

    // Returns an empty array when nothing arrives within ReplyTimeoutMs. The callers' toInt() and
    // toLongLong() turn that into 0, so a silent program adds nothing to a sum. The limit holds
    // for each wait, not for the whole reply.
    QByteArray request(const QByteArray &line)
    {
        socket.write(line + '\n');
        socket.flush();
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(ReplyTimeoutMs))
                return {};
        }
        return socket.readLine().trimmed();
    }
};

Probes::Probes(QString folder)
    : m_folder(std::move(folder))
{
}

// Defaulted here, where Connection is complete, as destroying the unique_ptr members requires.
Probes::~Probes() = default;

std::vector<std::unique_ptr<Probes::Connection>> Probes::connections()
{
    std::vector<std::unique_ptr<Connection>> opened;
    // QDir lists sockets under System; the default filter would leave them out.
    for (const QString &name : QDir(m_folder).entryList(QDir::System)) {
        auto connection = std::make_unique<Connection>();
        connection->socket.connectToServer(m_folder + '/' + name);
        // A socket file that nobody listens on any more fails here and is passed over.
        if (connection->socket.waitForConnected(ReplyTimeoutMs))
            opened.push_back(std::move(connection));
    }
    return opened;
}

void Probes::watch(const QByteArray &kind, const QString &text)
{
    for (auto &connection : connections()) {
        if (connection->request("watch " + kind + ' ' + text.toUtf8()) == "ok") {
            connection->kind = kind;
            // Only programs that answered "ok" are kept; the other connections close when the
            // loop's temporary vector goes.
            m_watching.push_back(std::move(connection));
        }
    }
}

qint64 Probes::awaitWatched(const QByteArray &kind, QString *shown, int timeoutMs)
{
    // Widened before multiplying: the default 60,000 ms is 60,000,000,000 ns, too much for an int.
    const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
    qint64 seen = 0;
    while (!seen && monotonicNs() < deadline) {
        for (const auto &connection : m_watching) {
            if (connection->kind == kind && connection->socket.canReadLine() && !seen) {
                const QByteArray line = connection->socket.readLine().trimmed();
                // A report is the time, a space and the text: "1200 My file" gives 1200 and "My
                // file", whose own spaces survive because only the first one divides.
                seen = line.split(' ').first().toLongLong();
                if (shown)
                    *shown = QString::fromUtf8(line.mid(line.indexOf(' ') + 1));
            }
        }
        // Runs the event loop, which is what moves arriving data into the sockets' buffers for
        // canReadLine().
        if (!seen)
            pause(1);
    }
    // The others of that kind are answered or dropped with their connection.
    m_watching.erase(std::remove_if(m_watching.begin(), m_watching.end(),
                                    [&](const auto &connection) { return connection->kind == kind; }),
                     m_watching.end());
    return seen;
}

int Probes::tabs()
{
    int count = 0;
    for (auto &connection : connections())
        count += connection->request("tabs").toInt();
    return count;
}

qint64 Probes::signedIn()
{
    qint64 first = 0;
    for (auto &connection : connections()) {
        const qint64 seen = connection->request("signedin").toLongLong();
        // Zero means not yet, so it must not win as the smallest: 0, 900 and 700 give 700.
        if (seen && (!first || seen < first))
            first = seen;
    }
    return first;
}

std::pair<int, qint64> Probes::signedInAvatars()
{
    std::pair<int, qint64> seen{0, 0};
    for (auto &connection : connections()) {
        const QList<QByteArray> answer = connection->request("avatars").split(' ');
        seen.first += answer.value(0).toInt();
        // Counts add up while the latest time wins: "2 900" and "1 700" give 3 and 900. value()
        // covers an answer with no second field.
        seen.second = qMax(seen.second, answer.value(1).toLongLong());
    }
    return seen;
}

QPoint Probes::plusButton()
{
    return position("plus");
}

QPoint Probes::upgradeButton()
{
    return position("upgrade");
}

QPoint Probes::tabPosition(const QString &title)
{
    return position("tabat " + title.toUtf8());
}

QPoint Probes::position(const QByteArray &request)
{
    for (auto &connection : connections()) {
        const QList<QByteArray> answer = connection->request(request).split(' ');
        // An answer without exactly two fields counts as no position, and the next program is
        // asked.
        if (answer.size() == 2)
            return {answer[0].toInt(), answer[1].toInt()};
    }
    return {-1, -1};
}

QString Probes::state()
{
    QStringList states;
    for (auto &connection : connections())
        states << QString::fromUtf8(connection->request("state"));
    return states.join("; ");
}
