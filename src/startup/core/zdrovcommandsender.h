#pragma once

#include <QStringList>

#include <memory>
#include <optional>

class ZDrovSharedMemory;

namespace os {
class NamedMutex;
} // namespace os

/// Hands a launch's request to the running instance. A request that is longer than the channel goes as several
/// commands, each with the same markers and a run of whole entries. An entry that cannot pass even alone stays with the
/// launch.
class ZDrovCommandSender
{
public:
    enum class Outcome {
        /// The instance has taken everything.
        Delivered,
        /// It has taken everything else; what is left in the request's entries can never pass.
        TooLong,
        /// It does not answer, and the launch must run as an instance itself with the entries that are left.
        NotTaken,
    };

    struct Request
    {
        QStringList leadingMarkers;
        QStringList entries;
        /// Goes with the last command only, or it would be followed more than once.
        QString webStartupLink;
        QStringList trailingMarkers;

        QStringList command(const QStringList &run, bool isLast) const;
    };

    /// \a readerTurn is held by the one process that is about to read the channel; see readerTurnName(). The sender
    /// may put a later turn in its place.
    ZDrovCommandSender(ZDrovSharedMemory &channel, const QString &key, std::unique_ptr<os::NamedMutex> &readerTurn);

    /// The mutex that the process which is to read the channel holds until it has read it once. Past the first, each
    /// turn is for the launches that have given up on the holder of the one before it.
    static QString readerTurnName(const QString &key, int turn = 0);

    /// \a request is left with the entries that the instance did not take. A launch that takes over from an instance
    /// that does not answer comes back holding a reader's turn, unless none can be had.
    Outcome send(Request &request);

private:
    /// Runs of the entries that fit beside the markers; nothing when the markers alone fill the channel.
    std::optional<QList<QStringList>> splitEntries(const Request &request) const;
    int room() const;
    bool deliver(const QStringList &command, const QStringList &entries);
    bool awaitOtherReader();
    bool holdsTurn() const;
    void releaseTurn();

    ZDrovSharedMemory &m_channel;
    const QString m_key;
    std::unique_ptr<os::NamedMutex> &m_readerTurn;
    /// Which turn \a m_readerTurn is.
    int m_turn = 0;
    /// Whether awaitOtherReader() got the turn only once another holder had let go of it.
    bool m_turnLetGo = false;
};
