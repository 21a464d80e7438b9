#include "zdrovsubpage.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "startup/shortcuts/zdrovfastlink.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/menus/zdrovmenu.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabassistant.h"
#include "tabs/tab/zdrovtabdelegate.h"
#include "zdrovpage.h"
#include "zdrovsubpages.h"

#include <QFileInfo>

namespace {

using W = ZDrovPluginWidget;

void endTabChangeMark(const char *name, const ZDrovSubPage *subPage)
{
    if (isPerfToolEnabled())
        perfMarkEnd(name, W::convertWidgetType(subPage->pageType()) + '|' + QString::number(quintptr(subPage)));
}

QString subPageDefaultSuffix(W::WidgetType type, const ZDrovPage *page)
{
    if (type == W::pageNimbraPreview && page) {
        const QString suffix = QFileInfo(page->property("fileName").toString()).suffix();
        return suffix.isEmpty() ? page->property("suffix").toString() : suffix;
    }
    static const QHash<int, QString> suffixes = {
        {W::pageArdo, "docx"},          {W::pageCalq, "xlsx"},     {W::pageSlyd, "pptx"},
        {W::pageBrowser, "url"},        {W::pageMarrel, "pdf"},    {W::pageProcesson_Flow, "vsd"},
        {W::pageProcesson_Mind, "pof"}, {W::pageChuangKit, "ckt"}, {W::pageOfd, "ofd"},
    };
    return suffixes.value(type);
}

void transferDockPanels(ZDrovSubPage *subPage, ZDrovPage *page, ZDrovMainWindow *source, ZDrovMainWindow *target)
{
    ZDrovDockPanelUtility *from = source ? source->getDockPanelUtility() : nullptr;
    ZDrovDockPanelUtility *to = target->getDockPanelUtility();
    if (!from || !to || !page)
        return;
    QVariantMap moved = {{"page", QVariant::fromValue(page)}};
    to->transferPageFileInfo(from, subPage, page->type(), moved);
    from->notifyRelativeDockUtilChanged(to, moved);
}

} // namespace

bool ZDrovSubPage::s_bFirstFileOpenFinished = false;

ZDrovSubPage::ZDrovSubPage(ZDrovSubPages *list)
    : QObject(list)
    , m_ownerList(list)
{
}

ZDrovSubPage::~ZDrovSubPage() = default;

ZDrovPage *ZDrovSubPage::page() const
{
    return m_ownerList ? m_ownerList->page() : nullptr;
}

ZDrovPluginWidget::WidgetType ZDrovSubPage::pageType() const
{
    return page() ? page()->type() : W::pageStartPage;
}

void ZDrovSubPage::setSubPages(ZDrovSubPages *list)
{
    ZDrovSubPages *previous = m_ownerList;
    m_ownerList = list;
    setParent(list);
    onParentSubPagesChanged(previous, list);
}

ZDrovTab *ZDrovSubPage::getTab() const
{
    return m_tabAssistant ? m_tabAssistant->getTab() : nullptr;
}

ZDrovTabAssistant *ZDrovSubPage::getTabAssistant() const
{
    return m_tabAssistant;
}

void ZDrovSubPage::setTab(ZDrovTab *tab)
{
    if (getTab())
        disconnect(getTab(), &ZDrovTab::tabHoverChanged, this, &ZDrovSubPage::tabHoverChanged);
    m_tabAssistant = tab->tabAssisant();
    if (getTab())
        connect(getTab(), &ZDrovTab::tabHoverChanged, this, &ZDrovSubPage::tabHoverChanged);
}

ZDrovTabDelegate *ZDrovSubPage::createTabDelegate(QWidget *parent)
{
    return new ZDrovTabDelegate(parent, parent);
}

void ZDrovSubPage::setWindowTitle(const QString &title)
{
    if (m_windowTitle == title)
        return;
    m_windowTitle = title;
    emit windowTitleChanged(title);
}

