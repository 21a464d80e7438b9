#include "skincentercommands.h"

#include "app/zdrovapplication.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskincenterproxy.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/tidymode.h"

namespace {

ZDrovMainWindow *currentMainWindow()
{
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

ZDrovSkin *applicationSkin()
{
    return drovApp ? drovApp->drovSkin() : nullptr;
}

// Returns the page that is now current; null when the destination is unknown or cannot be shown.
ZDrovPage *showDestination(ZDrovMainWindow *mainWindow, const QString &destination)
{
    ZDrovCentralArea *area = mainWindow ? mainWindow->centralArea() : nullptr;
    if (!area || destination.compare(QLatin1String("startpage"), Qt::CaseInsensitive) != 0)
        return nullptr;

    ZDrovPage *page = area->pageByType(ZDrovPluginWidget::pageStartPage);
    if (!page)
        page = area->addPage(ZDrovPluginWidget::pageStartPage, QString(), {});
    if (ZDrovSubPage *proxy = area->startPageProxySubPage())
        proxy->activate(QString(), true);
    if (page)
        area->setCurrentPage(page);
    return page;
}

void showSkinCenter(const QString &source)
{
    ZDrovSkinCenterProxy *skinCenter = applicationSkin() ? applicationSkin()->getSkinCenterProxy() : nullptr;
    if (!skinCenter)
        return;
    skinCenter->showSkinCenterDlg(currentMainWindow(), source, "index");
    skinCenter->raiseSkinCenterDlg();
}

void switchSkin(const QVariantMap &arguments)
{
    ZDrovSkin *skin = applicationSkin();
    if (!skin)
        return;
    if (arguments.value("bSystem").toBool())
        skin->followSystemThem();
    else
        skin->switchSkin(arguments.value("skinName").toString(), arguments.value("bPermission").toBool(), true, false);
}

} // namespace

void handleSkinCenterCommand(int command, const QVariantMap &arguments)
{
    if (arguments.isEmpty() && SkinCenterCommand(command) != SkinCenterCommand::ShowSkinCenter)
        return;

    switch (SkinCenterCommand(command)) {
    case SkinCenterCommand::SetTidyMode:
        applyTidyMode(arguments.value("isTidyMode").toBool());
        break;
    case SkinCenterCommand::ShowCreateFilePanel:
        showStartPageWithCreateFilePanel(arguments.value("destination").toString());
        break;
    case SkinCenterCommand::ShowSkinCenter:
        showSkinCenter(arguments.value("source").toString());
        break;
    case SkinCenterCommand::SwitchSkin:
        switchSkin(arguments);
        break;
    case SkinCenterCommand::ShowDestination:
        showSkinCenterDestination(arguments.value("destination").toString());
        break;
    }
}

void showSkinCenterDestination(const QString &destination)
{
    // Closing the last tab closes the window.
    const QPointer<ZDrovMainWindow> mainWindow = currentMainWindow();
    if (destination.isEmpty() || !mainWindow || !mainWindow->centralArea() || !mainWindow->tabBar())
        return;
    if (ZDrovTab *tab = mainWindow->tabBar()->currentTab())
        tab->tryClose();
    showDestination(mainWindow, destination);
}

void showStartPageWithCreateFilePanel(const QString &destination)
{
    if (ZDrovPage *page = showDestination(currentMainWindow(), destination))
        page->notify("popupCreateFilePanel");
}

void showStartPageWithFileManagerArea(ZDrovMainWindow *mainWindow, const QString &destination)
{
    if (ZDrovPage *page = showDestination(mainWindow, destination))
        page->notify("showFileMgrArea");
}
