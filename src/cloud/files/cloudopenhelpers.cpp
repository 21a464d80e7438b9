#include "cloudopenhelpers.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/dialogs/scopeddialog.h"
#include "mainwindow/dialogs/zdrovaneopenselectordlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/account/zdrovaccountutil.h"
#include "zdrovcloudfilesmgr.h"
#include "zrt/zcmc.h"

#include <QFileInfo>
#include <QUrl>

#include <memory>

namespace {

struct ComponentRow
{
    ZFileFilter::FileFilterType kind;
    OpenCandidate candidate;
    ZDrovCloudFilesMgr::AssoType type;
};

// In the order that the dialog offers them.
constexpr ComponentRow ComponentRows[] = {
    {ZFileFilter::Writer, OpenCandidate::Writer, ZDrovCloudFilesMgr::Writer},
    {ZFileFilter::Spreadsheet, OpenCandidate::Spreadsheet, ZDrovCloudFilesMgr::Spreadsheet},
    {ZFileFilter::Presentation, OpenCandidate::Presentation, ZDrovCloudFilesMgr::Presentation},
    {ZFileFilter::Pdf, OpenCandidate::Pdf, ZDrovCloudFilesMgr::Pdf},
    {ZFileFilter::Ofd, OpenCandidate::Ofd, ZDrovCloudFilesMgr::Ofd},
};

} // namespace

int selectAssoTypeByDialog(const QString &fileName, ZDrovMainWindow *window)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    OpenCandidates candidates;
    for (const ComponentRow &row : ComponentRows) {
        if (suffix.isEmpty() || (row.kind == ZFileFilter::Ofd && !zrt::zcmc::support("OfdComponent")))
            continue;
        if (ZFileFilter::instance()->isSupportExt(row.kind, suffix))
            candidates << row.candidate;
    }

    const ScopedDialog selector(new ZDrovaneOpenSelectorDlg(window, fileName, candidates));
    if (selector->exec() != QDialog::Accepted)
        return ZDrovCloudFilesMgr::Other;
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

namespace {

/// The member level of the signed-in account as a number, or 0 while nobody is signed in.
QString memberLevelText()
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (currentAccountIdString().isEmpty() || !cloud)
        return QStringLiteral("0");
    ZLumoIpcLoginCache login;
    cloud->getUserLoginInfo(&login);
    return QString::number(login.vipLevel.toLongLong());
}

} // namespace

void postStartPageMenuActionStat(const QString &result)
{
    if (ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr)
        statistics->postGeneralEvent("dystartpage_operationmenu_action", {{"action", "finish"},
                                                                          {"option", "ardoEdit"},
                                                                          {"position", "rightmenu"},
                                                                          {"app", "ardo"},
                                                                          {"result", result},
                                                                          {"ardoplus", memberLevelText()}});
}

QString firstLocalPath(const QVariantMap &request)
{
    for (const char *key : {"fileFullPath", "cachePath", "filePath", "roamingPath"}) {
        const QString path = request.value(key).toString();
        if (!path.isEmpty())
            return path;
    }
    return {};
}
