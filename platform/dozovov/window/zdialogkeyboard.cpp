#include "zdialogkeyboard_p.h"

#include "os/x11/userinput.h"
#include "os/x11/windows.h"

#include <QApplication>
#include <QWindow>
#include <private/qguiapplication_p.h>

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
    // The program may show the window that it leads on to just before it closes the dialog: that window is due the
    // keyboard, which the window manager may leave nowhere or with another window, or hand it as it maps it and then
    // hand on from the closed dialog all the same.
    QWidget *const shown = shownWindowAwaiting(dialog);
    QWidget *const owner = shown ? shown : ownerDialog(dialog);
    if (!owner || (shown && !ownerDialog(dialog)))
        return;
    Handout handout{owner, os::WindowId(owner->internalWinId()), closedId, {}, QDeadlineTimer(HandoutTimeMs), !!shown};
    for (os::WindowId next = os::ownerWindow(handout.ownerId);
         next && !handout.owners.contains(next) && handout.owners.size() < MaxOwners; next = os::ownerWindow(next))
        handout.owners.append(next);
    // The toolkit may take the dialog for inactive, and the server have moved the keyboard out of it, before it tells
    // of the close.
    // The window manager may also have named it the active window before either.
    const os::WindowId keyboard = os::focusWindow();
    const bool hadKeyboard = m_lastActive == dialog || QApplication::activeWindow() == dialog
                             || os::isSameOrInside(keyboard, closedId) || os::activeWindow() == closedId;
    // The window manager may have begun to hand the keyboard on before the program heard that the dialog had it: the
    // window shown in its place takes it unless it has gone to another program or to a window that leads elsewhere.
    m_handout = std::move(handout);
    if (!hadKeyboard
        && !(shown
             && (os::isKeyboardWithNobody() || os::isSameOrInside(keyboard, m_handout->ownerId)
                 || isMisplaced(keyboard))))
        m_handout.reset();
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
    // A press into a window of this program is the user's own pick, which the window manager may have answered by
    // handing that window the keyboard before the press reached the program: the window keeps it, or has it back.
    if (const os::WindowId pressed = os::userPressWindow(eventType, message); pressed && os::isOwnWindowId(pressed)) {
        const os::WindowId top = os::topLevelWindow(pressed);
        const QWidget *const picked = QWidget::find(WId(top));
        // A menu, a tip or a notice that is pressed takes no keyboard.
        const bool given = !os::isSameOrInside(pressed, m_handout->ownerId) && picked && takesKeyboard(picked)
                           && picked->windowHandle()
                           && !QGuiApplicationPrivate::instance()->isWindowBlocked(picked->windowHandle())
                           && os::isSameOrInside(os::focusWindow(), m_handout->ownerId);
        m_handout.reset();
        if (given) {
            os::setFocusWindow(top);
            os::activateWindow(top);
        }
        return false;
    }
    // What the user types while the window manager has the keyboard at a window that the owner belongs to, before it
    // is put right, is meant for the owner.
    if (const os::WindowId reported = os::keyEventWindow(eventType, message)) {
        if (isMisplaced(reported))
            os::redirectKeyEvent(eventType, message, m_handout->ownerId);
        return false;
    }
    // The window that the program showed as it closed the dialog is due the keyboard once it is mapped, which the
    // window manager may leave nowhere, or with the closed dialog's owners, and say nothing more.
    if (m_handout->untilDeadline && os::mappedWindow(eventType, message) == m_handout->ownerId) {
        if (os::isKeyboardWithNobody() || isMisplaced(os::focusWindow()))
            putRight();
        return false;
    }
    // A window of this program hears at once that it has the keyboard; the window manager names the window of
    // another that it hands it to.
    os::WindowId keyboard = os::keyboardArrival(eventType, message);
    const bool arrival = keyboard != 0;
    if (!keyboard) {
        if (!os::isActiveWindowChange(eventType, message))
            return false;
        keyboard = os::activeWindow();
    }
    const Settling settling = settle(keyboard);
    if (settling == Settling::Left || (settling == Settling::Arrived && !m_handout->untilDeadline))
        m_handout.reset();
    // The toolkit is not told of a keyboard that is put right at once: it keeps the owner as the window that has it,
    // and gives it what the user types meanwhile.
    return arrival && settling == Settling::PutRight;
}

bool ZDialogKeyboard::isMisplaced(os::WindowId keyboard) const
{
    if (!keyboard || os::isSameOrInside(keyboard, m_handout->closedId)
        || os::isSameOrInside(keyboard, m_handout->ownerId))
        return false;
    const os::WindowId top = os::topLevelWindow(keyboard);
    return os::isOwnWindow(top) && m_handout->owners.contains(top);
}

ZDialogKeyboard::Settling ZDialogKeyboard::settle(os::WindowId keyboard)
{
    // The window manager may hold the keyboard itself, or leave it nowhere, for a moment.
    if (!keyboard || os::isSameOrInside(keyboard, m_handout->closedId))
        return Settling::Awaited;
    if (os::isSameOrInside(keyboard, m_handout->ownerId))
        return Settling::Arrived;
    // A user who has gone to another program meanwhile keeps the keyboard there, also where the program hears of the
    // window manager's move only after the user's.
    if (isWithAnotherProgram(keyboard) || (isWithAnotherProgram(os::focusWindow()) && !os::isKeyboardWithNobody()))
        return Settling::Left;
    putRight();
    return Settling::PutRight;
}

bool ZDialogKeyboard::isWithAnotherProgram(os::WindowId keyboard) const
{
    if (!keyboard)
        return false;
    const os::WindowId top = os::topLevelWindow(keyboard);
    return !os::isOwnWindow(top) && !m_handout->owners.contains(top);
}

void ZDialogKeyboard::putRight()
{
    // The keyboard goes to the owner at once, and the window manager is asked to make it the active window too; what
    // the window manager does then is heard as any other move until the owner has the keyboard.
    os::setFocusWindow(m_handout->ownerId);
    os::activateWindow(m_handout->ownerId);
}
