/*
 * Adds the close items to a tab's menu and carries them out. Closing one tab goes straight to the
 * tab, while the row for several tabs works on a batch: closableTabs picks the tabs, closeBatch
 * marks their sub pages with a close mode, and closeSubPages sorts these by page for a close
 * handler. closableTabs also decides which choices the row offers, so what is enabled and what
 * gets closed follow one rule. The row is a widget inside the menu, so the event handlers at the
 * end divide keys, pointer moves and clicks between the two.
 */
#include "zdrovtabmenu.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zlitemenuactionbase.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/core/zdrovtabbar2024.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovtabcloseotherwidget.h"

#include <QKeyEvent>
#include <QWidgetAction>

// A bar with a scrolling strip answers from the strip, and a ZDrovTabBar2024 without one gives the
// tabs of its flexible layout. A null bar or another kind of bar gives an empty list, so there is
// nothing to close.
QList<ZDrovTab *> tabsOfTabBar(const ZDrovTabBar *bar)
{
    if (const ZDrovSubTabBar *strip = bar ? bar->scrollTabBar() : nullptr)
        return strip->tabs();
    if (const auto *bar2024 = qobject_cast<const ZDrovTabBar2024 *>(bar))
        return bar2024->tabsOf(ZDrovTabBar2024::FlexibleLayout);
    return {};
}

// This tab

void ZDrovTabMenu::addTabCloseAction()
{
    connect(addItem("symbol_cross_two_zd", tr("close"), "closeAction", "tabMenu_close"), &QAction::triggered, this,
            &ZDrovTabMenu::onCloseAction);
}

void ZDrovTabMenu::onCloseAction()
{
    // The QPointer turns null if the calls on the sub page destroy the tab, so tryClose is not
    // reached on a dead one.
    const QPointer<ZDrovTab> closing = tab();
    if (ZDrovSubPage *shown = subPage()) {
        shown->setCloseMode(ZDrovSubPage::ClosedByMenu);
        if (shown->isOpenPreviewLoading())
            closing->openPreviewBreakIO(shown);
    }
    if (closing)
        closing->tryClose();
}

// Several tabs

void ZDrovTabMenu::addTabCloseOtherAction()
{
    // Without the row, m_closeOtherWidget and its action stay unset, which is why the key and
    // mouse handlers test for them.
    if (m_menuSource == FromCrossTerminalPanel || !isTabVisible())
        return;

    using Row = ZDrovTabCloseOtherWidget;
    m_closeOtherWidget = new Row(tr("close other tabs"), this);
    // Worked out once, as the row is built; tabs that open or close later do not change the
    // choices here.
    m_closeOtherWidget->setChoicesEnabled(hasOtherTab(), hasRightTab());
    connect(m_closeOtherWidget, &Row::hover, this, &ZDrovTabMenu::onCloseOtherWidgetHover);
    // Slots run in the order of connection. For the right and all choices the batch closes before
    // closeRightTab or closeAllTab is passed on, while for the other tabs closeOtherTab goes first
    // and the closing follows.
    connect(m_closeOtherWidget, &Row::closeRightTab, this, &ZDrovTabMenu::onCloseRightTab);
    connect(m_closeOtherWidget, &Row::closeRightTab, this, &ZDrovTabMenu::closeRightTab);
    connect(m_closeOtherWidget, &Row::closeAllTab, this, &ZDrovTabMenu::onCloseAllTab);
    connect(m_closeOtherWidget, &Row::closeAllTab, this, &ZDrovTabMenu::closeAllTab);
    connect(m_closeOtherWidget, &Row::closeOtherTab, this, &ZDrovTabMenu::closeOtherTab);
    connect(m_closeOtherWidget, &Row::closeOtherTab, this, &ZDrovTabMenu::onCloseOtherAction);

    m_closeOtherWidgetAction = new QWidgetAction(this);
    m_closeOtherWidgetAction->setObjectName(QStringLiteral("closeOtherWidgetAction"));
    m_closeOtherWidgetAction->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("tabMenu_closeOther"));
    m_closeOtherWidgetAction->setDefaultWidget(m_closeOtherWidget);
    // The menu's item, which a screen reader hears as the arrow keys reach the row, is named by the action's text.
    m_closeOtherWidgetAction->setText(tr("close other tabs"));
    addAction(m_closeOtherWidgetAction);
}

