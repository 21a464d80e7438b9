#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/open/componentprocess.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "startup/core/zdrovstartup.h"
#include "startup/deeplinks/zdrovdeeplinkmgr.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/account/cloudloginreadiness.h"
#include "util/settings/log.h"

#include <QByteArray>

#include <memory>

namespace {

constexpr char LogTag[] = "ZDrovMainWindow";
constexpr char ExamLibrary[] = "zeducore";
constexpr char ExamEntry[] = "ConnectToServer";
constexpr char AppTypeKey[] = "appType";
constexpr char TabManagerSource[] = "shortcut";
constexpr int NoPageId = -1;

// The events that a document process hears of its script-interface pages.
enum JsapiPageEvent : int { JsapiPageClosed = 7, JsapiPageWindowCreated = 8 };

// The commands that a document process sends about its script-interface pages.
enum JsapiPageCommand : int {
    JsapiPageOpen = 3,
    JsapiPageNotify = 4,
    JsapiPageClose = 5,
    JsapiPageTitle = 6,
    JsapiPageNewDocuments = 11,
};

void newPageDocument(ZDrovPage *page)
{
    page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, {});
}

} // namespace

void ZDrovMainWindow::notifyJsapiPage(int command, int id, const QString &text, WidgetType appType)
{
    ZDrovCentralArea *area = centralArea();
    if (!area)
        return;
    switch (command) {
    case JsapiPageOpen: {
        ZDrovPage *page = area->pageByType(ZDrovPluginWidget::pageJSAPI);
        if (!page)
            page = area->addPage(ZDrovPluginWidget::pageJSAPI, text, {{AppTypeKey, int(appType)}});
        if (!page)
            return;
        d->jsapiPages.insert(id, page);
        newPageDocument(page);
        return;
    }
    case JsapiPageNewDocuments:
        if (ZDrovPage *page = area->addPage(ZDrovPluginWidget::pageNewDocs, QString(), {}))
            newPageDocument(page);
        return;
    default:
        break;
    }
    const auto found = d->jsapiPages.find(id);
    if (found == d->jsapiPages.end())
        return;
    const QPointer<ZDrovPage> page = found.value();
    switch (command) {
    case JsapiPageNotify:
        if (page)
            page->notify(text);
        break;
    case JsapiPageClose:
        d->jsapiPages.erase(found);
        if (page && headerbarType() == ZDrovHeaderBarBase::TabbedHeaderBar && tabBar()) {
            if (ZDrovTab *tab = tabBar()->findTab(page->initialSubPage()))
                tab->tryClose();
        }
        break;
    case JsapiPageTitle:
        if (ZDrovSubPage *subPage = page ? page->initialSubPage() : nullptr)
            subPage->setWindowTitle(text);
        break;
    default:
        break;
    }
}

void ZDrovMainWindow::OnJsapiPageCreated(ZDrovPage *page, WId window)
{
    for (auto entry = d->jsapiPages.cbegin(); entry != d->jsapiPages.cend(); ++entry) {
        if (entry.value() != page)
            continue;
        if (entry.key() != NoPageId)
            DrovJsapiBrowser(JsapiPageWindowCreated, entry.key(), WidgetType(page->getType()), window);
        return;
    }
}

void ZDrovMainWindow::CloseJsapiPage(ZDrovPage *page)
{
    for (auto entry = d->jsapiPages.begin(); entry != d->jsapiPages.end(); ++entry) {
        if (entry.value() != page)
            continue;
        const int id = entry.key();
        d->jsapiPages.erase(entry);
        if (id != NoPageId)
            DrovJsapiBrowser(JsapiPageClosed, id, WidgetType(page->getType()), 0);
        return;
    }
}

void ZDrovMainWindow::DrovJsapiBrowser(int event, int id, WidgetType type, WId window)
{
    // Without a usable channel to the process of that type the event has nobody to reach.
    if (const auto client = ZDrovProcessHost::getGoodCobClient(type))
        client->drovJsapiPage(event, id, qint64(window), {this});
}

void ZDrovMainWindow::DealWithDeepLink(const QString &link)
{
    if (!d->deepLinkMgr) {
        d->deepLinkMgr = new ZDrovDeepLinkMgr(this);
        d->deepLinkMgr->connectToMainWindow();
    }
    d->deepLinkMgr->invokeOperationStrategy(link);
}

