#include "zupdatecallbackobject.h"

#include "update/helper/processstart.h"

#include <QCoreApplication>

ZUpdateCallBackObject::ZUpdateCallBackObject(ZUpdateHelper::ProcessIdCallback callback, QObject *parent)
    : QObject(parent)
    , m_callback(std::move(callback))
{
    connect(this, &ZUpdateCallBackObject::signalGotPID, this, &ZUpdateCallBackObject::onGetPId);
}

void ZUpdateCallBackObject::onGetPId(quint32 pid)
{
    deleteLater();
    if (m_callback)
        m_callback(pid);
}

ZxCreateProcessRunAble::ZxCreateProcessRunAble(const QString &program, const QString &arguments,
                                               ZUpdateCallBackObject *receiver)
    : m_program(program)
    , m_arguments(arguments)
    , m_receiver(receiver)
{
}

void ZxCreateProcessRunAble::run()
{
    qint64 pid = 0;
    runProcess(m_program, m_arguments, &pid);
    // Only the main thread can tell safely whether the receiver still exists.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, [receiver = m_receiver, pid] {
            if (receiver)
                emit receiver->signalGotPID(quint32(pid));
        });
    }
}
