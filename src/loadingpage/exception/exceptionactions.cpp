#include "exceptionactions.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/services/zbackupcentermgr.h"
#include "dozovov/widgets/followedlinks.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zprocess.h"

#include <QFileInfo>

namespace {

void startRepairTool()
{
    QStringList folders{zrt::dirs::frameworks(), zrt::dirs::resources()};
    if (const QString root = zrt::ZCommonSettings().value("InstallRoot").toString(); !root.isEmpty())
        folders << root + "/razizo6";
    for (const QString &folder : qAsConst(folders)) {
        const QFileInfo tool(folder + '/' + os::programName(os::Program::Maintenance));
        if (tool.isFile()) {
            zrt::zsafe::ZProcess::StartDetach(tool.filePath(), {}, tool.path());
            return;
        }
    }
}

} // namespace

void openExceptionLink(const QString &link)
{
    if (link.isEmpty())
        return;
    const ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area || !area->addBrowserPage(link, true, ZDrovPluginWidget::pageBrowser))
        openExceptionUrl(link);
}

void openExceptionUrl(const QString &url)
{
    // The page's links may come with its properties from the document's process; the user follows each.
    if (!url.isEmpty())
        dozovov::openFollowedLink(url);
}

void openBackupCenterAtEntry(const QString &entry)
{
    if (ZDrovBackupManager *backups = drovApp ? drovApp->getBackupMgr() : nullptr)
        backups->openBackupCenter(ZBackupCenterMgr::LocalBackupPage, {{"entry", entry}});
}

void exploreToFileFolder(const QString &filePath)
{
    const int separator = filePath.lastIndexOf(u'/');
    // Selecting the folder would open the one above it. A file directly below the root, or a bare name, leads to the
    // root.
    zrt::zsafe::exploreTo(separator > 0 ? filePath.left(separator) : QStringLiteral("/"), false);
}

void startDiagnosisTool(const QString &scene)
{
    ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudService() : nullptr;
    int result = 0;
    if (!service || !service->startDiagnosis(0, scene, result, {}))
        startRepairTool();
}
