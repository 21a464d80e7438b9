/*
 * Serves the calls with which a web page opens cloud files, asks for configuration values and
 * announces changes of collaboration. Arguments come from the call's context and answers go back
 * into it. An opened file is routed by history id, then by suffix, to a plugin page, a browser
 * page, a preview page or a download. collaborationNotify can answer later: once it has kept the
 * context, it must publish the result itself. Windows are looked up anew for each call, while the
 * list of online formats and the readiness of the statistics last as long as the process.
 */
#include "zdrovardocloudjsapihandler.h"

#include "app/zdrovapplication.h"
#include "cloud/files/cooperationstats.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/app/zonlinefileconfigmgr.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "mainwindow/masks/zdrovtogglemodeloadingmask.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/browsermodule.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "util/remote/cloudmoduleswitches.h"
#include "util/remote/remotefeatures.h"
#include "util/settings/log.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QSet>

namespace {

using WidgetType = ZDrovPluginWidget::WidgetType;

// createNimbraPreviewPage writes this property, and openNimbraPreviewPage compares it to find a
// page that already shows the file.
constexpr char PreviewFileIdProperty[] = "File_ID";
constexpr char FileNameProperty[] = "fileName";
// A preview page opened with this id does not get the File_ID property, so it is not found again
// by its id.
constexpr char NoFileId[] = "-1";
// Put before the names of arguments that differ by platform: "%1ModuleId" becomes "WinModuleId".
constexpr char ConfigPlatform[] = "Win";

// Where the cloud-document service, the notes and the drive show a file, by the key of their service address.
constexpr char DocumentServiceKey[] = "nimbra_api_spec";
constexpr char NoteServiceKey[] = "note";
constexpr char DriveServiceKey[] = "drive";
constexpr char DocumentPath[] = "/p/%1";
constexpr char NotePath[] = "/edit/f/%1";
constexpr char DrivePath[] = "/view/p/%1?source=ardo_pc";

constexpr char Tag[] = "ZDrovArdoCloudJsApiHandler";
constexpr char StartTag[] = "ZDrovArdoCloudJsApiHandler::collaborationNotify";
constexpr char CloseCollaboration[] = "closeCollaboration";
// Carries the file id on the mask from collaborationNotify to onMaskShowTimeOut.
constexpr char MaskTokenProperty[] = "token";

void logInfo(const QString &text)
{
    ZxLoggerLite::writeInfo(QString::fromLatin1(Tag), text);
}

// Whether the cloud module's statistics of collaboration can be collected; asked once per process.
bool isCooperateInfoCollectReady()
{
    // The static keeps the first answer, and a false one stays as well: if the cloud service is
    // not there at the first call, later calls do not ask again.
    static const bool ready = [] {
        ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
        QObject *dialogs = cloud ? cloud->lumoDlgObj() : nullptr;
        // True means that the method was found and could be invoked; what the method itself
        // returns is not looked at.
        return dialogs && QMetaObject::invokeMethod(dialogs, "initCooperateInfoCollect", Qt::AutoConnection);
    }();
    return ready;
}

// Written with the dot and in lower case, because the lookup puts a dot before a lower-cased
// suffix.
constexpr const char *DefaultOnlineFormats[] = {".wdoc", ".wxls", ".wppt", ".h5"};

QString suffixOf(const QString &fileName)
{
    // Only the part after the last dot counts, without the dot: "Plan.POM" gives "pom", "a.tar.gz"
    // gives "gz", and a name without a dot gives an empty string.
    return QFileInfo(fileName).suffix().toLower();
}

// The result is still a template: the %1 of the path stays in it until openUrlInBrowserPage puts
// in the file id. Without a domain manager it is the bare path.
QString serviceAddress(const char *key, const char *path)
{
    const ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    const QString base = domains ? domains->getDomainUrl(QString::fromLatin1(key)) : QString();
    return base + QLatin1String(path);
}

ZOnlineFileConfigMgr *onlineConfig()
{
    return drovApp ? drovApp->onlineFileConfigMgr() : nullptr;
}

// The page makes its own content.
bool requestContent(ZDrovPage *page)
{
    return page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, {});
}

// Adds a page of \a type on \a argument to \a area, named after the file \a fileName that it shows, and brings it to
// the front once it makes its content.
bool openNamedPage(ZDrovCentralArea *area, WidgetType type, const QString &argument, const QString &fileName)
{
    ZDrovPage *page = area->addPage(type, argument, {});
    if (!page)
        return false;
    // Set before the content is requested, so that whatever newDocument runs can already read the
    // name.
    page->setProperty(FileNameProperty, fileName);
    if (!requestContent(page))
        return false;
    area->setCurrentPage(page);
    return true;
}

