/*
 * Stands for one tab in the taskbar: it hands over the tab's title, icon and requests for new
 * pictures, and turns a click or a close on the button into the same action on the tab. The proxy
 * is a child of its tab, and the main window is looked up for each action. Every path therefore
 * copes with a tab or window that has gone, and the handlers do nothing then.
 */
#include "zdrovtaskbartabwin.h"

#include "app/zdrovapplication.h"
#include "izdrovtaskbar.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windowlock.h"
#include "os/x11/windows.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/modaldialogover.h"
#include "zdrovtaskbarregister.h"

#include <QTimer>

namespace {

constexpr int IconSide = 48;
constexpr int PromptCheckDelayMs = 1000;

bool restoresForPrompts()
{
    static const bool on = readTaskbarAppSetting("check_restore_on_taskbar_tab_close", true).toBool();
    return on;
}

} // namespace

ZDrovTaskbarTabWin::ZDrovTaskbarTabWin(ZDrovTab *tab, const QString &appId, ZDrovTaskbarRegister *owner)
    : QObject(tab)
    , m_tab(tab)
    , m_appId(appId)
    , m_register(owner)
{
    updateTitle();
    updateIcon();
}

ZDrovTaskbarTabWin::~ZDrovTaskbarTabWin()
{
    // A tab that is deleting its children is no ZDrovTab any more, though the guard still points at it.
    if (auto *tab = qobject_cast<ZDrovTab *>(parent()))
        tab->setTaskBarProxyTabWin(nullptr);
}

ZDrovMainWindow *ZDrovTaskbarTabWin::mainWindow() const
{
    // Not stored, so the answer is that of the moment. A window in hand also proves that m_tab is
    // not null.
    return m_tab ? ZDrovApplication::findRelativeDrovMainWindow(m_tab.data()) : nullptr;
}

QString ZDrovTaskbarTabWin::windowTitle() const
{
    return mainWindow() ? m_tab->titleText() : QString();
}

bool ZDrovTaskbarTabWin::isCurrentTab() const
{
    const ZDrovMainWindow *window = mainWindow();
    return window && window->tabBar() && !isBehind(window);
}

// A window without a tab bar has nothing to switch to, so its tab does not count as behind.
bool ZDrovTaskbarTabWin::isBehind(const ZDrovMainWindow *window) const
{
    return window->tabBar() && window->tabBar()->currentTab() != m_tab;
}

void ZDrovTaskbarTabWin::invalidateIconicBitmaps()
{
    IZDrovTaskbar::instance().invalidateTabPictures(this);
}

void ZDrovTaskbarTabWin::updateIcon()
{
    QIcon icon = m_tab ? m_tab->icon() : QIcon();
    // A tab without an icon borrows its window's. If that is null too, the button keeps the one it
    // has.
    if (const ZDrovMainWindow *window = mainWindow(); window && icon.isNull())
        icon = window->windowIcon();
    if (!icon.isNull())
        IZDrovTaskbar::instance().setTabIcon(this, icon.pixmap(IconSide));
}

void ZDrovTaskbarTabWin::updateTitle()
{
    IZDrovTaskbar::instance().setTabTitle(this, windowTitle());
}

void ZDrovTaskbarTabWin::onActivate()
{
    // Showing a window and activating a tab can run other code that deletes either, hence the
    // guarded pointers and the second test of window below.
    const QPointer<ZDrovMainWindow> window = mainWindow();
    if (!window)
        return;
    // Settled before the window is shown. It is null for the current tab, which needs no
    // activation.
    const QPointer<ZDrovTab> behind = isBehind(window) ? m_tab : nullptr;
    const bool windowFirst = drovApp->isDrovShelllessMode();
    if (windowFirst)
        window->showToFront();
    if (behind)
        behind->activate();
    if (!windowFirst && window)
        window->showToFront();
}

void ZDrovTaskbarTabWin::onGetIcon()
{
    // The current page can change while it is on the screen; a tab behind it keeps the picture
    // taken when it was left.
    if (isCurrentTab())
        invalidateIconicBitmaps();
}

void ZDrovTaskbarTabWin::onClose()
{
    const ZDrovMainWindow *window = mainWindow();
    // While a dialog or menu is open or the window is disabled, closing is refused, as it would
    // act behind what the user must answer first.
    if (!window || isBehindModalDialog(window) || QApplication::activePopupWidget()
        || !os::isWindowEnabled(window->winId()))
        return;
    // Started before tryClose(), which may not return until a prompt is answered. If the tab
    // closes at once, the proxy goes with it and the timer never calls.
    if (restoresForPrompts() && window->isMinimized())
        QTimer::singleShot(PromptCheckDelayMs, this, &ZDrovTaskbarTabWin::onCheckMinimizedModalState);
    m_tab->tryClose();
}

/// Closing has raised a prompt, which nobody would see while its window is minimised.
void ZDrovTaskbarTabWin::onCheckMinimizedModalState()
{
    ZDrovMainWindow *window = mainWindow();
    // No modal dialog on the stack means that closing asked nothing, and the window may stay
    // minimised.
    if (!window || drovApp->getDrovModalStack().isEmpty() || !(window->isMinimized() || window->isVisible()))
        return;
    // Read before the window is restored, since restoring can move the focus away from the prompt.
    const os::WindowId focus = os::focusWindow();
    // Clears this one flag, so a maximised window comes back maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // The focus goes back only to a visible window whose top level belongs to this main window,
    // which is the prompt's case.
    if (os::isWindowVisible(focus) && os::ownerWindow(os::topLevelWindow(focus)) == window->winId())
        os::setFocusWindow(focus);
}
