#include "zdrovtab.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovopenpreviewloadhelper.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "zdrovtab_p.h"
#include "zdrovtabassistant.h"
#include "zrt/zcmc.h"

namespace {

bool isOpenPreview(const ZDrovSubPage *subPage)
{
    return subPage && drovApp && drovApp->isOpenPreview(subPage->pageType());
}

} // namespace

bool tab::isSelectRangeDialogOpen()
{
    const ZDrovRodiWidgetMgr *manager = drovApp ? drovApp->getRodiWidgetMgr() : nullptr;
    return manager && manager->hasSelectRngDlg();
}

void ZDrovTab::activate()
{
    if (!m_checked)
        hideTips();
    if (canActivate() && subPage() && subPage()->needActive())
        subPage()->activate(QString(), true);
}

bool ZDrovTab::canActivate() const
{
    if (!subPage())
        return false;
    if (!drovApp || drovApp->isOmbrelRunning() || drovApp->isCoworkRunning())
        return true;
    if (pageType() != ZDrovPluginWidget::pageCalq)
        return !drovApp->tipsSelectRngExist(true, drovApp->inAiState());

    // A range may be picked in another workbook than the one that asked for it.
    if (!drovApp->getRodiWidgetMgr() || (tab::isSelectRangeDialogOpen() && drovApp->IsCanSwitchDocument()))
        return true;
    return !drovApp->tipsSelectRngExist(true, false);
}

bool ZDrovTab::needActive() const
{
    return subPage() && subPage()->needActive() && subPage()->needRecoverActive();
}

void ZDrovTab::tryClose()
{
    perfMarkBegin("DrovaneCloseTab");
    const QPointer<ZDrovTab> self = this;
    if (!subPage())
        emit tabWannaClose();
    else if (canClose())
        m_assistant->close(true);

    if (self)
        emit tabTryClose();
    if (!self)
        return;
    hideTips();

    // Without a start page, a window with the classic bar would be left empty.
    if (zrt::zcmc::support(QStringLiteral("StartPage")))
        return;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!hasTabLeft(window).value_or(true) && window->headerBar())
        emit window->headerBar()->closeBtnClicked();
}

std::optional<bool> ZDrovTab::hasTabLeft(ZDrovMainWindow *window)
{
    const ZDrovTabBar *bar = window ? window->tabBar() : nullptr;
    const ZDrovSubTabBar *strip = bar ? bar->subTabBarOfTab(this) : nullptr;
    return strip ? std::optional(strip->tabs().size() > 1) : std::nullopt;
}

void ZDrovTab::wannaHideForClose()
{
    m_hideForClose = true;
    emit tabWannaHideForClose();
}

void ZDrovTab::onCloseBtnClicked()
{
    const QPointer<ZDrovTab> self = this;
    if (isOpenPreview(subPage())) {
        if (drovApp->isDrovShelllessMode()) {
            if (subPage()->isOpenPreviewLoading())
                tab::sendOpenPreviewRequest(this, ZOpenPreviewEvent::CloseTab);
        } else if (auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage())) {
            document->notifyClientSubWindowBreakIO();
        }
    }
    if (!self)
        return;
    if (subPage())
        subPage()->setCloseMode(ZDrovSubPage::ClosedByButton);
    tryClose();
}

void ZDrovTab::openPreviewBreakIO(ZDrovSubPage *subPage)
{
    if (!isOpenPreview(subPage))
        return;
    if (drovApp->isDrovShelllessMode()) {
        tab::sendOpenPreviewRequest(this, ZOpenPreviewEvent::CloseTab);
        return;
    }
    auto *page = qobject_cast<ZDrovArdoSubPage *>(subPage) ? qobject_cast<ZDrovArdoPage *>(subPage->page()) : nullptr;
    const ZDrovOpenPreviewLoadHelper *loader = page ? page->getOpenPreviewLoadHelper() : nullptr;
    if (loader && loader->subPage())
        loader->subPage()->notifyClientSubWindowBreakIO();
}

void ZDrovTab::onTryToJumpToLastActiveSubPage()
{
    emit tabTryToJumpToLastActiveSubPage();
}
