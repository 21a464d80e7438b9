#include "displayloss.h"

#include "os/x11/connection_p.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

namespace os {
namespace {

std::function<void()> *pendingWork = nullptr;
xcb_connection_t *watchedDisplay = nullptr;
QtMessageHandler nextHandler = nullptr;
QLoggingCategory::CategoryFilter nextFilter = nullptr;

// The toolkit's warning about the broken connection is the last thing that it does before it exits, and it comes as
// the default category's: whatever the logging rules say, that warning must reach the handler below.
void keepDefaultWarnings(QLoggingCategory *category)
{
    if (nextFilter)
        nextFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtWarningMsg, true);
}

void runIfDisplayLost(QtMsgType type)
{
    if (type != QtWarningMsg || !pendingWork || !watchedDisplay || xcb_connection_has_error(watchedDisplay) == 0)
        return;
    const QCoreApplication *const application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    const std::function<void()> work = std::move(*pendingWork);
    delete pendingWork;
    pendingWork = nullptr;
    work();
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    runIfDisplayLost(type);
    // Installing a handler gives back the toolkit's own when there was no other.
    nextHandler(type, context, message);
}

} // namespace

DisplayLossWork::DisplayLossWork(std::function<void()> work)
{
    watchedDisplay = x11::connection();
    delete pendingWork;
    pendingWork = new std::function<void()>(std::move(work));
    nextHandler = qInstallMessageHandler(onMessage);
    nextFilter = QLoggingCategory::installFilter(keepDefaultWarnings);
}

DisplayLossWork::~DisplayLossWork()
{
    QLoggingCategory::installFilter(nextFilter);
    qInstallMessageHandler(nextHandler);
    nextFilter = nullptr;
    nextHandler = nullptr;
    delete pendingWork;
    pendingWork = nullptr;
}

} // namespace os
