/*
 * Sets the application's wait cursor at most once per object and takes it back in the destructor.
 */
#include "busypointer.h"

#include <QGuiApplication>
#include <QThread>

namespace os {

BusyPointer::BusyPointer(Start start)
{
    if (start == Start::Now)
        show();
}

BusyPointer::~BusyPointer()
{
    // Override cursors form a stack, so an unmatched restore would remove somebody else's.
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

void BusyPointer::show()
{
    if (m_shown)
        return;
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_shown = true;
}

} // namespace os
