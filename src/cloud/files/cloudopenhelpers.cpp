#include "cloudopenhelpers.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/dialogs/scopeddialog.h"
#include "mainwindow/dialogs/zdrovaneopenselectordlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/account/zdrovaccountutil.h"
#include "zdrovcloudfilesmgr.h"
#include "zrt/zcmc.h"

#include <QUrl>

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

QString appendQueryToUrl(const QString &url, const QMap<QString, QString> &items)
{
    if (url.isEmpty())
        return {};
    QStringList entries;
    for (auto item = items.begin(); item != items.end(); ++item)
        entries << QString::fromLatin1(QUrl::toPercentEncoding(item.key()) + '='
                                       + QUrl::toPercentEncoding(item.value()));
    const QString joined = entries.join('&');
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString result = url + (parsed.hasQuery() ? "&" : "?") + joined;
    return QUrl(result, QUrl::TolerantMode).isValid() ? result : QString();
}

void postStartPageMenuActionStat(const QString &result)
{
    if (ZDcInfoC *statistics = ZDcInfoC::instance())
        statistics->postGeneralEvent("dystartpage_operationmenu_action", {{"action", "finish"},
                                                                          {"option", "ardoEdit"},
                                                                          {"position", "rightmenu"},
                                                                          {"app", "ardo"},
                                                                          {"result", result},
                                                                          {"userid", currentAccountIdString()}});
}
