#include "zdrovcommandsender.h"

#include "os/namedmutex.h"
#include "startup/core/channelformat.h"
#include "startup/core/zdrovstartupsignal.h"
#include "util/system/zdrovsharedmemory.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace {

constexpr int PatienceMs = 3000;
constexpr int PollIntervalMs = 10;
/// With more processes than this on the channel, a slow instance is taken to be busy and not hung.
constexpr int MaxHoldersForTakeOver = 3;
/// How long a launch waits for another one that took over to read the channel; past it, that one is hung as well.
constexpr int OtherReaderPatienceMs = 10'000;

template <typename Condition>
bool pollUntil(Condition condition, int patienceMs = PatienceMs)
{
    for (const QDeadlineTimer deadline(patienceMs); !deadline.hasExpired(); QThread::msleep(PollIntervalMs)) {
        if (condition())
            return true;
    }
    return false;
}

} // namespace

QStringList ZDrovCommandSender::Request::command(const QStringList &run, bool isLast) const
{
    QStringList items = leadingMarkers + run;
    if (isLast && !webStartupLink.isEmpty())
        items << webStartupLink;
    return items + trailingMarkers;
}

ZDrovCommandSender::ZDrovCommandSender(ZDrovSharedMemory &channel, const QString &key,
                                       std::unique_ptr<os::NamedMutex> &readerTurn)
    : m_channel(channel)
    , m_key(key)
    , m_readerTurn(readerTurn)
{
}

QString ZDrovCommandSender::readerTurnName(const QString &key, int turn)
{
    const QString first = key + QStringLiteral("_reader_turn");
    return turn == 0 ? first : first + u'_' + QString::number(turn);
}

ZDrovCommandSender::Outcome ZDrovCommandSender::send(Request &request)
{
    std::optional<QList<QStringList>> runs = splitEntries(request);
    if (!runs)
        return Outcome::TooLong;
    while (!runs->isEmpty()) {
        const QStringList run = runs->takeFirst();
        if (!deliver(request.command(run, runs->isEmpty()), run))
            return Outcome::NotTaken;
        for (const QString &entry : run)
            request.entries.removeOne(entry);
    }
    return request.entries.isEmpty() ? Outcome::Delivered : Outcome::TooLong;
}

std::optional<QList<QStringList>> ZDrovCommandSender::splitEntries(const Request &request) const
{
    const int room = this->room() - Channel::encodedSize(request.command({}, true));
    if (room < 0)
        return std::nullopt;

    QList<QStringList> runs{QStringList()};
    int used = 0;
    for (const QString &entry : request.entries) {
        const int size = Channel::Separator.size() + Channel::encodedSize({entry});
        if (size > room)
            continue;
        if (used + size > room) {
            runs << QStringList();
            used = 0;
        }
        runs.last() << entry;
        used += size;
    }
    // Markers alone would tell the instance to open a window of its own.
    if (!request.entries.isEmpty() && runs.constFirst().isEmpty())
        return std::nullopt;
    return runs;
}

/// An instance of an earlier build may have made a smaller block; the launcher's own channel does not say.
int ZDrovCommandSender::room() const
{
    const int size = m_channel.size();
    return size > 0 ? size : Channel::Capacity;
}

bool ZDrovCommandSender::deliver(const QStringList &command, const QStringList &entries)
{
    // The commands of other launches may leave no room until the instance has taken them. When it takes none, the
    // launch that follows it reads them, and this one's command fits then.
    const QStringList items = Channel::encodeItems(command);
    const auto append = [&] { return m_channel.appendList(items, Channel::Separator); };
    while (!pollUntil(append)) {
        if (awaitOtherReader())
            continue;
        // A holder of the turn lets go of it once it has read the channel, and the commands of others may have filled
        // it again before this launch looked: only a channel that stays full while this launch holds the turn tells
        // that nobody reads.
        if (!m_turnLetGo || !pollUntil(append))
            return false;
        releaseTurn();
        break;
    }
    ZDrovStartupSignal::raise(m_key);

    if (pollUntil([&] { return m_channel.readContent().isEmpty(); }))
        return true;
    if (m_channel.attachedProcessCount() > MaxHoldersForTakeOver)
        return true;
    if (awaitOtherReader())
        return true;
    if (m_channel.removeItems(Channel::encodeItems(entries), Channel::Separator))
        return false;
    // The instance took the entries after all.
    releaseTurn();
    return true;
}

/// Of the launches that give up on the instance together, the one that gets the reader's turn runs as the next
/// instance, and the others leave their commands for it. A holder of the turn that does not read in time does not
/// answer either: the launches that give up on it settle who follows it by the next turn. True when the channel was
/// read meanwhile.
bool ZDrovCommandSender::awaitOtherReader()
{
    m_turnLetGo = false;
    // Every holder of a turn has the channel open, so there are no more turns to pass over than holders.
    for (int turn = 0; turn < std::max(1, m_channel.attachedProcessCount()); ++turn) {
        if (turn != m_turn) {
            m_readerTurn = std::make_unique<os::NamedMutex>(readerTurnName(m_key, turn));
            m_turn = turn;
        }
        if (!m_readerTurn->isValid())
            break;
        bool read = false;
        bool held = false;
        const bool settled = pollUntil(
            [&] {
                read = m_channel.readContent().isEmpty();
                if (read || holdsTurn() || m_readerTurn->tryLock())
                    return true;
                held = true;
                return false;
            },
            OtherReaderPatienceMs);
        m_turnLetGo = settled && !read && held;
        if (settled)
            return read;
    }
    // Nobody who could take over answers, and this launch runs without a turn.
    return false;
}

bool ZDrovCommandSender::holdsTurn() const
{
    return m_readerTurn && m_readerTurn->isLocked();
}

void ZDrovCommandSender::releaseTurn()
{
    if (holdsTurn())
        m_readerTurn->unlock();
}
