#include "perfproxy.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QThread>

#include <chrono>
#include <limits>
#include <mutex>

namespace PerfProxy {

std::atomic<bool> g_perfToolEnabled{false};

namespace {

// Writes one line per mark: microseconds of the monotonic clock, process, thread, event, kind or level, name and
// detail, separated by tabs. Each line is one append, so the suite's processes can share the file.
class Recorder
{
public:
    bool open(const QString &path)
    {
        const std::lock_guard lock(m_mutex);
        m_file.close();
        m_file.setFileName(path);
        return m_file.open(QIODevice::Append | QIODevice::Unbuffered);
    }

    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_file.close();
    }

    quint16 idOf(const QByteArray &text)
    {
        const std::lock_guard lock(m_mutex);
        if (text.isEmpty())
            return 0;
        if (const quint16 known = m_ids.value(text))
            return known;
        if (m_texts.size() > std::numeric_limits<quint16>::max())
            return 0;
        m_texts.append(text);
        return m_ids[text] = quint16(m_texts.size() - 1);
    }

    QByteArray textOf(quint16 id)
    {
        const std::lock_guard lock(m_mutex);
        return m_texts.value(id);
    }

    void write(const char *event, int kind, const QByteArray &name, const QByteArray &detail = {})
    {
        using namespace std::chrono;
        const qint64 now = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
        const QByteArrayList fields{QByteArray::number(now),
                                    QByteArray::number(QCoreApplication::applicationPid()),
                                    QByteArray::number(quint64(quintptr(QThread::currentThreadId())), 16),
                                    event,
                                    QByteArray::number(kind),
                                    name.simplified(),
                                    detail.simplified()};
        const std::lock_guard lock(m_mutex);
        if (m_file.isOpen())
            m_file.write(fields.join('\t') + '\n');
    }

private:
    std::mutex m_mutex;
    QFile m_file;
    QHash<QByteArray, quint16> m_ids;
    QByteArrayList m_texts{QByteArray()};
};

Recorder &recorder()
{
    // Never destroyed: static destructors and late threads still make marks.
    static auto *const instance = new Recorder;
    return *instance;
}

void logByText(const char *event, quint16 kind, const QByteArray &name, const QByteArray &detail, quint16 *nameId,
               quint16 *detailId)
{
    if (nameId)
        *nameId = recorder().idOf(name);
    if (detailId)
        *detailId = recorder().idOf(detail);
    recorder().write(event, kind, name, detail);
}

} // namespace

void PerfEnvInitImpl(const QString &outputFile)
{
    const QString path = outputFile.isEmpty() ? qEnvironmentVariable("ARDO_PERF_LOG") : outputFile;
    g_perfToolEnabled = !path.isEmpty() && recorder().open(path);
}

void PerfEnvTermImpl()
{
    if (g_perfToolEnabled.exchange(false))
        recorder().close();
}

ZEnvState::ZEnvState(const char *name, const QString &detail)
    : nameId(recorder().idOf(name))
    , detailId(recorder().idOf(detail.toUtf8()))
{
}

void PerfLogBegin(quint16 kind, quint16 nameId, quint16 detailId)
{
    recorder().write("log-begin", kind, recorder().textOf(nameId), recorder().textOf(detailId));
}

void PerfLogEnd(quint16 kind, quint16 nameId, quint16 detailId)
{
    recorder().write("log-end", kind, recorder().textOf(nameId), recorder().textOf(detailId));
}

void PerfLogBegin2(quint16 kind, const char *name, const QString &detail, quint16 *nameId, quint16 *detailId)
{
    logByText("log-begin", kind, name, detail.toUtf8(), nameId, detailId);
}

void PerfLogEnd2(quint16 kind, const char *name, const QString &detail, quint16 *nameId, quint16 *detailId)
{
    logByText("log-end", kind, name, detail.toUtf8(), nameId, detailId);
}

void PerfStubBegin(const char *name, int level)
{
    recorder().write("stub-begin", level, name);
}

void PerfStubEnd(const char *name, int level)
{
    recorder().write("stub-end", level, name);
}

} // namespace PerfProxy
