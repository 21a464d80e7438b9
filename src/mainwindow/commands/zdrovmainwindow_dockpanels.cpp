/*
 * Carries links into the dock panels and browser tabs of a main window. parseDeeplink turns JSON
 * bytes into a DeeplinkRequest, from which the two panel handlers decide whether to open the first
 * usable file or to show a panel with the link as its message. openCoworkTabBrowser reuses the
 * window's page if there is one, opens it otherwise, and reports success or an error code. Some
 * steps finish later in callbacks, which therefore hold copies and look up the window's parts
 * again.
 */
#include "app/zdrovapplication.h"
#include "cloud/messages/zdrovmainwindowtandrimsgprocessor.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dockpanel/script/ztabwebwidget.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/script/ztrustedorigin.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/open/filetypes.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow_p.h"
#include "pages/browser/zdrovbrowserpageproxy.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "util/account/cloudfolders.h"
#include "util/account/cloudloginreadiness.h"
#include "zrt/zprocess.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

#include <optional>

namespace {

constexpr char LogTag[] = "ZDrovMainWindow";
constexpr char CoworkDeeplinkTag[] = "CoworkDeeplink";
constexpr char CoworkPluginName[] = "zcoworkdockpanel";
constexpr char OmbrelPluginName[] = "zombreldockpanel";
constexpr char CoworkPageKey[] = "ardocoworktabpageweb";
constexpr char CoworkWebViewType[] = "ARDOCowork";
constexpr char CoworkOpenStateEvent[] = "cowork_open_state";
constexpr char HandoffMethod[] = "storeDeeplinkHandoff";
constexpr char NotificationMessage[] = "dockPanelNotification";
constexpr char MessageSource[] = "source";
constexpr int LoginWaitMs = 8000;
constexpr int AfterLoginDelayMs = 1000;
constexpr int SecondStartPageShowMs = 500;
constexpr auto OpenStrategy = ZDrovPage::ProxyStrategy(2);

/// What a deep link into a dock panel asks for.
struct DeeplinkRequest
{
    // The link as parsed, kept whole because the handlers pass it on with only a few keys changed.
    QJsonObject object;
    // Counts the entries of type "file" whose path exists on disk, not the length of the
    // "contents" array.
    int fileCount = 0;
    // Path of the first counted entry; empty exactly when fileCount is 0.
    QString firstFile;
    // Derived from the suffix of firstFile, and left invalid when there is no file.
    ZDrovPluginWidget::WidgetType firstFileType = ZDrovPluginWidget::invalidWidgetType;

    QString suggestType() const { return object.value("suggest_type").toString(); }
    // Ignores case, so "Summary" in a link matches "summary". A missing or non-string value reads
    // as empty and matches neither kind that is asked for.
    bool suggests(const char *kind) const
    {
        return suggestType().compare(QLatin1String(kind), Qt::CaseInsensitive) == 0;
    }
    // A "summary" suggestion with a single existing file does not qualify and is treated like an
    // ordinary link to that file.
    bool isSummary() const { return fileCount >= 2 && suggests("summary"); }
    bool canOpenFile() const
    {
        return !firstFile.isEmpty() && zrt::zsafe::ZProcess::checkLocalFileSafe(firstFile)
               && firstFileType != ZDrovPluginWidget::invalidWidgetType;
    }
    /// Fills a log line's file count, whether the first file is missing and the suggestion.
    QString fallbackLine(const char *format) const
    {
        // The suggestion is filled in last because it is text from the link: a "%1" inside it
        // would otherwise be replaced by a later arg.
        return QString::fromLatin1(format).arg(fileCount).arg(firstFile.isEmpty() ? 1 : 0).arg(suggestType());
    }
};

/// Null unless the bytes are a JSON object with a "source".
std::optional<DeeplinkRequest> parseDeeplink(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || document.isNull() || !document.isObject())
        return std::nullopt;
    DeeplinkRequest request;
    request.object = document.object();
    // A source that is missing, empty or not a string makes the whole link invalid.
    if (request.object.value("source").toString().isEmpty())
        return std::nullopt;
    // With a text entry, a missing file and two existing files as contents, the first two are
    // skipped, fileCount ends at 2 and firstFile is the third entry's path. Missing contents read
    // as an empty array, so a link without files is still valid.
    for (const QJsonValue &item : request.object.value("contents").toArray()) {
        const QJsonObject content = item.toObject();
        const QString path = content.value("path").toString();
        if (content.value("type").toString() != "file" || path.isEmpty() || !QFileInfo::exists(path))
            continue;
        if (++request.fileCount == 1)
            request.firstFile = path;
    }
    // The suffix is what follows the last dot, in lower case: "Plan.v2.PDF" is looked up as "pdf".
    if (!request.firstFile.isEmpty())
        request.firstFileType = fileExt2pluginWidgetType(QFileInfo(request.firstFile).suffix().toLower());
    return request;
}

