#include "displayloss.h"

#include "os/x11/connection_p.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QThread>

#include <cstdlib>

namespace os {
namespace {

std::function<void()> *pendingWork = nullptr;
xcb_connection_t *watchedDisplay = nullptr;

void runIfDisplayLost()
{
    // Only the end that the broken connection brings: a program's own exit() has decided for itself what happens then.
    if (!pendingWork || !watchedDisplay || xcb_connection_has_error(watchedDisplay) == 0)
        return;
    const QCoreApplication *const application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    const std::function<void()> work = std::move(*pendingWork);
    delete pendingWork;
    pendingWork = nullptr;
    work();
}

} // namespace

DisplayLossWork::DisplayLossWork(std::function<void()> work)
{
    watchedDisplay = x11::connection();
    // The toolkit makes the tables by which it reads and writes dates at their first use and frees them as the process
    // exits. Made only later, they would be gone when the work runs, and every date that it writes would be empty, as
    // in the names of the backups, which are then never brought back.
    static const QString datesInUse = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMdd"));
    Q_UNUSED(datesInUse)
    static const bool registered = std::atexit(runIfDisplayLost) == 0;
    Q_UNUSED(registered)
    delete pendingWork;
    pendingWork = new std::function<void()>(std::move(work));
}

DisplayLossWork::~DisplayLossWork()
{
    delete pendingWork;
    pendingWork = nullptr;
}

} // namespace os
