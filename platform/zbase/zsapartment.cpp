/*
 * Picks the thread that tasks go to and holds it weakly, so thread() turns null once that thread
 * object is destroyed.
 */
#include "zsapartment.h"

#include <QCoreApplication>

zs_apartment::zs_apartment(QThread *thread)
    : m_thread(thread)
{
}

zs_apartment zs_apartment::current_thread_apartment()
{
    return zs_apartment(QThread::currentThread());
}

zs_apartment zs_apartment::ui_apartment()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return zs_apartment(application ? application->thread() : nullptr);
}
