#include "zinforeportsendtask.h"

#include "os/event.h"

#include <memory>

const char ZInfoReportSendTask::EventName[] = "Global\\{909AFF9B-874A-4A20-897D-1411A4384C64}_event";

ZInfoReportSendTask::ZInfoReportSendTask(QObject *parent)
    : QObject(parent)
{
}

ZInfoReportSendTask::~ZInfoReportSendTask() = default;

void ZInfoReportSendTask::start()
{
    bool sent = false;
    bool idle = false;
    {
        QMutexLocker locker(&m_lock);
        idle = !m_event;
    }
    if (idle) {
        auto event = std::make_unique<os::Event>(QString::fromLatin1(EventName), os::Event::Reset::Auto);
        const bool valid = event->isValid();
        if (valid) {
            QMutexLocker locker(&m_lock);
            m_event = event.get();
        }
        emit ready();
        bool stopping = false;
        {
            QMutexLocker locker(&m_lock);
            stopping = m_stopping;
        }
        if (valid) {
            // A time-out counts as sent as well: the report program may finish without telling.
            if (!stopping)
                event->wait(WaitMs);
            sent = true;
            QMutexLocker locker(&m_lock);
            m_event = nullptr;
        }
    }
    emit finished(sent);
}

void ZInfoReportSendTask::stop()
{
    QMutexLocker locker(&m_lock);
    m_stopping = true;
    if (m_event)
        m_event->set();
}