void ensureTaskId(QJsonObject *object)
{
    // An id that came with the link is kept; a missing, empty or non-string one is replaced by a
    // random id.
    if (object->value("task_id").toString().isEmpty())
        object->insert("task_id", QUuid::createUuid().toString(QUuid::WithoutBraces));
}

QString panelMessage(const QString &panelId, const QJsonObject &data)
{
    return JsonHelper::convertQJsonToString(
        {{"receiverId", panelId}, {"docSource", "deeplink"}, {"bShowPanel", true}, {"data", data}});
}

void postCoworkOpenState(const QString &source, const QString &errorCode = {})
{
    // An empty error code means success, and the "error_code" field is then left out instead of
    // being sent empty.
    ZDcFields fields{{"state", errorCode.isEmpty() ? "success" : "fail"}, {"source", source}};
    if (!errorCode.isEmpty())
        fields.insert("error_code", errorCode);
    dozovov::postEvent(CoworkOpenStateEvent, fields);
}

void storeDeeplinkHandoff(const DeeplinkRequest &request)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    // Without a cloud service the handoff is dropped, and the caller goes on to open the file
    // regardless.
    if (!cloud)
        return;
    ardo::lumo::LumoIpcArg record;
    record.method = HandoffMethod;
    // The whole link goes along, so entries beyond the first file are not lost although only that
    // file is opened.
    record.argMap = {{"filePath", request.firstFile.toStdString()},
                     {"deeplinkJson", QJsonDocument(request.object).toJson(QJsonDocument::Compact).toStdString()}};
    cloud->asynCallEx("lumoIpcCall", QVariant::fromValue(record));
}

} // namespace

void ZDrovMainWindow::handleCoworkDockPanel(const QByteArray &json)
{
    const std::optional<DeeplinkRequest> request = parseDeeplink(json);
    if (!request)
        return;
    const bool canOpen = request->canOpenFile();
    // Two files suggested for "summary" go to the panel, while two files with another suggestion
    // open the first one. The handoff is sent before the file is opened, so the request to store
    // it is already on its way when the document loads.
    if (!request->isSummary() && canOpen) {
        storeDeeplinkHandoff(*request);
        if (drovApp)
            notifyOpenFiles({request->firstFile}, request->firstFileType, OpenStrategy, {}, true);
        return;
    }

    // Asked for only on this path; opening a file above works without the dock panel utility.
    ZDrovDockPanelUtility *dock = getDockPanelUtility();
    if (!dock)
        return;
    if (!canOpen)
        ZxLoggerLite::writeInfo(LogTag, request->fallbackLine("handleCoworkDockPanel: fallback panel-only "
                                                              "fileCount=%1 pathEmpty=%2 suggest=%3"));
    QJsonObject data = request->object;
    ensureTaskId(&data);
    // The link may carry the key that forces the other panel. Taking it out of the copy leaves
    // this panel as the forced one.
    data.remove("force_open_ombrel");
    data.insert("force_open_cowork", true);
    const QString message = panelMessage(coworkDockPanelId(), data);
    // The panel is made visible before it is notified. The message itself goes to the default
    // container and names its panel in "receiverId".
    dock->setDockPanelVisible(coworkDockPanelId(), true, ZDrovPanel::CoworkPanel, CoworkPluginName, {}, true);
    dock->notifyDockMessage(defaultDockContainerId(), NotificationMessage, message, MessageSource);
}

