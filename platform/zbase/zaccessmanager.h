#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

/// Counts the accesses that the process holds to files. May be used from any thread.
class ZAccessManager
{
public:
    /// An empty path is ignored.
    void open(const QString &path);
    /// Does nothing for a path without an open access.
    void close(const QString &path);
    bool isOpen(const QString &path) const;

private:
    mutable QMutex m_mutex;
    QHash<QString, int> m_accesses;
};

ZAccessManager *GetAccessManager();