void ZDrovSubPage::refreshIcon()
{
    emit windowTitleChanged(windowTitle());
}

void ZDrovSubPage::attachContextMenuActions(ZDrovMenu *menu)
{
    if (menu)
        doAttachContextMenuActions(menu);
}

void ZDrovSubPage::doAttachContextMenuActions(ZDrovMenu *menu)
{
    menu->loadDefaults();
}

void ZDrovSubPage::setVisible(ControlType type, bool visible)
{
    if (m_visibility.setValue(type, visible))
        emit visibleChanged(isVisible());
}

void ZDrovSubPage::setAutoSaveStatus(AutoSaveStatus status)
{
    const AutoSaveStatus previous = std::exchange(m_autoSaveStatus, status);
    if (previous != status)
        emit autoSaveStatusChanged(previous, status);
}

bool ZDrovSubPage::needActive()
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window)
        return true;
    return !window->isClosing() && drovApp->canActivatePage(window, page() ? page()->type() : W::invalidWidgetType);
}

bool ZDrovSubPage::activate(const QString &, bool)
{
    ZPerfScope perf("ZDrovSubPage::activate");
    emitActivated(true);
    if (page())
        page()->load();
    m_opened = true;
    emit subPageActived();
    endTabChangeMark("DrovaneChangeTabV2", this);
    return true;
}

void ZDrovSubPage::emitActivated(bool withBefore)
{
    if (withBefore)
        emit beforeActivated();
    emit activated();
    endTabChangeMark("DrovaneChangeTab", this);
}

bool ZDrovSubPage::movesWithoutPage(ZDrovMainWindow *source, ZDrovMainWindow *target) const
{
    const W::WidgetType type = page()->type();
    if (drovApp->isDrovShelllessMode()) {
        return target->headerbarType() == ZDrovHeaderBarBase::StandaloneHeaderBar && source
               && source->headerbarType() == ZDrovHeaderBarBase::TabbedHeaderBar && ZDrovPage::isDocumentPage(type);
    }
    return m_ownerList->count() > 1
           || (ZDrovPage::isSingletonPage(type)
               && qobject_cast<ZDrovArdoPage *>(target->centralArea()->pageByType(type)));
}

void ZDrovSubPage::moveTo(ZDrovMainWindow *target, int index)
{
    const QPointer<ZDrovPage> ownPage = page();
    const QPointer<ZDrovMainWindow> source = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!ownPage || !target || target == source)
        return;

    target->setBeAttaching(true);
    const bool alone = movesWithoutPage(source, target);
    if (alone) {
        doMoveTo(target, index);
    } else {
        transferDockPanels(this, ownPage, source, target);
        ownPage->moveTo(target, index);
    }
    if (drovApp->isDrovShelllessMode()) {
        target->ensureClientPage(QCoreApplication::applicationName());
        if (alone)
            transferDockPanels(this, ownPage, source, target);
    }
    target->setBeAttaching(false);
}

bool ZDrovSubPage::getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *item)
{
    if (!drovApp || !item || !m_ownerList)
        return false;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovTabBar *tabBar = window ? window->tabBar() : nullptr;
    ZDrovTab *tab = tabBar ? tabBar->findTab(this) : nullptr;
    if (!tab)
        return false;

    item->tagId = m_workAreaItemId;
    item->type = pageType();
    if (item->suffix.isEmpty())
        item->suffix = subPageDefaultSuffix(pageType(), page());
    item->locked = tab->isLock();
    item->index = tabBar->indexOf(tab);
    item->name = m_windowTitle;
    return true;
}

bool ZDrovSubPage::getPageFastLinkInfo(QVariantMap &info)
{
    return page() && ZDrovFastLink::generateFastLinkInfoFromSubPage(page()->type(), info);
}

void ZDrovSubPage::drovJsapiPage(int command, int id, WId windowId)
{
    clientFor(pageType())->drovJsapiPage(command, id, windowId, {this, {}, {}, "ZDrovSubPage::drovJsapiPage"});
}
