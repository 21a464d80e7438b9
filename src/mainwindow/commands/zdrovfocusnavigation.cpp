/*
 * Drives keyboard navigation of a main window's header. An event filter on the header's focusable
 * widgets turns Tab, the arrows, Enter, Space, Escape and the mapped navigation key into focus
 * moves, clicks or a jump into the page. Two states are kept apart: m_enabled while the header
 * handles the keys, and m_documentNavigating while a hosted document moves its own focus. The
 * window is reached through mainWindow(), so with the accessibility mode off the lookups of
 * header, tab bar and page come back empty.
 */
#include "zdrovfocusnavigation.h"

#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/izaccessiblemenu.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/input/ztabfocushostchain.h"
#include "dozovov/widgets/zlitebutton.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "mainwindow/header/zdrovwindowtitlebutton.h"
#include "mainwindow/header/zdrovwindowtitlebuttongroup.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QKeyEvent>

ZDrovFocusNavigation::ZDrovFocusNavigation(QWidget *parent)
    : QObject(parent)
{
}

// Also null when the parent is not a main window, since the constructor accepts any widget.
ZDrovMainWindow *ZDrovFocusNavigation::mainWindow() const
{
    return dozovov::isAccessibilityKeyboardEnabled() ? qobject_cast<ZDrovMainWindow *>(parent()) : nullptr;
}

ZDrovPage *ZDrovFocusNavigation::currentPage() const
{
    const ZDrovCentralArea *area = mainWindow() ? mainWindow()->centralArea() : nullptr;
    return area ? area->currentPage() : nullptr;
}

ZTabFocusChain *ZDrovFocusNavigation::headerChain() const
{
    const ZDrovHeaderBarBase *header = mainWindow() ? mainWindow()->headerBar() : nullptr;
    if (!header)
        return nullptr;
    if (ZTabFocusChain *chain = ZTabFocusChain::of(header))
        return chain;
    // The header of a window of one page is its row of buttons alone, whose chain is the header's.
    return ZTabFocusChain::of(header->rightCorner());
}

QWidget *ZDrovFocusNavigation::focusWidgetInWindow() const
{
    // The focus widget is application-wide, so one that belongs to another main window has to
    // count as no focus here.
    QWidget *widget = QApplication::focusWidget();
    return widget && mainWindow() && ZDrovApplication::findRelativeDrovMainWindow(widget) == mainWindow() ? widget
                                                                                                          : nullptr;
}

void ZDrovFocusNavigation::setFocusNavigateEnabled(bool enabled)
{
    ZDrovMainWindow *window = mainWindow();
    // Returns before touching any state: a call made while the mode is off leaves m_enabled as it
    // was, and repeating the same value does nothing.
    if (!window || m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        // Focus frames are switched off only if focusByKeyboard switched them on; frames that were
        // on before stay. The exchange also resets the ownership for the next round.
        if (std::exchange(m_ownsFocusFrames, false))
            window->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
        return;
    }
    if (auto *hostChain = window->findChild<ZTabFocusHostChain *>(QString(), Qt::FindDirectChildrenOnly)) {
        hostChain->setNavRegionTabRetrictionMode(true);
        hostChain->update(true);
    }
    if (const ZTabFocusChain *chain = headerChain()) {
        // The filters stay installed after disabling, because a mouse press must still end a
        // document's own navigation; keys are ignored then through m_enabled. Installing the same
        // filter again adds no second entry in Qt, so enabling repeatedly does not handle a key
        // twice.
        for (QWidget *widget : chain->focusableWidgetsInChain())
            widget->installEventFilter(this);
    }
}

bool ZDrovFocusNavigation::setFocusNavigateState(bool navigating)
{
    // The result is the state in force: asking for true while the accessibility mode is off yields
    // false.
    m_documentNavigating = navigating && dozovov::isAccessibilityKeyboardEnabled();
    return m_documentNavigating;
}

// Walks the circular focus chain once, from the page round to itself. For the first edge it stops
// at the first match; for the last it keeps overwriting, so with stops A, B and C it returns A or
// C. Null means that the page has no usable stop.
QWidget *ZDrovFocusNavigation::pageEdgeControl(const QWidget *page, bool first)
{
    QWidget *edge = nullptr;
    for (QWidget *widget = page->nextInFocusChain(); widget && widget != page; widget = widget->nextInFocusChain()) {
        QWidget *control = widget;
        // The Tab policy is tested on the widget in the chain, but visibility and the enabled
        // state on the end of its proxy chain, because that is what would receive the focus.
        while (control->focusProxy())
            control = control->focusProxy();
        if (page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && control->isVisible()
            && control->isEnabled() && control->focusPolicy() != Qt::NoFocus) {
            edge = control;
            if (first)
                break;
        }
    }
    return edge;
}