// A value put into a query by hand must not end its item or the query.
QString queryValue(QString text)
{
    // The percent sign must be replaced first. "a&b" becomes "a%26b"; were '%' replaced after '&',
    // the new sign would be escaped again and give "a%2526b".
    return text.replace('%', "%25").replace('&', "%26").replace('=', "%3D").replace('#', "%23").replace('+', "%2B");
}

} // namespace

ZDrovArdoCloudJsApiHandler::ZDrovArdoCloudJsApiHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject)
    : ZxWebViewJSApiHandler(parent, jsObject)
{
}

ZDrovCentralArea *ZDrovArdoCloudJsApiHandler::centralArea() const
{
    // The window is the one related to this handler, not simply the current one, so files open
    // beside the page that asked.
    ZDrovMainWindow *window = drovApp ? ZDrovApplication::findRelativeDrovMainWindow(this) : nullptr;
    return window ? window->centralArea() : nullptr;
}

void ZDrovArdoCloudJsApiHandler::openCloudFile(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    // A missing, non-numeric or "0" history id converts to 0 and means the current file; "12" goes
    // to the version path.
    if (args.value("historyId").toString().toULongLong() != 0) {
        openCloudFileVersion(context);
        return;
    }
    // "ok" says that a way to open the file was found and started. For a download it says nothing
    // about how the download ends.
    const bool routed = openCloudFileBySuffix(args.value("fileId").toString(), args.value("groupId").toString(),
                                              args.value("fileName").toString(), args.value("aiRunParmas").toMap(),
                                              args.value("triggerPlay").toBool());
    context.setResult("callstatus", routed ? "ok" : "error");
}

void ZDrovArdoCloudJsApiHandler::openCloudFileVersion(ZxWebViewJSContext &context)
{
    // A version is downloaded and opened like the file itself, in the window of the page that asked.
    ZDrovCloudFilesMgr *files = drovApp ? drovApp->cloudFilesMgr() : nullptr;
    if (!files)
        return;
    const QVariantMap args = parseContextArgs(context, true);
    QVariantMap request{{"fileid", args.value("fileId").toString()},
                        {"fileName", args.value("fileName").toString()},
                        {"historyid", args.value("historyId").toString()}};
    // An unknown group is left out of the request altogether instead of being sent as an empty
    // value.
    if (const QString group = args.value("groupId").toString(); !group.isEmpty())
        request.insert("groupid", group);
    files->downloadAndOpen(request, ZDrovApplication::findRelativeDrovMainWindow(this));
}

bool ZDrovArdoCloudJsApiHandler::openCloudFileBySuffix(const QString &fileId, const QString &groupId,
                                                       const QString &fileName, const QVariantMap &aiRunParams,
                                                       bool triggerPlay)
{
    const QString suffix = suffixOf(fileName);
    // The configuration is asked before the fixed suffixes below, so an entry for "pom" or "otl",
    // say, overrides the built-in way. A failure in it is final: the branch returns and the later
    // ones are not tried.
    if (ZOnlineFileConfigMgr *config = onlineConfig(); config && config->isOnlineFileType(suffix))
        return openByOnlineFileConfig(suffix, fileId, groupId, fileName);
    if (suffix == "pom" || suffix == "pof")
        return openProcessOnFile(suffix == "pom", groupId, fileId, fileName);
    if (suffix == "ckt")
        return openChuangKitFile(fileName, groupId, fileId);
    if (suffix == "otl" || suffix == "motl") {
        if (fileId.isEmpty() || !drovApp)
            return false;
        return openNimbraPreviewPage(fileId, fileName, QString(), false);
    }
    // When scans are not supported, "ardosc" falls through to the online formats and, if it is not
    // listed there either, to the download.
    if (suffix == "dbt" || suffix == "kw" || (suffix == "ardosc" && isScanFormatSupported()))
        return openUrlInBrowserPage(serviceAddress(DocumentServiceKey, DocumentPath), fileId, fileName);
    if (suffix == "ardonote")
        return openUrlInBrowserPage(serviceAddress(NoteServiceKey, NotePath), fileId, fileName);
    if (onlineFileFormats().contains(QLatin1Char('.') + suffix))
        return openUrlInBrowserPage(serviceAddress(DriveServiceKey, DrivePath), fileId, fileName);

    // What no branch above claimed, including a name without a suffix that is not configured, is
    // downloaded and opened locally.
    ZDrovCloudFilesMgr *files = drovApp ? drovApp->cloudFilesMgr() : nullptr;
    if (!files)
        return false;
    QVariantMap request{{"fileid", fileId}, {"fileName", fileName}};
    if (!aiRunParams.isEmpty())
        request.insert("aiRunParmas", aiRunParams);
    if (triggerPlay)
        request.insert("triggerPlay", true);
    // No window is named here, unlike the download of a version, which passes the window of the
    // asking page.
    files->downloadAndOpen(request, nullptr);
    return true;
}

