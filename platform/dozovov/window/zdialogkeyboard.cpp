#include "zdialogkeyboard_p.h"

#include "os/x11/windows.h"

#include <QApplication>
#include <QWindow>

namespace {

/// How long after a dialog has closed a move of the keyboard is the window manager's answer to the close, rather than
/// the user's own pick.
constexpr int HandoutTimeMs = 1500;
/// Owners beyond this many are not followed: a loop of owners would otherwise never end.
constexpr int MaxOwners = 16;

bool isDialog(const QWidget *widget)
{
    return widget->isWindow() && (widget->windowType() == Qt::Dialog || widget->windowType() == Qt::Sheet);
}

/// A window that the window manager hands the keyboard to as it comes up, unlike a menu or a tip.
bool takesKeyboard(const QWidget *widget)
{
    return isDialog(widget) || (widget->isWindow() && widget->windowType() == Qt::Window);
}

/// The shown dialog of this program that a dialog belongs to, if there is one.
QWidget *ownerDialog(QWidget *dialog)
{
    QWidget *owner = nullptr;
    if (const QWindow *handle = dialog->windowHandle(); handle && handle->transientParent())
        owner = QWidget::find(handle->transientParent()->winId());
    if (!owner)
        owner = QWidget::find(WId(os::ownerWindow(dialog->internalWinId())));
    return owner && owner != dialog && isDialog(owner) && owner->isVisible() && owner->internalWinId() ? owner
                                                                                                       : nullptr;
}

} // namespace

ZDialogKeyboard::ZDialogKeyboard()
{
    qApp->installNativeEventFilter(this);
}

ZDialogKeyboard::~ZDialogKeyboard()
{
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

void ZDialogKeyboard::inspect(QObject *receiver, const QEvent *event)
{
    if (!receiver->isWidgetType())
        return;
    auto *widget = static_cast<QWidget *>(receiver);
    if (event->type() == QEvent::WindowActivate && widget->isWindow()) {
        m_lastActive = widget;
        if (m_shown && m_shown->window == widget)
            m_shown.reset();
    } else if (event->type() == QEvent::Hide && !event->spontaneous() && isDialog(widget)) {
        dialogClosed(widget);
    } else if (event->type() == QEvent::Show && !event->spontaneous() && takesKeyboard(widget)) {
        // A window that the program shows meanwhile is where it leads the user on.
        m_handout.reset();
        m_shown = Shown{widget, QDeadlineTimer(HandoutTimeMs)};
    }
}

QWidget *ZDialogKeyboard::shownWindowAwaiting(const QWidget *closed) const
{
    if (!m_shown || !m_shown->window || m_shown->window == closed || !m_shown->window->isVisible()
        || !m_shown->window->internalWinId() || m_shown->deadline.hasExpired())
        return nullptr;
    return m_shown->window;
}

void ZDialogKeyboard::dialogClosed(QWidget *dialog)
{
    const os::WindowId closedId = dialog->internalWinId();
    if (!closedId)
        return;
    // The toolkit may take the dialog for inactive, and the server have moved the keyboard out of it, before it tells
    // of the close.
    // The window manager may also have named it the active window before either.
    if (m_lastActive != dialog && QApplication::activeWindow() != dialog
        && !os::isSameOrInside(os::focusWindow(), closedId) && os::activeWindow() != closedId)
        return;
    QWidget *owner = ownerDialog(dialog);
    if (!owner)
        return;
    // The program may show the window that it leads on to just before it closes the dialog: that window is due the
    // keyboard, which the window manager may leave with another window, or hand it as it maps it and then hand on
    // from the closed dialog all the same.
    QWidget *shown = shownWindowAwaiting(dialog);
    if (shown)
        owner = shown;
    Handout handout{owner, os::WindowId(owner->internalWinId()), closedId, {}, QDeadlineTimer(HandoutTimeMs), !!shown};
    for (os::WindowId next = os::ownerWindow(handout.ownerId);
         next && !handout.owners.contains(next) && handout.owners.size() < MaxOwners; next = os::ownerWindow(next))
        handout.owners.append(next);
    m_handout = std::move(handout);
}

bool ZDialogKeyboard::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    // The server's word that a window has the keyboard, and a request for its activation, can come after the program
    // has hidden the window, where the window manager was slow to hand it there: the toolkit would take the hidden
    // window for the active one, and give it what the user types next, wherever the keyboard went on to.
    if (const os::WindowId focused = os::keyboardGivenTo(eventType, message)) {
        const QWidget *widget = QWidget::find(WId(focused));
        if (widget && !widget->window()->isVisible())
            return true;
    }
    if (!m_handout)
        return false;
    if (!m_handout->owner || !m_handout->owner->isVisible() || m_handout->deadline.hasExpired()) {
        m_handout.reset();
        return false;
    }
    // A window of this program hears at once that it has the keyboard; the window manager names the window of
    // another that it hands it to.
    os::WindowId keyboard = os::keyboardArrival(eventType, message);
    if (!keyboard) {
        if (!os::isActiveWindowChange(eventType, message))
            return false;
        keyboard = os::activeWindow();
    }
    if (settle(keyboard))
        m_handout.reset();
    return false;
}

bool ZDialogKeyboard::settle(os::WindowId keyboard)
{
    // The window manager may hold the keyboard itself, or leave it nowhere, for a moment.
    if (!keyboard || os::isSameOrInside(keyboard, m_handout->closedId))
        return false;
    if (os::isSameOrInside(keyboard, m_handout->ownerId))
        return !m_handout->untilDeadline;
    // A user who has gone to another program meanwhile keeps the keyboard there.
    const os::WindowId top = os::topLevelWindow(keyboard);
    if (!os::isOwnWindow(top) && !m_handout->owners.contains(top))
        return true;
    os::activateWindow(m_handout->ownerId);
    return !m_handout->untilDeadline;
}