// Gives an empty list unless the window has a tabbed header bar. Hidden and fixed tabs are left
// out of each batch, the menu's own tab included. With tabs A, B, C and D, the menu on B and D
// fixed, Others gives A and C, Right gives C, and All gives A, B and C.
QList<ZDrovTab *> ZDrovTabMenu::closableTabs(Batch batch) const
{
    const ZDrovMainWindow *window = tab() ? ZDrovApplication::findRelativeDrovMainWindow(this) : nullptr;
    const ZDrovHeaderBarBase *header = window ? window->headerBar() : nullptr;
    if (!header || header->getHeaderBarType() != ZDrovHeaderBarBase::TabbedHeaderBar)
        return {};

    QList<ZDrovTab *> chosen;
    const QList<ZDrovTab *> tabs = tabsOfTabBar(header->tabBar());
    // A fixed tab stands before all of these, so each of them lies to its right.
    bool passedOwnTab = tab()->isLock() && !tabs.contains(tab());
    for (ZDrovTab *candidate : tabs) {
        const bool own = candidate == tab();
        const bool inBatch = batch == Batch::All || (batch == Batch::Others ? !own : passedOwnTab);
        if (inBatch && candidate->isVisible() && !candidate->isLock())
            chosen.append(candidate);
        // Updated after the test, so the menu's own tab does not count as one to its right.
        passedOwnTab |= own;
    }
    return chosen;
}

bool ZDrovTabMenu::hasOtherTab() const
{
    return !closableTabs(Batch::Others).isEmpty();
}

bool ZDrovTabMenu::hasRightTab() const
{
    return !closableTabs(Batch::Right).isEmpty();
}

void ZDrovTabMenu::onCloseOtherAction()
{
    const ZTraceSpanScope span("drov.tabMenu.closeOther");
    if (subPage() && !subPage()->isOpenPreviewLoading())
        tab()->openPreviewBreakIO(subPage());
    closeBatch(Batch::Others);
}

void ZDrovTabMenu::onCloseRightTab()
{
    const ZTraceSpanScope span("drov.tabMenu.closeRight");
    closeBatch(Batch::Right);
}

void ZDrovTabMenu::onCloseAllTab()
{
    const ZTraceSpanScope span("drov.tabMenu.closeAll");
    ZPerfScope perf("ZDrovTabMenu::onCloseAllTab");
    if (subPage())
        tab()->openPreviewBreakIO(subPage());
    closeBatch(Batch::All);
}

void ZDrovTabMenu::closeBatch(Batch batch)
{
    emit beforeHide();
    hide();

    const auto mode = batch == Batch::Others  ? ZDrovSubPage::ClosedByMenuOtherTabs
                      : batch == Batch::Right ? ZDrovSubPage::ClosedByMenuRightTabs
                                              : ZDrovSubPage::ClosedByMenuAllTabs;
    // Guarded pointers, because breaking off one preview may destroy other sub pages;
    // closeSubPages skips those that have become null.
    QList<QPointer<ZDrovSubPage>> subPages;
    const QList<ZDrovTab *> tabs = closableTabs(batch);
    for (const ZDrovTab *closing : tabs) {
        if (ZDrovSubPage *shown = closing->subPage()) {
            shown->setCloseMode(mode);
            subPages.append(shown);
        }
    }
    if (subPages.isEmpty())
        return;

    for (const QPointer<ZDrovSubPage> &shown : qAsConst(subPages)) {
        if (batch == Batch::Right && shown && shown->isOpenPreviewLoading() && shown->getTab())
            shown->getTab()->openPreviewBreakIO(shown);
    }
    // The switch belongs to the whole application, so a return placed between these two calls
    // would leave the animation off for all its tabs.
    drovApp->setTabCAAnimationEnable(false);
    closeSubPages(subPages);
    drovApp->setTabCAAnimationEnable(true);
}

