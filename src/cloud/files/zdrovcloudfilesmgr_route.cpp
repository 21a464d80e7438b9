#include "zdrovcloudfilesmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/collab/zdrovcollarationmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "cloudopenhelpers.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/plugin/zpluginfilerouter.h"
#include "mainwindow/dialogs/htmlbrowsertip.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/remote/zmarkdownswitch.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

namespace {

using WidgetType = ZDrovPluginWidget::WidgetType;

struct SuffixList
{
    ZDrovCloudFilesMgr::AssoType type;
    const char *suffixes;
};

// A suffix may stand in several lists; each list that holds it adds its type, in this order.
constexpr SuffixList SuffixLists[] = {
    {ZDrovCloudFilesMgr::Writer,
     "ardo;ardot;doc;docx;dot;rtf;txt;htm;html;mht;mhtml;uof;xml;docm;ardos;dotm;dotx;uot;uot3;uott3;ardoo;pdoc;hdoc;"
     "md;markdown"},
    {ZDrovCloudFilesMgr::Presentation,
     "slyx;slyt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;wpd;uof;slyxs;uop;uop3;uopt3;xml;slyxo;pppt;hppt;mht;mhtml"},
    {ZDrovCloudFilesMgr::Spreadsheet,
     "calq;calqt;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xls;xlt;xla;xlw;odc;uxdc;txt;xml;htm;html;mht;mhtml;dbf;uof;prn;csv;"
     "calqs;dif;uos;uos3;uost3;calqo;pxls;hxls"},
    {ZDrovCloudFilesMgr::Pdf, "pdf;epub;mobi;fdf;ofd;opg"},
    {ZDrovCloudFilesMgr::PomFile, "pom"},
    {ZDrovCloudFilesMgr::PofFile, "pof"},
};

const QVector<QStringList> &splitSuffixLists()
{
    static const QVector<QStringList> lists = [] {
        QVector<QStringList> split;
        for (const SuffixList &list : SuffixLists)
            split << QString::fromLatin1(list.suffixes).split(';');
        return split;
    }();
    return lists;
}

struct AssoPage
{
    ZDrovCloudFilesMgr::AssoType type;
    WidgetType page;
};

constexpr AssoPage DocumentPages[] = {
    {ZDrovCloudFilesMgr::Spreadsheet, ZDrovPluginWidget::WidgetType(4)},
    {ZDrovCloudFilesMgr::Writer, ZDrovPluginWidget::WidgetType(3)},
    {ZDrovCloudFilesMgr::Presentation, ZDrovPluginWidget::WidgetType(5)},
    {ZDrovCloudFilesMgr::Pdf, ZDrovPluginWidget::WidgetType(17)},
    {ZDrovCloudFilesMgr::Ofd, ZDrovPluginWidget::WidgetType(38)},
};

int pageTypeOfAsso(ZDrovCloudFilesMgr::AssoType type)
{
    for (const AssoPage &entry : DocumentPages) {
        if (entry.type == type)
            return entry.page;
    }
    return -1;
}

QString pdfComponentName()
{
    return zrt::componentTypeName(zrt::ComponentPdf);
}

bool isSecDocMemoryOpenPolicy()
{
    static const bool supported = zrt::zcmc::support("SecDocMemoryOpenPolicy");
    return supported;
}

bool isOstrelVersion()
{
    return zrt::zcmc::boolValue("CommercialCategory", "isOstrelVersion");
}

/// The edition that opens its own web drive's files elsewhere, unless they are to be edited in the cloud.
bool opensInOtherProgram(const QVariantMap &request)
{
    return isOstrelVersion() && request.value("from").toString() == "vodavevi" && !request.value("cloudedit").toBool();
}

void cancelledBySelection()
{
    traceSetAttrString("ardo.open.result", "cancelled");
    traceSetAttrString("ardo.open.cancel_reason", "user_cancelled_type_selection_dialog");
    traceMarker("drov.CloudFilesMgr.downloadAndOpen.cancelled");
}

} // namespace

