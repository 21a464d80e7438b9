/*
 * Holds a window's pages in a stack and keeps the page shown in step with the active subpage. An
 * activated subpage leads to setCurrentPage(), which moves the focus, switches the stack and tells
 * both pages; the stack's own signal then announces the new page. When the stack runs empty, the
 * same signal leads back to the start tab. Tables by type, script key and application id find
 * single pages, and removePage() must clear them together with the stack.
 */
#include "zdrovcentralarea_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/theme/zdrawhelper.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "scriptpagekey.h"
#include "util/account/cloudloginreadiness.h"
#include "util/settings/log.h"
#include "zdrovcentralsubpages.h"

#include <QChildEvent>
#include <QFileInfo>
#include <QStackedLayout>

namespace {

constexpr uint Active = 1;
constexpr uint Inactive = 0;

QString surfaceName(ZDrovPluginWidget::WidgetType type)
{
    const QString library = ZDrovPluginWidget::getLibraryName(type);
    // baseName() ends at the first dot, so "libpage.so.2" gives "libpage".
    return library.isEmpty() ? ZDrovPluginWidget::convertWidgetType(type) : QFileInfo(library).baseName();
}

} // namespace

ZDrovCentralArea::ZDrovCentralArea(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<ZDrovCentralAreaPrivate>(this))
{
    // The private object must exist before any child is added, because ChildAdded reaches event(),
    // which reads d->addingType.
    d->subPages = new ZDrovCentralSubPages(this);
    d->focusChain = new ZTabFocusChain(this, false);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    d->stack = new QStackedLayout(this);
    // The private object is the receiver and is destroyed before QWidget deletes the children, so
    // signals sent during that deletion no longer reach the slots.
    connect(d->stack, &QStackedLayout::currentChanged, d.get(), &ZDrovCentralAreaPrivate::on_currentChanged);
    connect(d->subPages, &ZDrovSubPages::subPageActivated, d.get(), &ZDrovCentralAreaPrivate::on_subpageActived);
}

ZDrovCentralArea::~ZDrovCentralArea() = default;

void ZDrovCentralArea::removePage(ZDrovPage *page)
{
    if (!page)
        return;
    // The tables go first: an emptied stack brings the start page back, which must not find the page that is leaving.
    if (d->typeSingletons.value(page->type()) == page)
        d->typeSingletons.remove(page->type());
    if (ZDrovPage::isPageJSApiBrowserWidgetType(page->type()))
        d->scriptPages.remove(scriptPageKey(page));
    d->appIdSingletons.remove(page->property(d->AppIdSingletonProperty).toString());
    d->focusChain->remove(page);
    // removeWidget() does not delete the page, so the listeners of pageRemoved() still get a live
    // object.
    d->stack->removeWidget(page);
    emit pageRemoved(page);
}

ZDrovPage *ZDrovCentralArea::currentPage() const
{
    return qobject_cast<ZDrovPage *>(d->stack->currentWidget());
}

