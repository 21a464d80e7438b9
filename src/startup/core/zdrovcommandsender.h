#pragma once

#include <QStringList>

#include <optional>

class ZDrovSharedMemory;

/// Hands a launch's request to the running instance. A request that is longer than the channel goes as several
/// commands, each with the same markers and a run of whole entries.
class ZDrovCommandSender
{
public:
    struct Request
    {
        QStringList leadingMarkers;
        QStringList entries;
        /// Goes with the last command only, or it would be followed more than once.
        QString webStartupLink;
        QStringList trailingMarkers;

        QStringList command(const QStringList &run, bool isLast) const;
    };

    ZDrovCommandSender(ZDrovSharedMemory &channel, const QString &key);

    /// False when the launch must run as an instance itself; \a request then holds the entries that are left to it.
    bool send(Request &request);

private:
    static std::optional<QList<QStringList>> splitEntries(const Request &request);
    bool deliver(const QStringList &command, const QStringList &entries);

    ZDrovSharedMemory &m_channel;
    const QString m_key;
};
