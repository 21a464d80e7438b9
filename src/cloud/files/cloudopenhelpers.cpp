#include "cloudopenhelpers.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "mainwindow/dialogs/scopeddialog.h"
#include "mainwindow/dialogs/zdrovaneopenselectordlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovcloudfilesmgr.h"
#include "zrt/zcmc.h"

#include <memory>

namespace {

struct ComponentRow
{
    OpenCandidate candidate;
    ZDrovCloudFilesMgr::AssoType type;
};

// In the order that the dialog offers them.
constexpr ComponentRow ComponentRows[] = {
    {OpenCandidate::Spreadsheet, ZDrovCloudFilesMgr::Spreadsheet},
    {OpenCandidate::Writer, ZDrovCloudFilesMgr::Writer},
    {OpenCandidate::Presentation, ZDrovCloudFilesMgr::Presentation},
    {OpenCandidate::Pdf, ZDrovCloudFilesMgr::Pdf},
};

} // namespace

int selectAssoTypeByDialog(const QString &fileName, ZDrovMainWindow *window)
{
    const QList<ZDrovCloudFilesMgr::AssoType> types = ZDrovCloudFilesMgr::assoTypesFromFileName(fileName);
    OpenCandidates candidates;
    for (const ComponentRow &row : ComponentRows) {
        if (types.contains(row.type))
            candidates << row.candidate;
    }
    // No list gives OFD; the OFD component takes whatever the PDF component takes, where the edition has it.
    if (types.contains(ZDrovCloudFilesMgr::Pdf) && zrt::zcmc::support("OfdComponent"))
        candidates << OpenCandidate::Ofd;

    const ScopedDialog selector(new ZDrovaneOpenSelectorDlg(window, fileName, candidates));
    if (selector->exec() != QDialog::Accepted)
        return ZDrovCloudFilesMgr::Other;
    if (selector->selectedComponent() == OpenCandidate::Ofd)
        return ZDrovCloudFilesMgr::Ofd;
    for (const ComponentRow &row : ComponentRows) {
        if (row.candidate == selector->selectedComponent())
            return row.type;
    }
    return ZDrovCloudFilesMgr::Other;
}

void runPluginApp(const QString &appName, const QString &entry, const QVariantMap &params)
{
    ZAppMgr *apps = drovApp && !appName.isEmpty() ? drovApp->getAppMgr() : nullptr;
    ZAppRunner *runner = apps ? apps->getAppRunner() : nullptr;
    if (!runner)
        return;
    const auto context = std::make_shared<ZAppContext>();
    context->appId = appName;
    context->source = entry;
    context->switches = params;
    context->mainWindow = drovApp->currentDrovMainWindow();
    runner->runApp(appName, context);
}
