#pragma once

#include <QMutex>
#include <QObject>

namespace os {
class Event;
}

/// Waits, on a thread of its own, for the suite's report program to say that it has sent a problem report.
class ZInfoReportSendTask : public QObject
{
    Q_OBJECT

public:
    /// The event that the report program sets once the report has gone.
    static const char EventName[];
    static constexpr int WaitMs = 10000;

    explicit ZInfoReportSendTask(QObject *parent = nullptr);
    ~ZInfoReportSendTask() override;

signals:
    void ready();
    void finished(bool sent);

public slots:
    void start();
    /// Ends a running wait as sent, and spares a wait that has not begun; callable from any thread.
    void stop();

private:
    // Set from the main thread, made and dropped by the report thread.
    QMutex m_lock;
    os::Event *m_event = nullptr;
    bool m_stopping = false;
};
