#pragma once

#include <QFile>
#include <QMutex>

// An append-only file of lines that never grows much beyond a limit: a full file becomes "<path>.1", replacing the
// previous one. Any thread may append, and several processes may share one path.
class ZRotatingFile
{
public:
    ZRotatingFile(const QString &path, qint64 maxSize);

    QString path() const { return m_path; }
    bool appendLine(const QByteArray &line);

private:
    bool open();
    void rotate();

    const QString m_path;
    const qint64 m_maxSize;
    QMutex m_mutex;
    QFile m_file;
    /// Why the file could not be opened the last time, which was said.
    QString m_refusal;
};