void ZDrovMainWindow::notifyZalWebStartup(WidgetType type, const QString &url)
{
    ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (startup && startup->isIndependentMode() && !ZDrovPage::isMatchMode(type)) {
        if (isPerfToolEnabled())
            perfStubBegin("ZDrovMainWindow::notifyZalWebStartup _runProcess");
        runIndependentProcess(pluginWidgetType2IndependentAppType(type), url, {});
        if (isPerfToolEnabled())
            perfStubEnd("ZDrovMainWindow::notifyZalWebStartup _runProcess");
        return;
    }
    if (isPerfToolEnabled())
        perfStubBegin("ZDrovMainWindow::notifyZalWebStartup page");
    ZDrovCentralArea *area = centralArea();
    ZDrovPage *page = area ? area->pageByType(type) : nullptr;
    if (!page && area)
        page = area->addPage(type, QString(), {});
    const int schemeEnd = url.indexOf("://");
    if (page && schemeEnd >= 0) {
        QString encoded = url.mid(schemeEnd + 3);
        if (encoded.endsWith('/'))
            encoded.chop(1);
        page->notifyZalWebStartup(QString::fromUtf8(QByteArray::fromBase64(encoded.toLatin1())), type);
    }
    if (isPerfToolEnabled())
        perfStubEnd("ZDrovMainWindow::notifyZalWebStartup page");
}

void ZDrovMainWindow::notifyPluginPageCommand(const QString &command, WidgetType type)
{
    constexpr char Function[] = "ZDrovMainWindow::notifyPluginPageCommand";
    ZxLoggerLite::writeWarning(LogTag, QString("%1: with cmd:%2, type:%3").arg(Function, command).arg(int(type)));
    const ZWorkspaceStatusRequestBlocker blocker;
    ZDrovCentralArea *area = centralArea();
    if (!area || command.isEmpty())
        return;
    if (type == ZDrovPluginWidget::pageStartPage) {
        if (area->handToStartPage(command))
            return;
    } else if (ZDrovPage *page = area->pageByType(type)) {
        area->setCurrentPage(page);
        page->notify(command);
        return;
    }
    ZxLoggerLite::writeWarning(LogTag,
                               QString("%1: with cmd:%2, invalid type:%3").arg(Function, command).arg(int(type)));
}

void ZDrovMainWindow::notifyOpenTabMgrPanel(const QString &source)
{
    if (!isVisible() || !isEnabled() || !isActiveWindow()) {
        writeLogWarning(
            QString("source: %1, mainwindow is hide or enabled or active, not support show tabMgrPanel").arg(source),
            "ZDrovMainWindow::notifyOpenTabMgrPanel");
        return;
    }
    if (ZDrovTabBar *bar = headerBar() ? tabBar() : nullptr)
        bar->showCrossTerminalPanel(TabManagerSource, {{"source", source}});
}

QVariantMap ZDrovMainWindow::getDrovExtentionInfo() const
{
    QVariantMap info;
    if (ZDrovPage *page = centralArea() ? centralArea()->currentPage() : nullptr)
        info.insert("isAtStartpage", page->type() == ZDrovPluginWidget::pageStartPage && isActiveWindow());
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    info.insert("needOpenFile", startup && startup->isNeedOpenFile());
    const QRect area = geometry();
    info.insert("x", area.x());
    info.insert("y", area.y());
    info.insert("width", area.width());
    info.insert("height", area.height());
    return info;
}

void ZDrovMainWindow::relativeWorkAreaDataChanged()
{
    emit workAreaDataChanged();
}

void ZDrovMainWindow::showStartupUrl()
{
    ZPerfScope perf("ZDrovMainWindow::showStartupUrl");
    d->_showFirstStartupBubbleUrl();
}

