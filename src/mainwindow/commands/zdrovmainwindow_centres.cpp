/*
 * Opens the user centre, message centre, account security, skin centre, help and start page from a
 * main window. The message and account entries go through showUserCenter, which finds or creates
 * the page, and then call a method on it by name. Requests can also be stored by the Later methods
 * and replayed by the matching slots; the two kinds differ in when a stored request is dropped.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/jsonhelper.h"
#include "mainwindow/open/startpageaccess.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskincenterproxy.h"

#include <QJsonObject>

ZDrovPage *ZDrovMainWindowPrivate::showUserCenter()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud || !centralArea)
        return nullptr;
    // Without a login the call only starts one and returns null, on which the callers stop as
    // well.
    if (!cloud->isLogined()) {
        cloud->login(ZDrovCloudSvrProxy::AdType::None, {}, {});
        return nullptr;
    }
    ZDrovPage *page = centralArea->pageByType(ZDrovPage::pageUserCenter);
    // Only a new page is given a document; an existing one is reused as it stands.
    if (!page) {
        page = centralArea->addPage(ZDrovPage::pageUserCenter);
        if (!page)
            return nullptr;
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    }
    page->onSettingWidget();
    centralArea->setCurrentPage(page);
    return page;
}

void ZDrovMainWindow::ShowMessageCenter(const QString &page, const QString &source)
{
    ZPerfScope perf("ZDrovMainWindow::ShowMessageCenter");
    if (ZDrovPage *userCenter = d->showUserCenter()) {
        // The stored request is dropped only once the user centre is there. If a login had to be
        // started instead, it survives for another run of onShowMessageCenterLater.
        d->showMessageCenterLater.reset();
        dozovov::callByName(userCenter, "goToMsgCenter", Qt::DirectConnection, Q_ARG(QString, page),
                            Q_ARG(QString, source));
    }
}

void ZDrovMainWindow::ShowMessageCenterLater(const QString &page, const QString &source)
{
    d->showMessageCenterLater = {page, source};
}

void ZDrovMainWindow::onShowMessageCenterLater()
{
    // The copy is needed: ShowMessageCenter takes references and resets the stored request before
    // it uses them.
    if (const auto request = d->showMessageCenterLater)
        ShowMessageCenter(request->page, request->source);
}

void ZDrovMainWindow::ShowAccountSecurity(const QString &page)
{
    ZPerfScope perf("ZDrovMainWindow::ShowAccountSecurity");
    if (ZDrovPage *userCenter = d->showUserCenter())
        dozovov::callByName(userCenter, "goToAccSecurity", Qt::DirectConnection, Q_ARG(QString, page));
}

void ZDrovMainWindow::ShowSkinCenter(const QString &page, const QString &source)
{
    // The dialog goes to the application's current main window, which need not be this one.
    ZDrovMainWindow *current = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    const ZDrovSkin *skin = current ? drovApp->drovSkin() : nullptr;
    if (ZDrovSkinCenterProxy *skinCenter = skin ? skin->getSkinCenterProxy() : nullptr)
        skinCenter->showSkinCenterDlg(current, source, page);
}

void ZDrovMainWindow::ShowSkinCenterLater(const QString &page, const QString &source)
{
    d->showSkinCenterLater = {page, source};
}

void ZDrovMainWindow::onShowSkinCenterLater()
{
    // Emptied before the attempt, so unlike a message centre request this one is spent even when
    // no skin centre can be shown.
    if (const auto request = std::exchange(d->showSkinCenterLater, std::nullopt))
        ShowSkinCenter(request->page, request->source);
}

QWidget *ZDrovMainWindow::helpWidget()
{
    // Created on first use and kept; if creation gives null, the next call tries again.
    if (!d->helpWidget)
        d->helpWidget = ZDrovPluginWidget::createInstance(ZDrovPluginWidget::widgetHelpDlg, this);
    return d->helpWidget;
}

void ZDrovMainWindow::ShowHelpWidget()
{
    ZPerfScope perf("ZDrovMainWindow::ShowHelpWidget");
    QWidget *help = helpWidget();
    if (!help)
        return;
    d->helpWidget->onSettingWidget();
    // Centres the widget over the window: with the window at x 100 and 1200 wide, a help widget
    // 800 wide goes to 100 + (1200 - 800) / 2 = 300.
    help->move(x() + (width() - help->width()) / 2, y() + (height() - help->height()) / 2);
    help->show();
}

void ZDrovMainWindow::requestHelpInfo(const QString &)
{
    ShowHelpWidget();
}

void ZDrovMainWindow::ShowHomepageTab(const QString &argument)
{
    if (!d->centralArea)
        return;
    // A start page that exists already is not brought forward here; the signal goes out either
    // way.
    if (!startPageOf(this))
        activateStartPageTab(this);
    emit sigShowHomepage(argument);
}

void ZDrovMainWindow::showStartPageTab(const QString &url)
{
    // Never creates a start page: without one nothing happens, and an empty url only switches to
    // it.
    ZDrovPage *startPage = startPageOf(this) ? switchToStartPage(this) : nullptr;
    if (startPage && !url.isEmpty())
        startPage->notify(url);
}

void ZDrovMainWindow::showRoamSyncBubble(const QString &fileId, const QString &fileName)
{
    if (ZDrovPage *startPage = startPageOf(this)) {
        startPage->notify(JsonHelper::convertQJsonToString(
            {{"action", "showRoamSyncBubble"}, {"fileId", fileId}, {"fileName", fileName}}));
    }
}