bool ZDrovArdoCloudJsApiHandler::openByOnlineFileConfig(const QString &suffix, const QString &fileId,
                                                        const QString &groupId, const QString &fileName)
{
    if (fileId.isEmpty() || !drovApp)
        return false;
    ZOnlineFileConfigMgr *config = onlineConfig();
    // Without a configuration the type name is empty, and the conversion decides what that gives.
    // Both the browser type and the invalid type are dealt with before a plugin page is made.
    const WidgetType type = ZDrovPluginWidget::convertWidgetType(config ? config->pageTypeName(suffix) : QString());
    ZDrovCentralArea *area = centralArea();
    if (!area)
        return false;
    if (type == ZDrovPluginWidget::pageBrowser) {
        QString url = config ? config->browserUrlTemplate(suffix) : QString();
        // The template may name the id as {fileid} or as %1; both are filled with the same id.
        url = url.replace("{fileid}", fileId).arg(fileId);
        return area->addBrowserPage(url, false, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString()) != nullptr;
    }
    if (type == ZDrovPluginWidget::invalidWidgetType)
        return false;
    QString argument = config ? config->pageArgumentTemplate(suffix) : QString();
    // The file name goes in last, so a name that itself contains "{groupid}" is kept as it is.
    argument.replace("{fileid}", fileId).replace("{groupid}", groupId).replace("{filename}", fileName);
    // Hex leaves only digits and letters, so no '&' or '=' of the address can break up the page
    // argument: "a=1" becomes "fullUrl=613d31".
    if (config && config->isFullUrlType(suffix))
        argument = QStringLiteral("fullUrl=") + QString::fromLatin1(argument.toUtf8().toHex());
    return openNamedPage(area, type, argument, fileName);
}

// The group comes before the file here, the reverse of openByOnlineFileConfig. All are strings, so
// the compiler does not notice a swap.
bool ZDrovArdoCloudJsApiHandler::openProcessOnFile(bool flow, const QString &groupId, const QString &fileId,
                                                   const QString &fileName)
{
    ZDrovCentralArea *area = centralArea();
    if (!area)
        return false;
    const WidgetType type = flow ? ZDrovPluginWidget::pageProcesson_Flow : ZDrovPluginWidget::pageProcesson_Mind;
    // The page gets both ids in one argument, file first: file 12 in group 34 gives "12&34".
    return openNamedPage(area, type, fileId + QLatin1Char('&') + groupId, fileName);
}

bool ZDrovArdoCloudJsApiHandler::openChuangKitFile(const QString &fileName, const QString &groupId,
                                                   const QString &fileId)
{
    ZDrovCentralArea *area = centralArea();
    if (!area)
        return false;
    // The three values go into one arg() call, which fills the places in a single pass. With
    // chained calls, the "%25" or "%26" that queryValue makes could be taken for a place to fill.
    const QString argument = QStringLiteral("action=CloudFileOpen&from=StartPage&fileName=%1&fileId=%2&groupId=%3")
                                 .arg(queryValue(fileName), queryValue(fileId), queryValue(groupId));
    ZDrovPage *page = area->addPage(ZDrovPluginWidget::pageChuangKit, argument, {});
    if (!page || !requestContent(page))
        return false;
    area->setCurrentPage(page);
    return true;
}