void ZDrovMainWindow::handleOmbrelDockPanel(const QByteArray &json)
{
    if (!getDockPanelUtility())
        return;
    const std::optional<DeeplinkRequest> request = parseDeeplink(json);
    if (!request)
        return;
    const bool canOpen = request->canOpenFile();
    // A "generate" suggestion stays with the panel even when the file could be opened, a case that
    // handleCoworkDockPanel does not have.
    const bool panelOnly = request->suggests("generate") || request->isSummary() || !canOpen;
    QJsonObject data = request->object;
    ensureTaskId(&data);
    // Filled in only when absent, so a value sent by the link, even false, reaches the panel
    // unchanged.
    if (!data.contains("force_open_ombrel"))
        data.insert("force_open_ombrel", true);
    const QString message = panelMessage(ombrelDockPanelId(), data);

    if (!panelOnly) {
        if (drovApp) {
            // The panel picks the link up once the document shows.
            getDockPanelUtility()->storePendingOmbrelDeeplink(request->firstFile, message, MessageSource);
            notifyOpenFiles({request->firstFile}, request->firstFileType, OpenStrategy, {}, true);
        }
        return;
    }
    // Logged only when there is no file to open, not when the suggestion alone chose the panel.
    if (!canOpen)
        ZxLoggerLite::writeInfo(LogTag, request->fallbackLine("handleOmbrelDockPanel: fallback panel-only "
                                                              "fileCount=%1 pathEmpty=%2 suggest=%3"));

    if (ZDrovCentralArea *area = centralArea()) {
        // An existing start page is reused and otherwise one is added. If that fails too, the
        // failure is logged and the panel is still attempted below.
        ZDrovPage *startPage = area->pageByType(ZDrovPluginWidget::pageStartPage);
        if (!startPage)
            startPage = area->addPage(ZDrovPluginWidget::pageStartPage, QString(), {});
        if (!startPage) {
            ZxLoggerLite::writeInfo(
                LogTag, QStringLiteral("handleOmbrelDockPanel: no start page, suggest=%1").arg(request->suggestType()));
        } else {
            if (ZDrovStartPageProxySubPage *proxy = area->startPageProxySubPage())
                proxy->activate(QString(), true);
            area->setCurrentPage(startPage);
        }
    }

    // The callbacks may run after the window has gone, so they hold a guarded pointer and a copy
    // of the message, and ask for the dock panel utility again when they run.
    QPointer<ZDrovMainWindow> self(this);
    runWhenCloudLoginReady(
        this,
        [self, message] {
            ZDrovDockPanelUtility *dock = self ? self->getDockPanelUtility() : nullptr;
            if (!dock)
                return;
            ZxLoggerLite::writeInfo(LogTag, QStringLiteral("TOUCHPOINT_COLD ombrel skipOpen openPanel loginReady t=%1")
                                                .arg(QDateTime::currentMSecsSinceEpoch()));
            dock->setDockPanelVisible(ombrelDockPanelId(), true, ZDrovPanel::OmbrelPanel, OmbrelPluginName, {}, true);
            dock->notifyDockMessage(defaultDockContainerId(), NotificationMessage, message, MessageSource);
        },
        [self] {
            if (self)
                ZxLoggerLite::writeInfo(LogTag,
                                        QStringLiteral("TOUCHPOINT_COLD ombrel skipOpen giveUp (not logged in) t=%1")
                                            .arg(QDateTime::currentMSecsSinceEpoch()));
        },
        LoginWaitMs, AfterLoginDelayMs);

    // The start page may still be on its way: it is brought forward once now and once when it has settled.
    for (const int delay : {0, SecondStartPageShowMs}) {
        QTimer::singleShot(delay, this, [self] {
            if (self)
                self->showStartPageTab(QString());
        });
    }
}

