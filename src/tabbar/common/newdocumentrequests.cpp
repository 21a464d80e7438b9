/*
 * Turns clicks for a new document into a new tab, a new file of the process's own kind, or a page
 * that is told to create a document. For a plain click the process's mode and the main page's type
 * decide which it is. Each drop-down choice adds its page first, notifies it of the source, and
 * then asks it for the document.
 */
#include "newdocumentrequests.h"

#include "app/zdrovapplication.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "startup/core/zdrovstartup.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "zdrovtabbar.h"
#include "zrt/zcmc.h"

namespace {

constexpr char Source[] = "zdrovnewbutton";

QVariantMap sourceParams()
{
    return {{ZDrovPage::notify_cmd_soucre, Source}};
}

bool isComponentOf(ZDrovPage::WidgetType type)
{
    // Where PDFReadOnlyMode is supported the pageMarrel type does not count, so a plain click
    // there goes on to the later cases of requestNewTab().
    return drovApp->isDrovShelllessMode() && type != ZDrovPage::invalidWidgetType
           && !(type == ZDrovPage::pageMarrel && zrt::zcmc::support("PDFReadOnlyMode"));
}

bool drawsDiagrams()
{
    using AppType = ZDrovStartup::IndependentAppType;
    // Without start-up information the process counts as None, which draws no diagrams.
    const AppType type = drovApp->startupInfo() ? drovApp->startupInfo()->getIndependentAppType() : AppType::None;
    return type == AppType::FlowChart || type == AppType::MindMap;
}

void newFile(ZDrovMainWindow *window, ZDrovPage::WidgetType type)
{
    window->notifyNewFiles({QString()}, type, ZDrovPage::ActivateLast, {}, false);
}

ZDrovPage *addNotifiedPage(ZDrovCentralArea *area, ZDrovPage::WidgetType type)
{
    // A null page is passed on to the callers, which then skip the document and return false.
    ZDrovPage *page = area->addPage(type);
    if (page)
        page->notify(QString("from=%1;").arg(Source));
    return page;
}

} // namespace

bool isDocumentBusy()
{
    const ZDrovRodiWidgetMgr *widgets = drovApp->getRodiWidgetMgr();
    return (widgets && widgets->hasSelectRngDlg()) || drovApp->isApplicationEditting();
}

bool requestNewTab(ZDrovTabBar *bar, bool alwaysNewTab)
{
    if (alwaysNewTab) {
        // A busy document swallows the click, yet the result stays true, because false is kept for
        // a missing main window.
        if (!isDocumentBusy())
            bar->newTab(sourceParams(), nullptr);
        return true;
    }

    ZDrovMainWindow *window = bar->mainWindow();
    if (!window)
        return false;
    // The component test comes first, so the diagram test matters only where it fails, and a plain
    // new tab is the last resort. The usage event is posted for that last case alone.
    if (const auto type = window->getDrovMainPageType(); isComponentOf(type)) {
        if (drovApp->isOfficialIndepentComponent())
            drovApp->NewOfficialDocument();
        else
            newFile(window, type);
    } else if (drawsDiagrams()) {
        newFile(window, ZDrovPage::pageProcessonlocal);
    } else if (!isDocumentBusy()) {
        ZDrovNewTabButton::postUsageEvent("click");
        bar->newTab(sourceParams(), nullptr);
    }
    return true;
}

bool requestDocumentFromTemplate(ZDrovCentralArea *area)
{
    ZDrovPage *page = addNotifiedPage(area, ZDrovPage::pageNewDocs);
    if (page)
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, sourceParams());
    return page != nullptr;
}

bool requestOfficialDocument(ZDrovCentralArea *area)
{
    ZDrovPage *page = addNotifiedPage(area, ZDrovPage::pageArdo);
    if (page)
        page->newOfficialDocument({}, ZDrovPage::ActivateLast, nullptr, sourceParams());
    return page != nullptr;
}