bool ZDrovArdoCloudJsApiHandler::openNimbraPreviewPage(const QString &fileId, const QString &fileName,
                                                       const QString &pcEnter, bool toolBarShown)
{
    // A window is found only when drovApp is set, so past the test of `area` drovApp can be used
    // without a further check.
    ZDrovMainWindow *window = drovApp ? ZDrovApplication::findRelativeDrovMainWindow(this) : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return false;
    // A page that already shows the file is reused instead of opening a second one. An empty id
    // matches no page, since pages without the property are skipped.
    for (int i = 0; i < area->pageCount(); ++i) {
        ZDrovPage *page = area->pageAt(i);
        const QString shown = page ? page->property(PreviewFileIdProperty).toString() : QString();
        if (!page || page->type() != ZDrovPluginWidget::pageNimbraPreview || shown.isEmpty() || shown != fileId)
            continue;
        area->setCurrentPage(page);
        if (ZDrovSubPage *subPage = page->initialSubPage())
            subPage->activate(QString(), true);
        // The page may be in a window behind others, so choosing the page alone would not be
        // enough to show it.
        window->showToFront(true, true, false);
        return true;
    }
    // Built from the path first, with the service address put in front at the end: id 123 gives
    // "/p/123", and a non-empty pcEnter adds "?pcEnter=" and its value.
    QString url = QString::fromLatin1(DocumentPath).arg(fileId);
    if (!pcEnter.isEmpty())
        url += QStringLiteral("?pcEnter=%1").arg(pcEnter);
    if (drovApp->getDomainMgr())
        url.prepend(drovApp->getDomainMgr()->getDomainUrl(QString::fromLatin1(DocumentServiceKey)));
    return createNimbraPreviewPage(url, fileName, fileId, area, toolBarShown);
}

bool ZDrovArdoCloudJsApiHandler::createNimbraPreviewPage(const QString &url, const QString &fileName,
                                                         const QString &fileId, ZDrovCentralArea *area,
                                                         bool toolBarShown)
{
    if (!area)
        return false;
    const QString suffix = suffixOf(fileName);
    ZDrovPage *page = area->addPage(ZDrovPluginWidget::pageNimbraPreview, QString(), {});
    if (!page)
        return false;
    const QVariantMap request{{"url", url}, {"suffix", suffix}, {"fileId", fileId}};
    QGenericArgument none;
    // When the browser module takes the request, the work ends here and the messages to the page
    // below are not sent.
    if (drovBrowserModuleCallProxy(QStringLiteral("openFileWithNimbraDrive"), Q_ARG(QVariantMap, request), none))
        return true;
    page->setProperty(FileNameProperty, fileName);
    // The suffix and then the address are told to the page before requestContent, so both are
    // there when it makes its content.
    page->notify(QStringLiteral("suffix:") + suffix);
    page->notify(url);
    // arg() fills the lowest-numbered place, whatever its number is, so this sends "setToolBar=0".
    // When the tool bar is to be shown, nothing is sent.
    if (!toolBarShown)
        page->notify(QStringLiteral("setToolBar=%2").arg(0));
    area->setCurrentPage(page);
    requestContent(page);
    if (fileId != QLatin1String(NoFileId))
        page->setProperty(PreviewFileIdProperty, fileId);
    return true;
}

bool ZDrovArdoCloudJsApiHandler::openUrlInBrowserPage(const QString &urlTemplate, const QString &fileId,
                                                      const QString &fileName)
{
    // Without a file there is nothing to show, and the page must hear so.
    if (fileId.isEmpty() || !drovApp)
        return false;
    ZDrovCentralArea *area = centralArea();
    if (!area)
        return false;
    // The template is copied because arg() returns a new string and the parameter is const;
    // "/p/%1" with id 123 gives "/p/123" after the service address.
    area->addBrowserPage(QString(urlTemplate).arg(fileId), false, ZDrovPluginWidget::pageBrowser, nullptr, {},
                         fileName);
    return true;
}

QStringList ZDrovArdoCloudJsApiHandler::onlineFileFormats()
{
    static QMutex lock;
    static QSet<QString> formats;
    // Guards both the first filling and the copy made on return, so calls from several threads do
    // not meet in the set.
    QMutexLocker locker(&lock);
    // The defaults make the set non-empty, so the settings are read at the first call only; a
    // later change of them counts from the next start of the program.
    if (formats.isEmpty()) {
        for (const char *format : DefaultOnlineFormats)
            formats.insert(QString::fromLatin1(format));
        const QString configured = zrt::ZArdoCloudSettings().value(QStringLiteral("onlineFileFormat")).toString();
        // Entries add to the defaults and cannot remove any; empty parts, as in ".a;;.b", are
        // skipped. An entry is kept as written, so it matches only with its leading dot and in
        // lower case.
        for (const QString &format : configured.split(';', Qt::SkipEmptyParts))
            formats.insert(format);
    }
    return formats.values();
}

