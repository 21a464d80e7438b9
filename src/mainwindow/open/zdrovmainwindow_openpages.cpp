/*
 * Brings typed records to the pages of the main window. openRecords() picks the route for the kind
 * of process, the record overload of _openFiles() walks the list, and the overload for one type
 * does the work: it lets openWithoutPage() deal with the request, or else finds or adds a page and
 * gives it the files. openWithoutPage() runs before the central area is required, so the types it
 * handles work in a window that has none.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "app/zopenpreviewevent.h"
#include "backup/settings/zdrovoptioncenterproxy.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/plugin/zappcontext.h"
#include "filetypes.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/model/zdrovsubpage.h"
#include "plugins/panels/zembeddrovpageproxy.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {

// Looks through the pages of all main windows, not just the asking one. Absolute paths are
// compared, so in the directory /home/u the names "a.pom" and "/home/u/a.pom" match; symbolic
// links are not resolved. The result false lets the caller open a page as usual.
bool raisePageShowing(const QString &file)
{
    const QString wanted = QFileInfo(file).absoluteFilePath();
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window->centralArea();
        // A window without a central area counts as one without pages.
        for (ZDrovPage *page : area ? area->pages() : QList<ZDrovPage *>()) {
            const QString shown = page->getOpenFile();
            if (shown.isEmpty() || QFileInfo(shown).absoluteFilePath() != wanted)
                continue;
            area->setCurrentPage(page);
            window->showToFront();
            traceMarker("drov.ZDrovMainWindow._openFiles.showToFront");
            return true;
        }
    }
    return false;
}

// True means that no page is to be made. Without the proxy the page opens normally. With the
// shell, the plugin is asked whether it supports the page; without the shell, the proxy opens the
// application itself, which settles the request.
bool embedPluginDeclinesPage(const QString &argument)
{
    ZEmbedDrovPageProxy *proxy = ZEmbedDrovPageProxy::instance();
    if (!proxy)
        return false;
    if (!drovApp->isDrovShelllessMode())
        return !proxy->supportCreatePage(argument, {});
    proxy->openIndependentModeApp(ZDrovPage::pageTypeToAppName(ZDrovPage::embedDrovPage), argument);
    return true;
}

bool runPhoneticApp(ZDrovMainWindow *window, const QByteArray &json)
{
    const QJsonObject request = JsonHelper::convertByteArrayToQJson(json);
    const QString appId = request["appId"].toString();
    const QString fileId = request["fileId"].toString();
    const ZAppMgr *apps = drovApp->getAppMgr();
    ZAppRunner *runner = apps ? apps->getAppRunner() : nullptr;
    // The application id is compared without regard to case, so "ZWebPhonetic" passes. With
    // another id, an empty fileId or no runner the result is false, and the request goes on to an
    // ordinary page.
    if (!runner || fileId.isEmpty() || appId.compare("zwebphonetic", Qt::CaseInsensitive) != 0)
        return false;

    auto context = std::make_shared<ZAppContext>();
    context->entrance = request["entrance"].toInt();
    context->mainWindow = window;
    context->source = request["source"].toString();
    context->switches = {{"file", fileId}, {"action", request["action"].toString()}};
    runner->runApp(appId, std::move(context));
    return true;
}

} // namespace

// Reuses the page of this type or adds one; the result may be null. A page that is not null also
// proves that centralArea exists, and callers rely on that.
ZDrovPage *ZDrovMainWindowPrivate::ensurePage(ZDrovMainWindow::WidgetType type)
{
    if (!centralArea)
        return nullptr;
    ZDrovPage *page = centralArea->pageByType(type);
    return page ? page : centralArea->addPage(type);
}

void ZDrovMainWindowPrivate::openRecords(const TypedFileItems &items, const OpenPlacement &placement)
{
    if (isIndependentProcess())
        _openFilesIndependentMode(items, placement);
    else
        _openFiles(items, placement);
}

void ZDrovMainWindowPrivate::_openFiles(const TypedFileItems &items, const OpenPlacement &placement)
{
    const ZTraceSpanScope span("drov.ZDrovMainWindow._openFiles");
    const QPointer<ZDrovMainWindow> alive(q);
    if (isShellless()) {
        // No item or one item is announced as OpenFile, two or more as OpenFiles. sendEvent()
        // returns after the event has been handled, so the loop below has to test whether the
        // window is still there.
        ZOpenPreviewEvent event(items.size() < 2 ? ZOpenPreviewEvent::OpenFile : ZOpenPreviewEvent::OpenFiles);
        QCoreApplication::sendEvent(q, &event);
    }
    for (int index = 0; alive && index < items.size(); ++index) {
        const TypedFileItem &item = items[index];
        // A fresh copy for each record keeps its parameters and its changed strategy from reaching
        // the next one. Where a key occurs in both, the record's value wins.
        OpenPlacement own = placement;
        own.options.insert(item.params);
        // Records before the last one open in the background: with ActivateLast and three files,
        // the first two get ActivateNone and the third keeps ActivateLast. ActivateEach stays in
        // force for all of them.
        if (index + 1 < items.size() && own.strategy != ZDrovPage::ActivateEach)
            own.strategy = ZDrovPage::ActivateNone;
        _openFiles({item.file}, item.type, own);
    }
    if (items.isEmpty())
        traceRecordError(ZTraceError::InvalidParameter, "filelist is empty");
}

void ZDrovMainWindowPrivate::_openFiles(const QStringList &files, ZDrovMainWindow::WidgetType type,
                                        const OpenPlacement &placement)
{
    const ZTraceSpanScope span("drov.ZDrovMainWindow._openFiles");
    traceNumberAttr("widget_type", type);
    traceNumberAttr("strategy", placement.strategy);
    traceNumberAttr("b_show_front", placement.showFront);
    if (files.isEmpty())
        return traceRecordError(ZTraceError::InvalidParameter, "empty files list");
    if (!drovApp)
        return traceRecordError(ZTraceError::Environment, "drovApp is null");
    // Both checks above must come first, because this call reads the first file and uses drovApp.
    if (openWithoutPage(files, type))
        return;
    if (!centralArea)
        return traceRecordError(ZTraceError::Environment, "centralarea is null");
    ZDrovPage *page = ensurePage(type);
    if (!page)
        return traceRecordError(ZTraceError::Environment, "pPage is null");

    if (auto *sources = ZDrovPage::isDocumentPage(type) ? drovApp->getOpenFileSourceInfoCollectMgr() : nullptr) {
        for (const QString &file : files)
            sources->sendDocOpenSourceInfo(file, "local", placement.options);
    }
    page->openFiles(files, {}, placement.strategy, placement.subPage, placement.options, placement.showFront);
}

// True means that the request is settled and no page has to be opened. Where a helper supplies the
// result, its false sends the request on to the ordinary page.
bool ZDrovMainWindowPrivate::openWithoutPage(const QStringList &files, ZDrovMainWindow::WidgetType type)
{
    // The first entry need not be a path: for some types it is Base64 text or a command. Decoding
    // sits in a lambda so that it happens just for the types that need it.
    const QString &first = files.first();
    const auto decoded = [&first] { return QByteArray::fromBase64(first.toUtf8()); };
    switch (type) {
    case ZDrovPage::pageProcessonlocal:
        return raisePageShowing(first);
    case ZDrovPage::embedDrovPage:
        return embedPluginDeclinesPage(first);
    case ZDrovPage::pageJsapiWebMiniApp:
        return runPhoneticApp(q, decoded());
    case ZDrovPage::pageNewDocs:
        return _pageNewDocsNeedControl(files);
    case ZDrovPage::pageOmbrelDockPanel:
        q->handleOmbrelDockPanel(decoded());
        return true;
    case ZDrovPage::pageCoworkDockPanel:
        q->handleCoworkDockPanel(decoded());
        return true;
    case ZDrovPage::pageCoworkTabBrowser:
        q->openCoworkTabBrowser(QString::fromUtf8(decoded()));
        return true;
    case ZDrovPage::pageTabBrowser:
        handlePageTabBrowser(files);
        return true;
    case ZDrovPage::pageOption:
        // Cuts out the word after "index=": "page index=3 tab=2" gives "3", and text without
        // "index=" gives an empty string. The request counts as settled even if there is no proxy
        // to show the options.
        if (ZDrovOptionCenterProxy *options = drovApp->optionCenterProxy())
            options->openOptionPage(q, first.section("index=", 1).section(' ', 0, 0), files);
        return true;
    case ZDrovPage::pageProcesson_Flow:
    case ZDrovPage::pageProcesson_Mind:
        runApp(type == ZDrovPage::pageProcesson_Flow ? "editpom" : "editpof", "public_tabpluginwidget_open",
               {{"cmd", first}, {"action", "openfile"}});
        return true;
    default:
        return false;
    }
}
