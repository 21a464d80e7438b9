#pragma once

#include "os/namedmutex.h"
#include "windowrecord.h"

#include <QStringList>
#include <QThreadPool>

#include <memory>
#include <mutex>

/// Keeps this run's windows in a file of its own for as long as it lives. So a file whose run is no more tells what was
/// open when that run died.
class WorkAreaStore
{
public:
    WorkAreaStore();
    ~WorkAreaStore();

    /// Writes the file given by fileText() unless it holds that already or is about to. Does not wait for the disk. A
    /// write that fails, as on a full disk, is said in words, and the next save() tries again, whatever it holds.
    void save(const QByteArray &contents);

    /// The windows of dead runs, each once. Their files are removed after the next save(), so that dying before it
    /// loses nothing; the record that it writes names them, so that dying before their removal brings nothing back
    /// twice.
    QVector<WindowRecord> takeLeftovers();

private:
    struct Leftover
    {
        QString path;
        std::shared_ptr<os::NamedMutex> claim;
        // The first write that started after it was taken: only a record written since holds its windows.
        quint64 firstWrite = 0;
    };

    // \a contents with the ids of \a runs, whose records it replaces.
    static QByteArray withReplaced(const QByteArray &contents, const QStringList &runs);
    // On the writer's thread; \a generation counts the writes that save() started.
    void write(const QByteArray &contents, std::vector<Leftover> replaced, quint64 generation);

    const QString m_runId;
    os::NamedMutex m_claim;
    // What the last save() handed to the writer.
    QByteArray m_asked;
    // The writer's outcomes, which the next save() looks at: the writes started, and the last that was written.
    std::mutex m_mutex;
    quint64 m_started = 0;
    quint64 m_written = 0;
    std::vector<Leftover> m_taken;
    // The runs whose records this run has taken, while their files are there: each record that it writes names them.
    QStringList m_unremoved;
    // Why the last write failed, as the user has been told; empty once a write has succeeded since.
    QString m_toldUnwritable;
    QThreadPool m_writer;
};