void ZDrovArdoCloudJsApiHandler::closeShareWindow(ZxWebViewJSContext &context)
{
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
        cloud->closeShareWindow();
    context.setResult("callstatus", "ok");
}

void ZDrovArdoCloudJsApiHandler::createFaceSession(ZxWebViewJSContext &context)
{
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        QVariantMap args = parseContextArgs(context, true);
        // insert() replaces a value under the same key, so a "from" sent by the page does not get
        // through.
        args.insert("from", "webdocument");
        emit cloud->signal_faceNotify(QStringLiteral("createFaceSession"), args);
    }
    context.setResult("callstatus", "ok");
}

void ZDrovArdoCloudJsApiHandler::isSupportSACooperation(ZxWebViewJSContext &context)
{
    context.setResult("callstatus", "ok");
    // Two separate answers: "callstatus" says that the call was served, "status" whether the
    // feature is on.
    context.setResult("status", isCooperationSyncAssistEnabled());
}

void ZDrovArdoCloudJsApiHandler::getZLantrelResultByKey(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    qint64 subModule = args.value("ZLantrelQuerySubModuleId").toLongLong();
    // An id that is missing, not a number or 0 falls back to the platform's own argument,
    // "WinZLantrelQuerySubModuleId".
    if (subModule == 0)
        subModule = args.value(QStringLiteral("%1ZLantrelQuerySubModuleId").arg(ConfigPlatform)).toLongLong();
    context.setResult("ZLantrelResult", lantrelItemString(subModule, args.value("ZLantrelQueryKey").toString(),
                                                          args.value("DefaultValue").toString()));
}

void ZDrovArdoCloudJsApiHandler::getStatusFromLantrelOrOem(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    // Read from "WinModuleId"; a missing or non-numeric value gives 0.
    const qint64 module = args.value(QStringLiteral("%1ModuleId").arg(ConfigPlatform)).toLongLong();
    context.setResult("result", isFeatureSupportedByConfig(module, args.value("QueryKey").toString(),
                                                           args.value("DefaultValue").toBool()));
}

void ZDrovArdoCloudJsApiHandler::getConfigFromLantrelOrOem(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    const qint64 group = args.value(QStringLiteral("%1QueryModuleGroupId").arg(ConfigPlatform)).toLongLong();
    // The value found is turned into text whatever its type, so the page receives a string.
    context.setResult("result", lantrelCloudModuleValue(group, args.value("QueryKey").toString(),
                                                        args.value("DefaultValue").toString())
                                    .toString());
}

void ZDrovArdoCloudJsApiHandler::showHistoryVersion(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    const QString fileId = args.value("fileId").toString();
    const QString groupId = args.value("groupId").toString();
    const QString fileName = args.value("fileName").toString();
    // All three are needed; if one is empty, the page gets "error" with a message and the cloud
    // service is not called.
    if (fileId.isEmpty() || groupId.isEmpty() || fileName.isEmpty()) {
        context.setResult("callstatus", "error");
        context.setResult("errormsg", "parameters error");
        return;
    }
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        context.setResult("callstatus", "ok");
        cloud->showHistoryVersion(fileId, groupId, fileName, QStringLiteral("cloud_file_jsapi"), 0, QString());
    }
}

