#pragma once

#include <QFile>
#include <QMutex>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// An append-only file of lines that never grows much beyond a limit: a full file becomes "<path>.1", replacing the
// previous one. Any thread may append, and several processes may share one path.
class ZRotatingFile
{
public:
    // Later: the lines are written in the order appended by a thread of the file's own, so that a window's thread that
    // logs never waits for the disk; only the first line, which opens the file, is written by the thread that appends
    // it. AtOnce: each line is written by the thread that appends it.
    enum class Writing { AtOnce, Later };
    ZRotatingFile(const QString &path, qint64 maxSize, Writing writing = Writing::AtOnce);
    // Writes what is still to be written.
    ~ZRotatingFile();

    QString path() const { return m_path; }
    // Whether the line will be written: false where the file could not be opened the last time it was tried.
    bool appendLine(const QByteArray &line);
    // Returns once every line appended before has been written, or could not be.
    void flush();
    // Flushes, and from then on writes each line on the thread that appends it, as where no thread is left to wait
    // for one of the file's own: at the process's end.
    void finish();

private:
    bool open();
    void rotate();
    bool write(const QByteArray &line);
    void writeQueued();

    const QString m_path;
    const qint64 m_maxSize;
    // Held while the file is opened, rotated or written.
    QMutex m_mutex;
    QFile m_file;
    /// Why the file could not be opened the last time, which was said.
    QString m_refusal;

    const bool m_later;
    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<QByteArray> m_queue;
    bool m_writing = false;
    bool m_ending = false;
    bool m_direct = false;
    bool m_tried = false;
    std::atomic_bool m_usable{true};
    std::thread m_writer;
};