QList<ZDrovCloudFilesMgr::AssoType> ZDrovCloudFilesMgr::assoTypesFromFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    QList<AssoType> types;
    if (suffix.isEmpty())
        return types;
    const QVector<QStringList> &lists = splitSuffixLists();
    for (int i = 0; i < lists.size(); ++i) {
        if (lists[i].contains(suffix))
            types << SuffixLists[i].type;
    }
    if (dozovov::ZPluginFileRouterCore::isPluginManagedExt(suffix))
        types << PluginApp;
    return types;
}

ZDrovCloudFilesMgr::AssoType ZDrovCloudFilesMgr::assoTypeFromAppName(const QString &appName)
{
    static const struct
    {
        const char *name;
        AssoType type;
    } Names[] = {{"ardo", Writer}, {"slyd", Presentation}, {"calq", Spreadsheet}, {"ofd", Ofd}};
    if (appName.isEmpty())
        return Other;
    for (const auto &entry : Names) {
        if (appName.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.type;
    }
    return appName.compare(pdfComponentName(), Qt::CaseInsensitive) == 0 ? Pdf : Other;
}

QList<ZDrovPluginWidget::WidgetType> ZDrovCloudFilesMgr::retrieveWidgetTypesFromFileName(const QString &fileName)
{
    QList<WidgetType> pages;
    for (AssoType type : assoTypesFromFileName(fileName)) {
        const int page = pageTypeOfAsso(type);
        if (page >= 0)
            pages << WidgetType(page);
    }
    return pages;
}

QString ZDrovCloudFilesMgr::getComposeTypeFromFileName(const QString &fileName)
{
    const QList<AssoType> types = assoTypesFromFileName(fileName);
    switch (types.isEmpty() ? Other : types.first()) {
    case Spreadsheet:
        return QStringLiteral("calq");
    case Writer:
        return QStringLiteral("writer");
    case Presentation:
        return QStringLiteral("ppt");
    case Pdf:
        return pdfComponentName();
    default:
        return QStringLiteral("other");
    }
}

bool ZDrovCloudFilesMgr::checkAndDownloadAndOpen(const QVariantMap &request)
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud || !cloud->isLogined())
        return false;
    downloadAndOpen(request, nullptr);
    return true;
}

void ZDrovCloudFilesMgr::downloadAndOpen(const QVariantMap &request, ZDrovMainWindow *window)
{
    ZTraceSpanScope span("drov.CloudFilesMgr.downloadAndOpen", ZTraceKind::Step);
    const QString fileName = request.value("fileName").toString();
    const QString appName = request.value("appName").toString();
    traceSetAttrString("ardo.open.file_name", fileName);

    QVariantMap copy = request;
    if (copy.contains("fileid") && !copy.contains("fileId"))
        copy.insert("fileId", copy.take("fileid"));
    const QString fileId = copy.value("fileId").toString();
    traceSetAttrString("ardo.open.file_id", fileId);

    const QString suffix = QFileInfo(fileName).suffix();
    // A cloud file does not ask the deployment's own list of suffixes.
    if (isHtmlBrowserTipFile(suffix, true)) {
        openCloudFileInBrowser(window, fileId, fileName);
        traceSetAttrString("ardo.open.route", "html_browser");
        traceMarker("drov.CloudFilesMgr.downloadAndOpen.html_browser");
        return;
    }

    AssoType type = assoTypeFromAppName(appName);
    const QList<AssoType> byName = assoTypesFromFileName(fileName);
    if (!byName.contains(type)) {
        if (byName.size() >= 2) {
            type = AssoType(selectAssoTypeByDialog(fileName, window));
            if (type == Other) {
                cancelledBySelection();
                return;
            }
            copy.insert("smartdispatch_final", QStringLiteral("true"));
        } else {
            type = byName.isEmpty() ? Other : byName.first();
        }
    }
    traceNumberAttr("ardo.open.asso_type", type);

    switch (type) {
    case Writer:
        if ((suffix.compare("md", Qt::CaseInsensitive) == 0 || suffix.compare("markdown", Qt::CaseInsensitive) == 0)
            && markdownSwitchInstance().isMarkdownPageEnabled(fileName, true)) {
            traceSetAttrString("ardo.open.route", "markdown_page");
            _openWithMarkdown(copy, window);
            return;
        }
        Q_FALLTHROUGH();
    case Spreadsheet:
    case Presentation:
    case Pdf:
    case Ofd:
        openInDocumentPage(WidgetType(pageTypeOfAsso(type)), copy, window);
        return;
    case PomFile:
    case PofFile:
        openProcessOnCloudFile(copy, window);
        return;
    case PluginApp:
        openWithPluginApp(copy, window);
        return;
    case Other:
        break;
    }
    traceSetAttrString("ardo.open.route", "otherProgram_unsupported");
    _openWithOtherProgram(copy);
}