void ZDrovCentralArea::setCurrentPage(ZDrovPage *page)
{
    if (!page)
        return;
    ZPerfScope perf("ZDrovCentralArea::setCurrentPage");
    ZxLoggerLite::writeInfo(moduleTagName(), QStringLiteral("[%1] index: %2, type: %3")
                                                 .arg("ZDrovCentralArea::setCurrentPage")
                                                 .arg(pageIndex(page))
                                                 .arg(page->type()));
    // Guarded, because a listener to the signals sent below may delete the page that goes.
    const QPointer<ZDrovPage> previous = currentPage();
    if (page == previous)
        return;

    emit currentPageAboutToChange(previous, page);
    // Keys left on the page that goes would be handed by the stack to the first control of the page that comes and kept
    // there, before that page could give them to the control that had them last: the page that comes gives them to
    // its own control as it is activated, and only a page that keeps none has them go to its first control.
    QWidget *focused = window()->focusWidget();
    const bool keysLeave = previous && (focused == previous || previous->isAncestorOf(focused));
    if (keysLeave)
        dozovov::clearFocusSilently(focused);
    // The page must already be in the stack, or the stack does not switch. currentPageChanged() is
    // sent from within this call, before the old page is deactivated and the new one activated.
    d->stack->setCurrentWidget(page);
    if (previous)
        previous->pageDeactivated(Inactive, 0, false);
    page->pageActivated(Active, 0, false);
    if (keysLeave && window()->focusWidget() == page) {
        // The focus chain is a ring that also runs through widgets outside the page, hence the
        // test for ancestry and the stop on coming back to the page. isVisibleTo() holds even
        // while the window itself is hidden.
        for (QWidget *next = page->nextInFocusChain(); next != page; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !next->focusProxy() && next->isVisibleTo(page)
                && next->isEnabled() && page->isAncestorOf(next)) {
                next->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

// Unlike the other overload, this one gives the page the focus, even when it was current already.
// An index out of range does nothing.
void ZDrovCentralArea::setCurrentPage(int index)
{
    if (ZDrovPage *page = pageAt(index)) {
        setCurrentPage(page);
        page->setFocus(Qt::OtherFocusReason);
    }
}

// Tells the current page again that it is active, without a switch, which setCurrentPage() would
// skip for the same page.
void ZDrovCentralArea::activeCurrentPage()
{
    if (ZDrovPage *page = currentPage())
        page->pageActivated(Active, 0, false);
}

void ZDrovCentralArea::activateJSApiBrowserPage(qint64 windowId)
{
    // The id is the number from scriptPageKey(). An unknown one gives null, which setCurrentPage()
    // ignores.
    setCurrentPage(d->scriptPages.value(windowId));
}

QList<ZDrovPage *> ZDrovCentralArea::pages() const
{
    QList<ZDrovPage *> pages;
    for (int index = 0; index < pageCount(); ++index)
        pages.append(pageAt(index));
    return pages;
}

int ZDrovCentralArea::pageCount() const
{
    return d->stack->count();
}

ZDrovPage *ZDrovCentralArea::pageAt(int index) const
{
    return qobject_cast<ZDrovPage *>(d->stack->widget(index));
}

int ZDrovCentralArea::pageIndex(ZDrovPage *page) const
{
    // Gives -1 for a page that is not in this stack; on_subpageActived() relies on that.
    return d->stack->indexOf(page);
}

ZDrovPage *ZDrovCentralArea::pageByType(WidgetType type) const
{
    return d->typeSingletons.value(type);
}

ZDrovCentralSubPages *ZDrovCentralArea::subPages() const
{
    return d->subPages;
}

ZDrovStartPageProxySubPage *ZDrovCentralArea::startPageProxySubPage() const
{
    // Only the first subpage is looked at, so the start tab is found only while it stands in
    // front.
    return d->subPages->count() > 0 ? qobject_cast<ZDrovStartPageProxySubPage *>(d->subPages->subPageAt(0)) : nullptr;
}

bool ZDrovCentralArea::handToStartPage(const QString &command)
{
    if (command.isEmpty())
        return false;
    // Stays in force until the function returns, so it covers the activation, the switch and the
    // command.
    const ZWorkspaceStatusRequestBlocker blocker;
    if (ZDrovStartPageProxySubPage *proxy = startPageProxySubPage())
        proxy->activate(QString(), true);
    // Looked up only after the tab is activated, so that a page which the activation adds is
    // found. Without one the result is false, though the tab may have been activated.
    ZDrovPage *startPage = pageByType(ZDrovPluginWidget::pageStartPage);
    if (!startPage)
        return false;
    setCurrentPage(startPage);
    startPage->notify(command);
    return true;
}

void ZDrovCentralArea::onSetClosing()
{
    d->closing = true;
}

bool ZDrovCentralArea::event(QEvent *event)
{
    // The child may still be under construction here, when only isWidgetType() can be relied on
    // and a cast to its own class would fail. Children that arrive while no page type is being
    // added get no name.
    if (event->type() == QEvent::ChildAdded && d->addingType != ZDrovPluginWidget::invalidWidgetType) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        const QString name = surfaceName(d->addingType);
        if (child->isWidgetType() && !name.isEmpty())
            ZDrawHelper::regUISurface(static_cast<QWidget *>(child), name);
    }
    return QWidget::event(event);
}

void ZDrovCentralAreaPrivate::on_currentChanged(int index)
{
    if (ZDrovPage *page = q->pageAt(index)) {
        emit q->currentPageChanged(page);
        return;
    }
    // The index is -1 once the last page has left. The start tab is activated only if the
    // application wants a start page and the tab itself asks for it.
    ZDrovStartPageProxySubPage *startTab = q->startPageProxySubPage();
    if (startTab && drovApp && drovApp->shouldInitStartPage() && startTab->needActive())
        startTab->activate(QString(), true);
}

void ZDrovCentralAreaPrivate::on_subpageActived(ZDrovSubPage *subPage)
{
    // A subpage on its way to another window, or one whose page is not in this stack, must not
    // switch the page here.
    if (subPage && !subPage->isIndividualWindowTransferring() && subPage->isVisible() && subPage->page()
        && q->pageIndex(subPage->page()) >= 0)
        q->setCurrentPage(subPage->page());
}