void ZDrovArdoCloudJsApiHandler::collaborationNotify(ZxWebViewJSContext &context)
{
    // Taken before any other work, so that the "prepareRequest" step recorded below carries the
    // time at which the call arrived.
    const quint64 requestTime = quint64(QDateTime::currentMSecsSinceEpoch());
    const QVariantMap args = parseContextArgs(context, true);
    // The files manager hears of each notification, including those for which the mask is not
    // supported and the method ends early.
    if (ZDrovCloudFilesMgr *files = drovApp ? drovApp->cloudFilesMgr() : nullptr)
        files->collaborationNotify(args);
    const QString action = args.value("action").toString();
    logInfo(QStringLiteral("collaborationNotify paramsMap action:%1").arg(action));

    // Passing this test also proves that jsObject() is set, which the publishResult calls on the
    // error paths below rely on.
    const bool fromContainer = jsObject() && jsObject()->property("isCloudDocContainer").toBool();
    if (!isCooperationSyncAssistEnabled() || !fromContainer) {
        logInfo(QStringLiteral("collaborationNotify isSupportSACooperation no support"));
        // Without the mask the answer is given at once in the ordinary way; only a call without
        // arguments counts as an error.
        context.setResult("callstatus", args.isEmpty() ? "error" : "ok");
        return;
    }
    // From here on the answer comes later, when the mask is ready, or at once through publishResult.
    context.keep();
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud) {
        logInfo(QStringLiteral("collaborationNotify cloudSvrProxy null"));
        // The context has been kept, so setting the result is not enough: each early end from here
        // on must also publish it, or the page would go on waiting.
        context.setResult("callstatus", "error");
        jsObject()->publishResult(context);
        return;
    }
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window) {
        logInfo(QStringLiteral("collaborationNotify ZDrovMainWindow null"));
        context.setResult("callstatus", "error");
        jsObject()->publishResult(context);
        return;
    }

    logInfo(QStringLiteral("collaborationNotify prepareToggleModeLoadingMask"));
    const QString fileId = args.value("fileid").toString();
    const bool closing = action == QLatin1String(CloseCollaboration);
    // The cloud service learns that the closing begins before the mask is prepared. Other actions,
    // or a call without a file id, skip this.
    if (closing && !fileId.isEmpty())
        cloud->respondToBeginCloseCollaboration(fileId);

    // The callback may run after this method has returned and the caller's context is gone, so it
    // shares ownership of a copy.
    auto pending = std::make_shared<ZxWebViewJSContext>(context);
    const QPointer<ZDrovArdoCloudJsApiHandler> self(this);
    // The guarded pointer turns null if the handler is destroyed before the mask is ready; the
    // callback then does nothing. jsObject() is asked for again inside for the same reason.
    QWidget *mask = cloud->prepareToggleModeLoadingMask(window, args, [self, pending] {
        if (!self)
            return;
        pending->setResult("callstatus", "ok");
        if (ZxWebViewAsynJSObject *object = self->jsObject()) {
            logInfo(QStringLiteral("collaborationNotify prepareToggleModeLoadingMask callback public result"));
            object->publishResult(*pending);
        }
    });
    // What follows only gathers statistics about closing; the page's answer does not depend on it.
    // Readiness is tested last, so the collection is first started by a closing that has a mask.
    if (!closing || !mask || !isCooperateInfoCollectReady())
        return;

    const quint64 startTime = args.value("startTime").toULongLong();
    const QString fileName = args.value("fname").toString();
    // A start time that is missing or not a number converts to 0 and, like an empty id or name,
    // leaves the closing out of the records.
    if (!fileId.isEmpty() && !fileName.isEmpty() && startTime != 0) {
        recordCloudToLocalStartInfo(fileId, fileName, startTime);
        recordCloudToLocalStep(fileId, QStringLiteral("prepareRequest"), requestTime);
        recordCloudToLocalShowMask(window, fileId, fileName);
        reportCloudToLocalFinish(fileId, QStringLiteral("start"), QStringLiteral("click closeCollaboration"), false,
                                 false);
        // onMaskShowTimeOut knows only the mask that sent the signal, so the file id has to travel
        // on it.
        mask->setProperty(MaskTokenProperty, fileId);
        writeLogInfo(QStringLiteral("collaborationNotify start, fileId: %1").arg(fileId),
                     QString::fromLatin1(StartTag));
    } else {
        writeLogInfo(QStringLiteral("collaborationNotify start, paramsMap is nullptr"), QString::fromLatin1(StartTag));
    }
    // A repeated closing with the same mask adds no second connection, so a timeout is not
    // reported twice. Qt can check this only for member functions; a lambda in this place would
    // lose the protection.
    if (auto *toggleMask = qobject_cast<ZDrovToggleModeLoadingMask *>(mask))
        connect(toggleMask, &ZDrovToggleModeLoadingMask::timeout, this, &ZDrovArdoCloudJsApiHandler::onMaskShowTimeOut,
                Qt::UniqueConnection);
}

void ZDrovArdoCloudJsApiHandler::onMaskShowTimeOut()
{
    // sender() is set only while a signal is being delivered, so a direct call of this method ends
    // here.
    auto *mask = qobject_cast<ZDrovToggleModeLoadingMask *>(sender());
    if (!mask)
        return;
    // Undone at the first timeout, so the mask reports one per closing; the next
    // collaborationNotify connects it again.
    disconnect(mask, &ZDrovToggleModeLoadingMask::timeout, this, &ZDrovArdoCloudJsApiHandler::onMaskShowTimeOut);
    const QString token = mask->property(MaskTokenProperty).toString();
    // A mask that was given no file id has nothing to report on.
    if (token.isEmpty())
        return;
    reportCloudToLocalFinish(token, QString(), QStringLiteral("mash show time out"), false, false);
}