void ZDrovFocusNavigation::closeFocusNavigate()
{
    setFocusNavigateEnabled(false);
    dozovov::clearFocusSilently(focusWidgetInWindow());
}

void ZDrovFocusNavigation::focusCurrentTab()
{
    if (const ZDrovTabBar *bar = mainWindow() ? mainWindow()->tabBar() : nullptr)
        focusByKeyboard(bar->currentTab(), Qt::TabFocusReason);
}

bool ZDrovFocusNavigation::headerHasFocus() const
{
    const ZTabFocusChain *chain = headerChain();
    QWidget *focused = focusWidgetInWindow();
    return chain && focused && chain->focusableWidgetsInChain().contains(focused);
}

void ZDrovFocusNavigation::focusHeaderBarEdge(bool first)
{
    if (const ZTabFocusChain *chain = headerChain())
        focusByKeyboard(first ? chain->firstFocusableWidget() : chain->lastFocusableWidget(),
                        first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ZDrovFocusNavigation::focusByKeyboard(QWidget *widget, Qt::FocusReason reason)
{
    // Callers pass on the results of chain and tab lookups unchecked, so null is expected. A
    // widget that is not null was found through mainWindow(), which is why the window is used
    // below without a test.
    if (!widget)
        return;
    if (QWidget *top = mainWindow()->window(); !top->testAttribute(Qt::WA_KeyboardFocusChange)) {
        top->setAttribute(Qt::WA_KeyboardFocusChange);
        m_ownsFocusFrames = true;
    }
    widget->setFocus(reason);
    widget->update();
}

bool ZDrovFocusNavigation::eventFilter(QObject *watched, QEvent *event)
{
    // The press that simulateClick sends passes through here too and must not count as the user
    // reaching for the mouse, which would end the navigation. A real press is not swallowed and
    // still reaches its widget.
    if (event->type() == QEvent::MouseButtonPress && !m_simulatingClick && mainWindow())
        handleMousePress();
    if (event->type() == QEvent::KeyPress && m_enabled && mainWindow())
        return handleKeyPress(watched, static_cast<QKeyEvent *>(event));
    return false;
}

// Needs a main window, which eventFilter has checked before any path leads here. Closing comes
// first because it clears the focus inside the window; done afterwards, it could take away the
// focus that the page has just received.
void ZDrovFocusNavigation::returnToPage()
{
    closeFocusNavigate();
    mainWindow()->focusInCurrentPage();
    if (ZDrovPage *page = currentPage())
        page->notifyClientAboutDrovCloseFocusNav();
}

void ZDrovFocusNavigation::handleMousePress()
{
    // A press ends whichever navigation is running. With the header mode off, the document flag is
    // cleared as it is read, so one press sends one notice and the next press sends none.
    if (m_enabled)
        returnToPage();
    else if (std::exchange(m_documentNavigating, false) && currentPage())
        currentPage()->notifyClientCloseFocusNavigate();
}

bool ZDrovFocusNavigation::handleKeyPress(QObject *watched, const QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // The control closes its tip first; the next Escape goes back to the page.
        if (watched->property(dozovov::KeyTipProperty).toBool())
            return false;
        returnToPage();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        const QPointer<QObject> receiver = watched;
        activateFocusWidget(watched, key);
        // The key goes on, unless the click has destroyed its receiver.
        return !receiver;
    }
    // Alt combinations are left alone, so Alt+Left does not move the focus. Escape, Enter and
    // Space have been dealt with above, with or without Alt.
    if (event->modifiers().testFlag(Qt::AltModifier))
        return false;

    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    // Tested before the switch, so a mapped key wins over the plain meaning of the same key.
    if (dozovov::isZAccessibilityKeyMapped(event, dozovov::NavigationKey)) {
        navigateIntoCurrentPage(shift ? ZTabFocusChain::NavKeyPreviousRegion : ZTabFocusChain::NavKeyNextRegion);
        return true;
    }
    switch (key) {
    // Going back can arrive as Tab with Shift held or as Backtab; both end in a backward move.
    case Qt::Key_Tab:
        return navigateFocus(!shift);
    case Qt::Key_Right:
        return navigateFocus(true);
    case Qt::Key_Backtab:
    case Qt::Key_Left:
        return navigateFocus(false);
    case Qt::Key_Down:
        // A control that opens a menu or a panel of its own, as the pointer opens it by resting there, opens it.
        if (IZAccessibleMenu::offered(qobject_cast<QWidget *>(watched)))
            return false;
        navigateIntoCurrentPage(ZTabFocusChain::NavKeyDown);
        return true;
    default:
        return false;
    }
}

void ZDrovFocusNavigation::activateFocusWidget(QObject *watched, int key)
{
    // Taken before returnToPage, which clears the focus and would leave nothing to click. The
    // guarded pointer turns null if that step destroys the control.
    const QPointer<QWidget> target = focusWidgetInWindow();
    const auto *receiver = qobject_cast<QWidget *>(watched);
    const bool inThisWindow = receiver && receiver->window() == mainWindow()->window();
    if (qobject_cast<ZDrovTab *>(watched))
        returnToPage();
    // Every button takes Space itself; the caption buttons, the avatar and the suite's own buttons take Enter too.
    const bool handlesKey = qobject_cast<ZDrovWindowTitleButton *>(target) || qobject_cast<ZDrovHeaderAvatar *>(target)
                            || qobject_cast<ZLiteButton *>(target)
                            || (key == Qt::Key_Space && qobject_cast<QAbstractButton *>(target));
    // Enter on a plain QAbstractButton gets a synthetic click, but Space on the same button does
    // not: the button clicks itself on Space and would act twice.
    if (target && inThisWindow && !handlesKey)
        simulateClick(target);
}

bool ZDrovFocusNavigation::navigateFocus(bool forward)
{
    QWidget *from = focusWidgetInWindow();
    if (!from)
        return false;
    QWidget *target = nullptr;
    const Qt::FocusReason reason = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (const ZTabFocusChain *chain = headerChain()) {
        // Only the edge in the direction of travel counts: the last control going forward, the
        // first going backward. Anywhere else target stays null and the neighbour in the chain is
        // looked up below.
        if (from == (forward ? chain->lastFocusableWidget() : chain->firstFocusableWidget())) {
            // Past the header's edge the keys go on into a page of the shell's own, whose controls and the header's
            // make one cycle; a document window navigates by itself, and the header's ends meet.
            ZDrovPage *page = currentPage();
            if (QWidget *control =
                    page && !ZDrovPage::isDocumentPage(page->type()) ? pageEdgeControl(page, forward) : nullptr) {
                setFocusNavigateEnabled(false);
                control->setFocus(reason);
                return true;
            }
            target = forward ? chain->firstFocusableWidget() : chain->lastFocusableWidget();
        }
    }
    if (!target)
        target =
            forward ? ZTabFocusChain::findNextFocusableWidget(from) : ZTabFocusChain::findPrevFocusableWidget(from);
    if (target)
        target->setFocus(reason);
    // A false result lets the key travel on to the watched widget.
    return target != nullptr;
}

void ZDrovFocusNavigation::navigateIntoCurrentPage(int kind)
{
    // Guarded so that the second test below notices a page that was destroyed while its tab was
    // being activated.
    const QPointer<ZDrovPage> page = currentPage();
    if (!page)
        return;
    const auto *documentPage = ZDrovPage::isDocumentPage(page->type()) ? qobject_cast<ZDrovArdoPage *>(page) : nullptr;
    // A document in a client window takes the navigation over: the header mode closes and the
    // document flag is set, so a later mouse press seen by the filter tells the page to stop. For
    // other pages this method leaves the header mode as it is.
    if (documentPage && documentPage->currentPageWidgetType() == ZDrovArdoPage::ClientWindow) {
        closeFocusNavigate();
        m_documentNavigating = true;
    }
    const ZDrovSubPage *subPage = page->subPages() ? page->subPages()->currentSubPage() : nullptr;
    if (subPage && subPage->getTab())
        subPage->getTab()->activate();
    if (page)
        page->notifyClientFocusNavigate(kind);
}

void ZDrovFocusNavigation::simulateClick(QWidget *widget)
{
    // A widget with no width or no height has no centre to click.
    if (!widget->rect().isValid())
        return;
    // Handling the press or the release may destroy the target or this object, so both are guarded
    // and tested again before each event and before the flags are reset.
    const QPointer<ZDrovFocusNavigation> self = this;
    const QPointer<QWidget> target = widget;
    const QPoint center(widget->width() / 2, widget->height() / 2);
    m_simulatingClick = true;
    // The click is the keys': what it opens takes them.
    widget->setProperty(dozovov::KeyActivationProperty, true);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        if (!self || !target)
            break;
        QMouseEvent event(type, center, target->mapToGlobal(center), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    if (target)
        target->setProperty(dozovov::KeyActivationProperty, false);
    if (self)
        m_simulatingClick = false;
}
