#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "mainwindow/commands/zdrovfocusnavigation.h"
#include "pages/model/zdrovproxysubpage.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovcentralarea.h"
#include "zdrovcentralsubpages.h"
#include "zrt/zcmc.h"

#include <algorithm>

namespace {

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

QString reportedAppName(const ZDrovSubPage *subPage)
{
    const auto type = subPage->pageType();
    return type == ZDrovPluginWidget::pageStartPage ? "startpage" : ZDrovPluginWidget::widgetType2AppName(type);
}

} // namespace

void ZDrovMainWindow::setCurrentPage(WidgetType type)
{
    ZDrovPage *page = d->centralArea->pageByType(type);
    d->centralArea->setCurrentPage(page ? page : d->centralArea->addPage(type));
}

void ZDrovMainWindow::focusInCurrentPage()
{
    // Activating a document's page hands it the keyboard, which a pop-up holds until it lets it go.
    if (d->holdsKeys(PopupKeys::All))
        return;
    if (ZDrovPage *page = d->centralArea->currentPage(); page && page->isVisible()) {
        d->centralArea->activeCurrentPage();
        page->notifyFocusIn();
    }
}

bool ZDrovMainWindow::lockFocusInCurrentPage() const
{
    return d->focusLock != 0;
}

void ZDrovMainWindow::setLockFocusInCurrentPage(bool lock)
{
    d->focusLock += lock ? 1 : -1;
}

bool ZDrovMainWindow::isFocusNavigateEnable() const
{
    return d->focusNavigation && d->focusNavigation->isFocusNavigateEnabled();
}

void ZDrovMainWindow::enableFocusNavigation(bool enable)
{
    if (d->focusNavigation && d->focusNavigation->isFocusNavigateEnabled() != enable)
        d->focusNavigation->setFocusNavigateEnabled(enable);
}

void ZDrovMainWindowPrivate::on_centralArea_pageAboutToChange(ZDrovPage *from, ZDrovPage *to)
{
    if (!from || !to || !q->isVisible())
        return;
    _startContentTransition(centralAreaRect(), centralArea->pageIndex(to) >= centralArea->pageIndex(from));
    if (from->type() == ZDrovPluginWidget::pageStartPage && cloudService())
        cloudService()->respondToStartPageTobeSwitchedOut(q);
}

void ZDrovMainWindowPrivate::on_centralArea_pageChanged(ZDrovPage *page)
{
    if (page && q->isVisible())
        _endContentTransition(centralAreaRect());
    if (ZDrovHeaderAvatar *avatar = headerBar->headerAvatar())
        avatar->setVisible(zrt::zcmc::enable("Account") && !(page && page->type() == ZDrovPluginWidget::pageStartPage));
    emit q->sigPageChange();
}

void ZDrovMainWindowPrivate::on_centralArea_pageRemoved(ZDrovPage *page)
{
    if (page && startup() && (startup()->getAppMode() & ZDrovStartup::ProfilingMode)
        && page->type() == ZDrovPage::appNameToPageType(startup()->getAssociateAppName()))
        q->close();
}

void ZDrovMainWindowPrivate::onCurrentTabAboutToChange(ZDrovTab *from, ZDrovTab *to)
{
    if (from && to && from->subPage() && to->subPage() && cloudService())
        cloudService()->respondToPageOrDocSwitched(q, reportedAppName(from->subPage()), reportedAppName(to->subPage()));
}

QRect ZDrovMainWindowPrivate::centralAreaRect() const
{
    return {centralArea->mapTo(q, QPoint()), centralArea->size()};
}

bool ZDrovMainWindowPrivate::_currentIsStartPage() const
{
    const ZDrovPage *page = centralArea->currentPage();
    return page && page->type() == ZDrovPluginWidget::pageStartPage;
}

void ZDrovMainWindowPrivate::_setEnableAllProxySubPagePolish(bool enable)
{
    for (const auto &subPage : centralArea->subPages()->subPageList()) {
        if (auto *proxy = qobject_cast<ZDrovProxySubPage *>(subPage))
            proxy->setEnablePolish(enable);
    }
}

bool ZDrovMainWindowPrivate::hostsClientWindow(qint64 wid) const
{
    const QList<ZDrovPage *> pages = centralArea->pages();
    return wid != 0 && std::any_of(pages.begin(), pages.end(), [wid](ZDrovPage *page) {
               const auto *documentPage = qobject_cast<ZDrovArdoPage *>(page);
               return documentPage && qint64(documentPage->containedWindow()) == wid;
           });
}
