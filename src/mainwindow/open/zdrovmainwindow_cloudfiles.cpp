/*
 * Opens cloud documents and addresses in the pages of a window. A cloud request is split into two
 * maps, one of plain texts and one of extra parameters, which are completed with switch-dependent
 * values and then passed to the page together. A type that has no page in this window is turned
 * into a link and handed to an independent process instead. Failures on the way are recorded in
 * the trace, and the opening is dropped without a message to the user.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "cloudfilelink.h"
#include "componentprocess.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "diagnostics/trace/ztrace.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "zrt/product.h"

namespace {

// Where an opening was asked for, when the request does not say.
constexpr uint DefaultFileOpenEntrance = 768;

// Copied into the extra parameters under the same key.
constexpr const char *CopiedKeys[] = {
    "skiponlinemodestatuschecking",
    "skipfinalfilestatuschecking",
    "fileSyncResult",
    "fileFullPath",
    "fileOpenEntrance",
    "fromStartPage",
    "IgnoreWriteLastRecord",
};
// Passed on only when true, so a page sees either true or no key at all.
constexpr const char *FlagKeys[] = {"isDeepLinkCall", "triggerPlay", "loadAiTrain", "activateVelmoraTab"};
// Passed on as text when the request has the key, even if its value is empty.
constexpr const char *TextKeys[] = {"intentionCode", "open_position", "ai_func_key"};
// Passed on with their original type, not as text. They are added in notifyOpenCloudFile().
constexpr const char *PassedKeys[] = {"extendParam", "smartdispatch_final", "smartdispatch_real_format"};

bool isReadingModeSwitchOn()
{
    return zrt::product::getFuncSwitchState("ArdoCloudDocReadingMode", false);
}

bool isInheritIndexSwitchOn()
{
    return zrt::product::getFuncSwitchState("InheritCloudDocIndex", true);
}

/// The two maps that a page's openCloudFile() takes: the request as texts, and the page's extra parameters.
struct CloudFileMaps
{
    QMap<QString, QString> strings;
    QVariantMap extra;
};

CloudFileMaps cloudFileMaps(const QVariantMap &request)
{
    CloudFileMaps maps;
    // A value that has no text form, such as a map, becomes an empty text here. Whatever needs the
    // real value has to read it from the request.
    for (auto item = request.begin(); item != request.end(); ++item)
        maps.strings.insert(item.key(), item.value().toString());
    // A key that the request lacks is added to the texts empty, as the page expects every one of them.
    QMap<QString, QString> &strings = maps.strings;
    QVariantMap &extra = maps.extra;
    // The names shift by one: the page's "from" is the request's "csource", and the request's own
    // "from" arrives as "from2". A request with csource "a" and from "b" gives from "a" and from2
    // "b".
    extra.insert("from", strings["csource"]);
    extra.insert("from2", strings["from"]);
    extra.insert("fileName", strings["fileName"]);
    extra.insert("isSaveAs", strings["isSaveAs"]);
    extra.insert("clouddoctype", strings["doctype"]);
    extra.insert("permission", strings["permission"]);
    extra.insert("historyid", strings["historyid"]);
    // These keys are present in both maps afterwards, empty where the request had none.
    for (const char *key : CopiedKeys)
        extra.insert(key, strings[key]);
    for (const char *key : FlagKeys) {
        if (request.value(key).toBool())
            extra.insert(key, true);
    }
    for (const char *key : TextKeys) {
        if (request.contains(key))
            extra.insert(key, request.value(key).toString());
    }
    // Taken from the request because its text form is empty. An empty map is not passed on.
    if (const QVariant run = request.value("aiRunParmas"); !run.toMap().isEmpty())
        extra.insert("aiRunParmas", run);
    extra.insert("iscloudfile", "1");
    return maps;
}

} // namespace

void ZDrovMainWindow::notifyOpenCloudFile(const QVariantMap &request, WidgetType type)
{
    ZTraceSpanScope span("drov.MainWindow.openCloudFile");
    traceNumberAttr("ardo.open.widget_type", type);
    if (request.contains("fileId"))
        traceSetAttrString("ardo.open.file_id", request.value("fileId").toString());
    if (request.contains("fileName"))
        traceSetAttrString("ardo.open.file_name", request.value("fileName").toString());

    if (!ZDrovPage::isMatchMode(type)) {
        // An invalid type has no application to go to, so the request ends here. Any other type
        // outside the match mode is opened by its own process, and no page is made in this window.
        if (type == -1)
            return;
        traceSetAttrString("ardo.open.route", "independentApp");
        const ZDrovStartup::IndependentAppType app = pluginWidgetType2IndependentAppType(type);
        runIndependentProcess(app, cloudFileOpenLink(app, request));
        return;
    }

    // From here on the document opens in this window, which takes a central area and a page of the
    // type.
    ZDrovCentralArea *area = centralArea();
    if (!area) {
        traceRecordError(ZTraceError::Environment, "centralArea is null");
        return;
    }
    ZDrovPage *page = area->addPage(type, QString(), {});
    if (!page) {
        traceRecordError(ZTraceError::Environment, "addPage returned null");
        return;
    }
    CloudFileMaps maps = cloudFileMaps(request);
    // An ID of "-1" is not put on the page as a property, though it still reaches the page in the
    // texts.
    if (request.contains("fileId") && request.value("fileId").toString() != QLatin1String("-1"))
        page->setProperty("File_ID", request.value("fileId").toString());
    if (const QString name = request.value("fileName").toString(); !name.isEmpty())
        page->setProperty("fileName", name);

    // The lookup with brackets also adds an empty "supportNoLand" to the texts when the request
    // lacks it, as in cloudFileMaps(). The same goes for the reading mode below.
    maps.extra.insert("supportNoLand", maps.strings["supportNoLand"]);
    if (isReadingModeSwitchOn())
        maps.extra.insert("enterreadingmode", maps.strings["enterreadingmode"]);
    // Tested with contains() and read with value(), so that a missing index is not added to either
    // map as an empty one.
    if (isInheritIndexSwitchOn() && maps.strings.contains("pageIdxInfo"))
        maps.extra.insert("pageIdxInfo", maps.strings.value("pageIdxInfo"));
    for (const char *key : PassedKeys) {
        if (request.contains(key))
            maps.extra.insert(key, request.value(key));
    }
    if (drovApp) {
        // Sent before the default entrance is filled in below, so the collector sees what the
        // request itself gave.
        if (ZDrovOpenFileSourceInfoCollectMgr *sources = drovApp->getOpenFileSourceInfoCollectMgr())
            sources->sendDocOpenSourceInfo(maps.strings.value("fileName"), "cloud", maps.extra);
    }
    if (maps.extra.value("fileOpenEntrance").isNull())
        maps.extra.insert("fileOpenEntrance", DefaultFileOpenEntrance);
    traceSetAttrString("ardo.open.route", "matchMode");
    // Both maps must be complete by now, as nothing is added to them after the call.
    page->openCloudFile(maps.strings, ZDrovPage::ActivateEach, nullptr, maps.extra);
}

void ZDrovMainWindow::openFilesByUrl(const QStringList &urls, WidgetType type, ProxyStrategy strategy,
                                     ZDrovSubPage *subPage, const QVariantMap &options, bool bShowFront)
{
    ZTraceSpanScope span("drov.ZDrovMainWindow.openFilesByUrl");
    ZDrovCentralArea *area = centralArea();
    ZDrovPage *page = area ? area->pageByType(type) : nullptr;
    // A page of the type that is already there is used again; a new one is added only when there
    // is none.
    if (!page && area)
        page = area->addPage(type, QString(), {});
    if (!page) {
        traceRecordError(ZTraceError::Environment, "page is null");
        return;
    }
    page->openFiles(urls, {}, strategy, subPage, options, bShowFront);
}