void ZDrovMainWindowPrivate::on_processHost_newExportPage(const QString &file, const QVariantMap &options,
                                                          qint64 window)
{
    // The request is for the window whose page hosts that document window.
    bool hosted = false;
    for (ZDrovPage *page : centralArea->pages()) {
        auto *documentPage = qobject_cast<ZDrovArdoPage *>(page);
        if (documentPage && documentPage->isHostedWindow(window)) {
            hosted = true;
            break;
        }
    }
    if (!hosted)
        return;
    constexpr auto PdfPage = ZDrovPluginWidget::pageMarrel;
    if (auto *standalone = qobject_cast<ZDrovStandaloneWindowHeaderbar *>(headerBar)) {
        ZDrovArdoSubPage *shown = standalone->getArdoSubPage();
        if (!shown)
            return q->notifyExportPdfFile(file, PdfPage, ZDrovPage::ActivateLast, options);
        bool sameName = false;
        auto *documentPage = qobject_cast<ZDrovArdoPage *>(shown->page());
        ZDrovArdoSubPage *open = documentPage ? documentPage->findSubPage(file, sameName) : nullptr;
        ZDrovMainWindow *target = open ? ZDrovApplication::findRelativeDrovMainWindow(open)
                                       : q->findOrCreateMainWindow(ZDrovHeaderBarBase::StandaloneHeaderBar, true);
        if (target)
            target->notifyExportPdfFile(file, PdfPage, ZDrovPage::ActivateLast, options);
        return;
    }
    q->notifyExportPdfFile(file, PdfPage, ZDrovPage::ActivateLast, options);
}

void ZDrovMainWindowPrivate::on_processHost_openBrowser(const QString &url)
{
    // Every window hears the process host; one tab is enough, in the window that the user works in.
    if (!drovApp || drovApp->currentDrovMainWindow() != q)
        return;
    if (ZDrovCentralArea *area = q->centralArea())
        area->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
}

void ZDrovMainWindowPrivate::tryShowTargetPosition()
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    const QString target = startup ? startup->getTargetPosition() : QString();
    if (!target.isEmpty())
        q->DealWithDeepLink(target);
}

void ZDrovMainWindowPrivate::loadArdoExamClient()
{
    ZLibraries *libraries = ZLibraries::getInstance();
    const QString name = QString::fromLatin1(ExamLibrary);
    if (!libraries->item(name)) {
        ZPluginManager *plugins = drovApp ? drovApp->getPluginMgr() : nullptr;
        // The library of that name, in the plug-in folder.
        libraries->load(name, plugins ? plugins->getPluginPath(name) : QString());
        ZxLoggerLite::writeInfo(LogTag, "Exam process was started, load zeducore");
        return;
    }
    if (auto *connectToServer = libraries->resolve<void()>(name, ExamEntry)) {
        connectToServer();
        ZxLoggerLite::writeInfo(LogTag, "Exam process was started and zeducore is load. connect");
    } else {
        ZxLoggerLite::writeInfo(LogTag, "Exam process was started, resovle zeducore failed");
    }
}

void ZDrovMainWindowPrivate::postStandaloneWindowCollectClick(const QString &click)
{
    if (auto *standalone = qobject_cast<ZDrovStandaloneWindowHeaderbar *>(headerBar))
        standalone->postCollectClick(click);
}

void ZDrovMainWindowPrivate::closeJsapiPagesOfType(int pageType)
{
    // Closing a page takes it out of the table.
    const QList<QPointer<ZDrovPage>> pages = jsapiPages.values();
    for (const QPointer<ZDrovPage> &page : pages) {
        if (page && page->getType() == pageType)
            page->close();
    }
}

void ZDrovMainWindowPrivate::runApp(const QString &appId, const QString &entry, const QVariantMap &params)
{
    ZAppMgr *apps = drovApp && !appId.isEmpty() ? drovApp->getAppMgr() : nullptr;
    if (!apps)
        return;
    const QPointer<ZAppMgr> manager(apps);
    const auto run = [manager, appId, entry, params] {
        ZAppRunner *runner = manager ? manager->getAppRunner() : nullptr;
        if (!runner)
            return;
        const auto context = std::make_shared<ZAppContext>();
        context->appId = appId;
        context->source = entry;
        context->switches = params;
        runner->runApp(appId, context, nullptr);
    };
    if (apps->isLoaded()) {
        run();
        return;
    }
    // Once: a later load notice must not run the app again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(apps, &ZAppMgr::loadFinished, q, [run, connection] {
        QObject::disconnect(*connection);
        run();
    });
}