void ZDrovTabMenu::closeSubPages(const QList<ZDrovSubPage *> &subPages)
{
    closeSubPages(QList<QPointer<ZDrovSubPage>>(subPages.begin(), subPages.end()));
}

void ZDrovTabMenu::closeSubPages(const QList<QPointer<ZDrovSubPage>> &subPages)
{
    if (subPages.isEmpty())
        return;

    // The hash has no dependable order, so this list keeps the pages in the order in which they
    // first appear.
    QList<ZDrovPage *> pages;
    QHash<ZDrovPage *, QList<ZDrovSubPage *>> groups;
    for (ZDrovSubPage *subPage : subPages) {
        ZDrovPage *page = subPage ? subPage->page() : nullptr;
        if (!page || !page->subPages())
            continue;
        if (!groups.contains(page))
            pages.append(page);
        groups[page].append(subPage);
    }

    QList<ZDrovPage *> wholePages;
    QList<ZDrovSubPage *> singleSubPages;
    for (ZDrovPage *page : qAsConst(pages)) {
        const QList<ZDrovSubPage *> &group = groups[page];
        // A page goes whole when the batch holds all its sub pages: three of three close as one
        // page, two of three singly. Sub pages of document pages go singly either way. Only the
        // sizes are compared, so the list must name each sub page once.
        if (!ZDrovPage::isDocumentPage(page->type()) && page->subPages()->subPageList().size() == group.size())
            wholePages.append(page);
        else
            singleSubPages += group;
    }
    (new ZDrovCloseHandler(wholePages, singleSubPages))->run();
}

// The row's share of the menu's input

void ZDrovTabMenu::onCloseOtherWidgetHover()
{
    setActiveAction(m_closeOtherWidgetAction);
}

void ZDrovTabMenu::keyPressEvent(QKeyEvent *event)
{
    // With keyboard accessibility the row has the focus and gets the key itself.
    const bool confirms = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (confirms && m_closeOtherWidget && activeAction() == m_closeOtherWidgetAction
        && !dozovov::isAccessibilityKeyboardEnabled()) {
        // Triggering the row can close tabs and destroy this menu, so the menu is watched before
        // the key is passed on.
        const QPointer<ZDrovTabMenu> self = this;
        m_closeOtherWidget->selectedTrigger();
        if (!self)
            return;
    }
    ZDrovTabWebAppMenu::keyPressEvent(event);
}

void ZDrovTabMenu::mouseMoveEvent(QMouseEvent *event)
{
    // Read before the base handler, which can clear the active action. If the pointer has left the
    // row without reaching another item, the row's own selection must be cleared here.
    const bool rowWasActive = m_closeOtherWidget && activeAction() == m_closeOtherWidgetAction;
    ZDrovTabWebAppMenu::mouseMoveEvent(event);
    if (rowWasActive && !activeAction() && isVisible())
        m_closeOtherWidget->setSelected(false);
}

void ZDrovTabMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on something that is disabled leaves the menu open.
    if (const QAction *action = actionAt(event->pos())) {
        // An item made of several parts can be enabled as a whole while the part under the pointer
        // is not, hence the second test with the global position. The row answers for itself
        // through canTrigger.
        const auto *composite = qobject_cast<const ZLiteMenuActionBase *>(action);
        if (!action->isEnabled() || (composite && !composite->isMenuActionWidgetEnabled(event->globalPos()))
            || (action == m_closeOtherWidgetAction && !m_closeOtherWidget->canTrigger(false)))
            return;
    }
    ZDrovTabWebAppMenu::mouseReleaseEvent(event);
}
