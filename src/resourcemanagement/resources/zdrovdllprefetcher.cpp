/*
 * Has the boot accelerator read libraries and the document program ahead of their use, first on
 * request and then every 20 minutes. Each round builds lists of paths on the calling thread and
 * hands them to prefetchDlls(), which posts one task per list to the resource manager's task
 * poster. The manager is the parent object and supplies both the accelerator and the poster.
 */
#include "zdrovdllprefetcher.h"

#include "app/boot/hostinterface.h"
#include "app/zdrovapplication.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/task/zthreadtaskposter.h"
#include "os/programs.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "resourcemanagement/resources/zdrovthreadpriorityscope.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/dirs.h"
#include "zrt/product.h"

#include <QDir>

namespace {

constexpr std::chrono::minutes PrefetchInterval(20);

QString addonPath(const QString &relativePath)
{
    return QDir(zrt::dirs::frameworks() + zrt::dirs::getPathFlattening("/addons")).absoluteFilePath(relativePath);
}

} // namespace

ZDrovDllPrefetcher::ZDrovDllPrefetcher(ZDrovResourceManager *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ZDrovDllPrefetcher::doPrefetch);
}

ZDrovResourceManager *ZDrovDllPrefetcher::getResourceManager() const
{
    return static_cast<ZDrovResourceManager *>(parent());
}

void ZDrovDllPrefetcher::startPrefetch()
{
    // Only the first round is skipped when a file is to be opened, so as not to compete with it
    // for the disk. The timer starts either way.
    if (!drovApp->startupInfo()->isNeedOpenFile())
        doPrefetch();
    m_timer.start(PrefetchInterval);
}

void ZDrovDllPrefetcher::doPrefetch()
{
    if (zrt::isVldTurnedOn())
        return;
    prefetchDrovPlugins();
    // In shell-less mode a round ends with the shell's own plug-ins.
    if (drovApp->isDrovShelllessMode())
        return;
    prefetchClient();
    prefetchClientPlugins();
}

void ZDrovDllPrefetcher::prefetchDrovPlugins()
{
    // Resolved once, in the first round. A plug-in that was missing then keeps its empty path for
    // the rest of the run.
    static const QStringList paths = {
        getDllFullPath("zstartpage.dll", "zstartpage"),
        getDllFullPath("znewdocs.dll", "znewdocs"),
        getDllFullPath("zdrovbrowser.dll", "zdrovbrowser"),
        addonPath("cef/libcef.so"),
        addonPath("zwebengine/" + os::libraryFileName("zscriptservice")),
        getDllFullPath("zusercenter.dll", "zusercenter"),
    };
    prefetchDlls(paths);
}

// The document program needs no library that the shell has not loaded already.
void ZDrovDllPrefetcher::prefetchClient()
{
    prefetchDlls({os::programPath(os::Program::Document)}, "ZDrovDllPrefetcher::prefetchClient");
}

void ZDrovDllPrefetcher::prefetchClientPlugins()
{
    static const QStringList paths = {getDllFullPath("zdocpermission.dll", "zdocpermission")};
    prefetchDlls(paths);
}

void ZDrovDllPrefetcher::prefetchDlls(const QStringList &paths, const char *caller)
{
    IZBootAccelerator *accelerator = getResourceManager()->bootAccelerator();
    if (!accelerator)
        return;
    // The list is captured by value, because the task runs after the caller's list may be gone.
    // The accelerator is a bare pointer and has to outlive the task. The stop flag is read between
    // files, so a stop waits for one file at most.
    const auto task = [paths, accelerator](const std::atomic_bool &stop) {
        const ZDrovThreadPriorityScope background;
        for (const QString &path : paths) {
            if (stop)
                return;
            if (!path.isEmpty())
                accelerator->prefetchFile(path);
        }
    };
    getResourceManager()->taskPoster()->postTask(task, caller);
}

// Empty for a plug-in that is not installed.
QString ZDrovDllPrefetcher::getDllFullPath(const QString &library, const QString &pluginName)
{
    const QString folder = pluginName.isEmpty() ? zrt::dirs::resources() : zpluginconfig::getPluginPath(pluginName);
    return folder.isEmpty() ? QString() : folder + u'/' + os::libraryFileName(library);
}
