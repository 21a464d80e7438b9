#include "zdrovcommandsender.h"

#include "os/namedmutex.h"
#include "startup/core/channelformat.h"
#include "startup/core/zdrovstartupsignal.h"
#include "util/system/zdrovsharedmemory.h"

#include <QDeadlineTimer>
#include <QThread>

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

ZDrovCommandSender::ZDrovCommandSender(ZDrovSharedMemory &channel, const QString &key, os::NamedMutex &readerTurn)
    : m_channel(channel)
    , m_key(key)
    , m_readerTurn(readerTurn)
{
}

QString ZDrovCommandSender::readerTurnName(const QString &key)
{
    return key + QStringLiteral("_reader_turn");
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
    // The commands of other launches may leave no room until the instance has taken them.
    const QStringList items = Channel::encodeItems(command);
    if (!pollUntil([&] { return m_channel.appendList(items, Channel::Separator); }))
        return false;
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
    if (m_readerTurn.isLocked())
        m_readerTurn.unlock();
    return true;
}

/// Of the launches that give up on the instance together, the one that gets the reader's turn runs as the next
/// instance, and the others leave their entries for it. True when the channel was read meanwhile.
bool ZDrovCommandSender::awaitOtherReader()
{
    bool read = false;
    const bool settled = pollUntil(
        [&] {
            read = m_channel.readContent().isEmpty();
            return read || m_readerTurn.isLocked() || m_readerTurn.tryLock();
        },
        OtherReaderPatienceMs);
    // Past that, the one that took over does not answer either, and this launch runs without the turn.
    return settled && read;
}
