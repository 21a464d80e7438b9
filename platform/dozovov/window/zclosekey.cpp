#include "zclosekey_p.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace {

/// The windows that the window manager closes for the key: those that it frames. Menus, tips and the like never hold
/// the keyboard of their own, and a splash screen is the program's to end.
constexpr Qt::WindowType ClosableTypes[] = {Qt::Window, Qt::Dialog, Qt::Sheet, Qt::Drawer, Qt::Tool};

bool isClosable(const QWindow *window)
{
    return !window->parent()
           && std::find(std::begin(ClosableTypes), std::end(ClosableTypes), window->type()) != std::end(ClosableTypes);
}

bool isCloseKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // A key held down closes one window, not each one that comes to the front after it.
    return key->key() == Qt::Key_F4 && modifiers == Qt::AltModifier && !key->isAutoRepeat();
}

} // namespace

namespace ZCloseKey {

bool isPress(const QObject *receiver, const QEvent *event)
{
    return event->spontaneous() && receiver->isWindowType() && isCloseKey(event);
}

bool isHandedOn(const QObject *receiver, const QEvent *event)
{
    return !event->spontaneous() && receiver->isWidgetType() && isCloseKey(event);
}

void answer(QWindow *window, const QEvent *press)
{
    if (press->isAccepted() || !window || !isClosable(window))
        return;
    // In an event of its own, as the window manager's request would come: the close may ask the user, in a loop of
    // its own, and the window may go meanwhile.
    const QPointer<QWindow> closing = window;
    QMetaObject::invokeMethod(
        window,
        [closing] {
            if (closing && closing->isVisible())
                closing->close();
        },
        Qt::QueuedConnection);
}

} // namespace ZCloseKey
