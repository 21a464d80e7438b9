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
bool handlerInstalled = false;
bool filterInstalled = false;
// Whether the logging rules let the default category's warnings through, as they stood before the filter below turned
// them on; only the handler below sees those that they keep back.
bool defaultWarningsWanted = true;

bool isDefaultCategory(const char *name)
{
    return name && qstrcmp(name, "default") == 0;
}

// The toolkit's warning about the broken connection is the last thing that it does before it exits, and it comes as
// the default category's: whatever the logging rules say, that warning must reach the handler below.
void keepDefaultWarnings(QLoggingCategory *category)
{
    if (nextFilter)
        nextFilter(category);
    if (!pendingWork || !isDefaultCategory(category->categoryName()))
        return;
    defaultWarningsWanted = category->isEnabled(QtWarningMsg);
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
    // What the work itself reports goes straight out, past every handler, and as the rules say.
    if (QLoggingCategory *category = QLoggingCategory::defaultCategory())
        category->setEnabled(QtWarningMsg, defaultWarningsWanted);
    work();
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    runIfDisplayLost(type);
    if (type == QtWarningMsg && !defaultWarningsWanted && isDefaultCategory(context.category))
        return;
    // Installing a handler gives back the toolkit's own when there was no other.
    nextHandler(type, context, message);
}

} // namespace

DisplayLossWork::DisplayLossWork(std::function<void()> work)
{
    watchedDisplay = x11::connection();
    delete pendingWork;
    pendingWork = new std::function<void()>(std::move(work));
    if (!handlerInstalled) {
        nextHandler = qInstallMessageHandler(onMessage);
        handlerInstalled = true;
    }
    if (!filterInstalled) {
        nextFilter = QLoggingCategory::installFilter(keepDefaultWarnings);
        filterInstalled = true;
    } else {
        // Still in a chain of filters installed since: that chain sets every category anew.
        QLoggingCategory::installFilter(QLoggingCategory::installFilter(nextFilter));
    }
}

// A handler or filter installed since passes on to these: they stay in place for it and from now on pass everything
// on unchanged.
DisplayLossWork::~DisplayLossWork()
{
    delete pendingWork;
    pendingWork = nullptr;
    const QLoggingCategory::CategoryFilter currentFilter = QLoggingCategory::installFilter(nextFilter);
    if (currentFilter == keepDefaultWarnings) {
        nextFilter = nullptr;
        filterInstalled = false;
    } else {
        // Installed again, the later filter sets every category as the rules alone would.
        QLoggingCategory::installFilter(currentFilter);
    }
    defaultWarningsWanted = true;
    const QtMessageHandler currentHandler = qInstallMessageHandler(nextHandler);
    if (currentHandler == onMessage) {
        nextHandler = nullptr;
        handlerInstalled = false;
    } else {
        qInstallMessageHandler(currentHandler);
    }
}

} // namespace os
