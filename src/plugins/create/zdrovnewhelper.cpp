/*
 * Routes a request for a new document by application name along one of three ways: names in the
 * table go to the current main window as a file of their page type, a few others open a new tab
 * that carries the name, and the rest reach the start page as a text command. The window and its
 * parts are looked up anew for each request, and a missing one ends that step silently. A request
 * for a new-documents page bypasses this choice.
 */
#include "zdrovnewhelper.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/ztrace.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "tabbar/common/zdrovtabbar.h"
#include "zrt/product.h"

namespace {

struct DocumentApplication
{
    QString name;
    ZDrovPage::WidgetType pageType;
    /// What its page takes for a blank document.
    QString entry;
};

// Case is ignored, so "SLYD" finds "slyd". Null means that the name is not in the table, which
// sends createBlankFile() on to its other ways. The result stays valid because the table is
// static.
const DocumentApplication *findDocumentApplication(const QString &name)
{
    static const DocumentApplication applications[] = {
        {"ardo", ZDrovPage::pageArdo, {}},
        {"slyd", ZDrovPage::pageSlyd, {}},
        {"calq", ZDrovPage::pageCalq, {}},
        {zrt::componentTypeName(zrt::ComponentPdf), ZDrovPage::pageMarrel, "blank"},
        {"ofd", ZDrovPage::pageOfd, "blank"},
    };
    for (const DocumentApplication &application : applications) {
        if (application.name.compare(name, Qt::CaseInsensitive) == 0)
            return &application;
    }
    return nullptr;
}

ZDrovMainWindow *currentWindow()
{
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

ZDrovCentralArea *currentCentralArea()
{
    const ZDrovMainWindow *window = currentWindow();
    return window ? window->centralArea() : nullptr;
}

void createDocument(const DocumentApplication &application, const QVariantMap &params)
{
    const ZTraceSpanScope span("drov.ZDrovNewHelper.createBlankFile", ZTraceKind::Operation);
    const ZDrovResourceManager *resources = drovApp ? drovApp->resourceManager() : nullptr;
    // Prestarting is optional: without a resource or process manager the window is still notified.
    if (ZDrovClientProcessManager *processes = resources ? resources->clientProcessMgr() : nullptr)
        processes->prestartClient(application.pageType);
    if (ZDrovMainWindow *window = currentWindow())
        window->notifyNewFiles({application.entry}, application.pageType, ZDrovPage::ActivateLast, params, false);
}

void createFileByStartPage(const QString &appName, const QString &source, const QString &encodedParams)
{
    // The command has no way to escape its separator.
    if (appName.contains('&') || source.contains('&'))
        return;
    const ZDrovCentralArea *area = currentCentralArea();
    ZDrovPage *startPage = area ? area->pageByType(ZDrovPage::pageStartPage) : nullptr;
    if (!startPage)
        return;
    // Name "abc" and source "menu" give "createAndOpenFile&abc&menu"; encoded parameters, if there
    // are some, follow as a fourth field. The three values are put in by one arg() call, so a "%2"
    // inside a name is not taken for a placeholder.
    QString command = QStringLiteral("%1&%2&%3").arg("createAndOpenFile", appName, source);
    if (!encodedParams.isEmpty())
        command += '&' + encodedParams;
    startPage->notify(command);
}

} // namespace

void ZDrovNewHelper::createBlankFile(const QString &appName, const QString &source, bool isNewCloudFile,
                                     const QString &encodedParams)
{
    static const QStringList newTabApplications{"chuangkit", "form", "uof"};
    // The start page gets neither this map nor isNewCloudFile, just the encoded parameters.
    QVariantMap params{
        {ZDrovPage::notify_cmd_soucre, source},
        {"isNewCloudFile", isNewCloudFile},
        {"newCloudDocSource", source == ShortcutSource ? "shortcut_keys" : "tag_dropdown_menu"},
    };
    if (const DocumentApplication *application = findDocumentApplication(appName)) {
        createDocument(*application, params);
    } else if (newTabApplications.contains(appName, Qt::CaseInsensitive)) {
        params.insert("appName", appName);
        if (const ZDrovMainWindow *window = currentWindow(); window && window->tabBar())
            window->tabBar()->newTab(params, nullptr);
    } else {
        createFileByStartPage(appName, source, encodedParams);
    }
}

void ZDrovNewHelper::handleCreateBlankFile(const QString &appName, const QString &, const QString &source,
                                           const QVariantMap &params)
{
    QString pairs;
    // Keys come in sorted order and each pair ends with "&", so a map of b to 2 and a to 1 gives
    // "a=1&b=2&". Base64 has no "&" in its alphabet, which keeps the whole text one field of the
    // start page's command. An empty map gives an empty text and no fourth field.
    for (auto item = params.begin(); item != params.end(); ++item)
        pairs += item.key() + '=' + item.value().toString() + '&';
    createBlankFile(appName, source, params.value("isNewCloudDoc").toBool(), pairs.toUtf8().toBase64());
}

void ZDrovNewHelper::handleCreateFile(const QString &appName, const QString &, const QString &source,
                                      const QVariantMap &params)
{
    ZDrovCentralArea *area = currentCentralArea();
    ZDrovPage *page = area ? area->addPage(ZDrovPage::pageNewDocs) : nullptr;
    if (!page)
        return;
    QVariantMap extra{{ZDrovPage::notify_cmd_soucre, source}, {"appName", appName}};
    // Inserted last, so a "appName" or source in the caller's map replaces the one set above.
    extra.insert(params);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, extra);
}