void ZDrovMainWindow::openCoworkTabBrowser(const QString &data)
{
    // Text that is not a JSON object gives an empty source, but unlike in the panel handlers the
    // call goes on and the source is used only for reporting.
    const QString source =
        data.isEmpty() ? QString() : QJsonDocument::fromJson(data.toUtf8()).object().value("source").toString();
    ZDrovCentralArea *area = centralArea();
    if (!area) {
        postCoworkOpenState(source, "no_central_area");
        return;
    }

    // The page that is there already is made current and hears the link; whether there was one.
    const auto reuse = [data, source](ZDrovCentralArea *area) {
        const QList<ZDrovPage *> pages = area->pages();
        // The page is recognised by its property; its address would not do, because the data of a
        // link becomes part of it.
        const auto existing = std::find_if(pages.cbegin(), pages.cend(), [](const ZDrovPage *page) {
            return page->property("webViewType").toString() == CoworkWebViewType;
        });
        if (existing == pages.cend())
            return false;
        area->setCurrentPage(*existing);
        // Without data the existing page is only brought forward, which still counts as success.
        if (!data.isEmpty()) {
            ZxLoggerLite::writeInfo(
                CoworkDeeplinkTag,
                QStringLiteral("openCoworkTabBrowser: reuse existing page, broadcastEvent coworkDeeplink, data=%1")
                    .arg(data));
            ZDrovBrowserPageProxy(*existing).broadcastEventToCurrentWebview("coworkDeeplink", data);
        }
        postCoworkOpenState(source);
        return true;
    };
    // Tried before the address is looked up, so an open page can be reused even when no address is
    // to be had.
    if (reuse(area))
        return;

    ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    // The manager is only tested for presence here; the address comes from whenDomainUrlForKey.
    if (!domains) {
        postCoworkOpenState(source, "no_domain_mgr");
        return;
    }
    // The page is the cloud service's, whose address is known once the running service holds it: a link that comes
    // while the service is coming up waits for it, and without it there is no page to open.
    const auto open = [this, data, source, reuse](const QString &base) {
        // Looked up again, not captured, because the area seen by the outer method may be gone by
        // the time the address arrives. An empty address is reported with the same code as a
        // missing manager.
        ZDrovCentralArea *area = centralArea();
        if (!area || base.isEmpty()) {
            postCoworkOpenState(source, area ? "no_domain_mgr" : "no_central_area");
            return;
        }
        // Another link that waited with this one may have opened the page meanwhile.
        if (reuse(area))
            return;
        QUrl address(base);
        if (!data.isEmpty()) {
            // Starting from the address keeps the query items it already has. The Base64 alphabet
            // for URLs puts - and _ in place of + and /, which have meanings of their own in an
            // address, and it is plain ASCII, so fromLatin1 loses nothing even when the data holds
            // other scripts.
            QUrlQuery query(address);
            query.addQueryItem("type", "coworkDeeplink");
            query.addQueryItem("data", QString::fromLatin1(data.toUtf8().toBase64(QByteArray::Base64UrlEncoding)));
            address.setQuery(query);
        }
        // "webViewType" has to stay the same constant that reuse compares with.
        const QVariantMap parameters{
            {"jsapiFlag", 3},
            {"useCefViewWidget", true},
            {"webViewType", CoworkWebViewType},
            {"NeedSkipRecover", true},
            {"disableRefreshMenu", true},
            {"tabPos", 0},
            {"ardoExtensionAuthId", CoworkPluginName},
            {"ardoExtensionModuleId", CoworkPluginName},
        };
        ZDrovPage *page = area->addBrowserPage(address.toString(), true, ZDrovPluginWidget::pageBrowser, nullptr,
                                               parameters, QString());
        if (!page) {
            postCoworkOpenState(source, "add_page_failed");
            return;
        }
        area->setCurrentPage(page);
        postCoworkOpenState(source);
    };
    whenDomainUrlForKey(CoworkPageKey, this, open);
}

void ZDrovMainWindowPrivate::ensureDockPanelUtility()
{
    // Repeated calls keep the first object, so references to it stay good.
    if (!dockPanelUtility)
        dockPanelUtility = new ZDrovDockPanelUtility(q);
}

void ZDrovMainWindowPrivate::ensureTandriMsgProcessor()
{
    const ZPerfScope perf("ZDrovMainWindow::ensureTandriMsgProcessor");
    // No field records the processor: being a direct child of the window is the record, and this
    // search is what prevents a second one.
    if (!q->findChild<ZDrovMainWindowTandriMsgProcessor *>(QString(), Qt::FindDirectChildrenOnly))
        new ZDrovMainWindowTandriMsgProcessor(q);
}

void ZDrovMainWindowPrivate::handlePageTabBrowser(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return;
    // The first argument is a query string in Base64. Full decoding undoes percent escapes, so
    // "viewId=a%20b" gives "a b", and the checks below see the same url text that the widget is
    // given.
    const QUrlQuery query(QString::fromUtf8(QByteArray::fromBase64(arguments.first().toUtf8())));
    const QString url = query.queryItemValue("url", QUrl::FullyDecoded);
    const QString viewId = query.queryItemValue("viewId", QUrl::FullyDecoded);
    if (url.isEmpty() || viewId.isEmpty())
        return;
    // The link comes from outside: only an address of the suite's own gets a page with the script objects.
    if (!zrt::zsafe::ZProcess::checkUrl(url) || !isTrustedOrigin(QUrl(url))) {
        // Names only the origin, not the full address that was refused.
        ZxLoggerLite::writeWarning(LogTag,
                                   "handlePageTabBrowser: refused the address of origin " + originOf(QUrl(url)));
        return;
    }
    // Done before the widget is created. Without an application or a client the step is skipped
    // and the page opens all the same.
    if (drovApp) {
        if (ZCoreJsApiClient *client = drovApp->GetJsApiClient())
            client->InitZalJsCore();
    }
    auto *widget = new ZTabWebWidget(viewId);
    // The widget is created without a parent and no pointer to it is kept, so closing it is what
    // frees it.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    widget->create({{"url", url}});
    widget->show();
}
