/*
 * Routes a file of another provider's cloud by the components that its name's suffix gives.
 * Document types take the page route, which looks for a tab that already shows the cached copy and
 * otherwise hands the request to the cloud service for download. Plug-in types run an app on a
 * local copy if there is one, and names of no known component go straight to the download.
 */
#include "zdrovcloudfilesmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "cloudopenhelpers.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/plugin/zpluginfilerouter.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"

#include <QFileInfo>

namespace {

using WidgetType = ZDrovPluginWidget::WidgetType;

constexpr WidgetType PdfPage = WidgetType(17);

struct AssoPage
{
    ZDrovCloudFilesMgr::AssoType type;
    WidgetType page;
};

// A type without a row here, such as PomFile, falls through the lookup loop to the plug-in check
// and the download behind it.
constexpr AssoPage DocumentPages[] = {
    {ZDrovCloudFilesMgr::Spreadsheet, WidgetType(4)},  {ZDrovCloudFilesMgr::Writer, WidgetType(3)},
    {ZDrovCloudFilesMgr::Presentation, WidgetType(5)}, {ZDrovCloudFilesMgr::Pdf, PdfPage},
    {ZDrovCloudFilesMgr::Ofd, WidgetType(38)},
};

} // namespace

void ZDrovCloudFilesMgr::downloadAndOpen3rdCloud(const QVariantMap &request, ZDrovMainWindow *window)
{
    ZTraceSpanScope span("drov.CloudFilesMgr.downloadAndOpen3rdCloud", ZTraceKind::Step);
    const QString fileName = request.value("fileName").toString();
    QVariantMap copy = request;

    const QList<AssoType> types = assoTypesFromFileName(fileName);
    if (types.isEmpty()) {
        _download3rdCloudFile(copy);
        return;
    }
    AssoType type = types.first();
    // Only a suffix with several components asks the user; Other from the dialog means cancelled,
    // and nothing is opened or downloaded.
    if (types.size() >= 2) {
        type = AssoType(selectAssoTypeByDialog(fileName, window));
        if (type == Other) {
            traceSetAttrString("ardo.open.result", "cancelled");
            traceSetAttrString("ardo.open.cancel_reason", "user_cancelled_type_selection_dialog");
            traceMarker("drov.CloudFilesMgr.downloadAndOpen3rdCloud.cancelled");
            return;
        }
        // Set only after a choice by the user, so a request with a single candidate type travels
        // without this key.
        copy.insert("smartdispatch_final", QStringLiteral("true"));
    }

    for (const AssoPage &entry : DocumentPages) {
        if (entry.type == type) {
            _open3rdCloudWithArdo(entry.page, copy, window);
            return;
        }
    }
    if (type != PluginApp) {
        // The cloud module fetches and opens what no page of ours takes, ProcessOn files too.
        _download3rdCloudFile(copy);
        return;
    }

    const QString app = dozovov::ZPluginFileRouterCore::resolveApp(fileName);
    const QString path = firstLocalPath(copy);
    // With no copy on disk a plug-in app has nothing to run on, so a file that has an app takes
    // the page route, which can end in a download.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (app.isEmpty())
            _openWithOtherProgram(copy);
        else
            _open3rdCloudWithArdo(PdfPage, copy, window);
        return;
    }
    if (app.isEmpty()) {
        _openWithOtherProgram(copy);
        return;
    }
    QVariantMap params{{"file", dozovov::ZPluginFileRouterCore::normalizePath(path)}};
    QString fileId = copy.value("fileId").toString();
    if (fileId.isEmpty())
        fileId = copy.value("fileid").toString();
    // An id of "-1" counts as none: fileid "42" with an empty fileId runs ohos_open_cloud_file,
    // while fileId "-1" runs ohos_open_local_file with the path alone.
    if (!fileId.isEmpty() && fileId != "-1")
        params.insert("fileId", fileId);
    runPluginApp(app, params.contains("fileId") ? "ohos_open_cloud_file" : "ohos_open_local_file", params);
}

void ZDrovCloudFilesMgr::_open3rdCloudWithArdo(ZDrovPluginWidget::WidgetType pageType, const QVariantMap &request,
                                               ZDrovMainWindow *window)
{
    if (!window)
        window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    if (!window)
        return;
    // Page types outside match mode skip the tab search and go straight to the download.
    if (ZDrovPage::isMatchMode(pageType)) {
        ZDrovCentralArea *area = window->centralArea();
        if (!area)
            return;
        // The page stays even when no tab of it shows the file.
        ZDrovPage *page = area->addPage(pageType, QString(), {});
        if (!page)
            return;
        if (auto *ardoPage = qobject_cast<ZDrovArdoPage *>(page)) {
            bool sameName = false;
            const QString cachePath = request.value("cachePath").toString();
            // An empty cache path is never searched for, since it names no file that a tab could
            // show.
            ZDrovArdoSubPage *subPage = cachePath.isEmpty() ? nullptr : ardoPage->findSubPage(cachePath, sameName);
            if (subPage) {
                if (!window->isActiveWindow())
                    window->showToFront(true, true, false);
                subPage->activate(QString(), true);
                return;
            }
        }
    }
    _download3rdCloudFile(request);
}

void ZDrovCloudFilesMgr::_download3rdCloudFile(const QVariantMap &request)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    // A value with no text form, such as a map, goes as empty text.
    QMap<QString, QString> arguments;
    // The call takes text only, so each value is converted: a number 1024 goes as "1024".
    for (auto item = request.begin(); item != request.end(); ++item)
        arguments.insert(item.key(), item.value().toString());
    cloud->lumoIpcCall("downloadOtherCloudFile", arguments);
}