void ZDrovCloudFilesMgr::openInDocumentPage(ZDrovPluginWidget::WidgetType pageType, QVariantMap request,
                                            ZDrovMainWindow *window)
{
    traceNumberAttr("ardo.open.widget_type", pageType);
    if (pageType != 17 && zrt::zcmc::support("DefaultOpenPDFFileOnly")) {
        traceSetAttrString("ardo.open.route", "otherProgram_pdfOnly");
        _openWithOtherProgram(request);
        return;
    }
    const QString fileId = request.value("fileId").toString();
    ZDrovCollarationMgr *collaboration = collarationMgr();
    Q_UNUSED(collaboration)
    if (request.value("from").toString() == "clouddriver")
        ZDrovCollarationMgr::notifyHalvernOpenFromWeb("readyToOpenCloudFile", {{"fileId", fileId.toStdString()}},
                                                      pageType);

    const bool checksLocalEdit = drovApp && drovApp->zdcService() && isSecDocMemoryOpenPolicy()
                                 && !zrt::zcmc::support("CloudSdk") && pageType >= 3 && pageType <= 5
                                 && request.value("csource").toString() != "cmdline";
    if (checksLocalEdit) {
        request.insert("appType", int(pageType));
        if (!fileId.isEmpty()) {
            checkLocalEdit(request);
            return;
        }
    }
    if (opensInOtherProgram(request))
        _openWithOtherProgram(request);
    else
        _openWithArdo(pageType, request, window);
}

void ZDrovCloudFilesMgr::openWithPluginApp(const QVariantMap &request, ZDrovMainWindow *window)
{
    const QString fileName = request.value("fileName").toString();
    const QString app = dozovov::ZPluginFileRouterCore::resolveApp(fileName);
    const QString path = firstLocalPath(request);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (app.isEmpty())
            _openWithOtherProgram(request);
        else
            _openWithArdo(WidgetType(17), request, window);
        return;
    }
    if (app.isEmpty()) {
        _openWithOtherProgram(request);
        return;
    }
    QVariantMap params{{"file", dozovov::ZPluginFileRouterCore::normalizePath(path)}};
    const QString fileId = request.value("fileId").toString();
    if (!fileId.isEmpty() && fileId != "-1")
        params.insert("fileId", fileId);
    runPluginApp(app, params.contains("fileId") ? "ohos_open_cloud_file" : "ohos_open_local_file", params);
}

void ZDrovCloudFilesMgr::openProcessOnCloudFile(const QVariantMap &request, ZDrovMainWindow *)
{
    const QString fileName = request.value("fileName").toString();
    if (ZDrovOpenFileSourceInfoCollectMgr *collector = drovApp ? drovApp->getOpenFileSourceInfoCollectMgr() : nullptr)
        collector->sendDocOpenSourceInfo(fileName, "online", request);
    // Each kind opens in the editor of the other's name.
    const bool isPof = assoTypesFromFileName(fileName).contains(PofFile);
    QVariantMap params{{"action", "openfile"}};
    const QString fileId = request.value("fileId").toString();
    const QString groupId = request.value("groupId").toString();
    if (!fileId.isEmpty())
        params.insert("fileid", fileId);
    if (!groupId.isEmpty())
        params.insert("groupid", groupId);
    runPluginApp(isPof ? "editpom" : "editpof", "homepage_open", params);
}
