#pragma once

#include "os/namedmutex.h"
#include "windowrecord.h"

#include <QThreadPool>

#include <memory>

/// Keeps this run's windows in a file of its own for as long as it lives. So a file whose run is no more tells what was
/// open when that run died.
class WorkAreaStore
{
public:
    WorkAreaStore();
    ~WorkAreaStore();

    /// Writes the file given by fileText() unless it holds that already. Does not wait for the disk.
    void save(const QByteArray &contents);

    /// The windows of dead runs. Their files are removed after the next save(), so that dying before it loses nothing.
    QVector<WindowRecord> takeLeftovers();

private:
    struct Leftover
    {
        QString path;
        std::shared_ptr<os::NamedMutex> claim;
    };

    const QString m_runId;
    os::NamedMutex m_claim;
    QByteArray m_saved;
    std::vector<Leftover> m_taken;
    QThreadPool m_writer;
};
