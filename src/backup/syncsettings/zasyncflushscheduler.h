#pragma once

#include <QObject>

class FlushWorkerThread;
class IAsyncFlushable;

// Writes data items on a worker thread, one write at a time; requests made meanwhile collapse into one.
class ZAsyncFlushScheduler : public QObject
{
    Q_OBJECT

public:
    static constexpr int ExitWaitMs = 1500;
    static constexpr int DestructionWaitMs = 1000;
    static constexpr int LastWaitMs = 500;

    explicit ZAsyncFlushScheduler(QObject *parent = nullptr);
    ~ZAsyncFlushScheduler() override;

    void schedule(IAsyncFlushable *item);
    void waitForExit();
    bool isRunning() const { return m_running; }

signals:
    void aboutFlush();
    void afterFlush();

private slots:
    void onFlushThreadFinished();

private:
    // Lets a worker that outlived every wait finish on its own; it deletes itself then.
    void abandonWorker();

    FlushWorkerThread *m_worker = nullptr;
    IAsyncFlushable *m_pending = nullptr;
    IAsyncFlushable *m_writing = nullptr;
    bool m_running = false;
};
