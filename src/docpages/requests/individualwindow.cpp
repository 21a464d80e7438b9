/*
 * Decides whether a document gets a main window to itself, then finds or adds a page of the wanted
 * type there and brings that window to the front. A null result tells the caller to go on in its
 * own page.
 */
#include "individualwindow.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"

ZDrovPage *pageForNewIndividualWindow(ZDrovPluginWidget::WidgetType type, const QString &fileId,
                                      ZDrovMainWindow *window)
{
    if (!drovApp)
        return nullptr;
    if (!window)
        window = drovApp->currentDrovMainWindow();
    // The first document takes the window that is there.
    if (!window || !ZDrovPage::hasAnyDocPageOnMainWin(window))
        return nullptr;
    ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
    // While this flag is set the file gets no new window; on_openCloudFilesFinished() clears it
    // when the open has finished.
    if (!fileId.isEmpty() && cloud && cloud->collaborationSwitchingFlag(fileId))
        return nullptr;

    ZDrovMainWindow *newWindow = window->findOrCreateMainWindow(ZDrovHeaderBarBase::TabbedHeaderBar, true);
    ZDrovCentralArea *area = newWindow ? newWindow->centralArea() : nullptr;
    if (!area)
        return nullptr;
    newWindow->restoreWindowRect(false, false);
    ZDrovPage *page = area->pageByType(type);
    if (!page)
        page = area->addPage(type);
    if (!page)
        return nullptr;
    drovApp->bringFrontMainWindow(newWindow);
    page->setProperty("openInNewIndividualWindow", true);
    return page;
}
