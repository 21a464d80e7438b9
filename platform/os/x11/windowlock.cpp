#include "windowlock.h"

#include "connection_p.h"
#include "inputshield.h"
#include "windows.h"

#include <QGuiApplication>
#include <QWindow>
#include <private/qwindow_p.h>

namespace os {

namespace {

QWindow *topLevelOf(QWindow *window)
{
    while (window->parent() && window->parent()->type() != Qt::ForeignWindow)
        window = window->parent();
    return window;
}

/// Keeps input from the top-level window that is its parent, for as long as it exists.
class WindowLock : public QObject
{
    Q_OBJECT

public:
    explicit WindowLock(QWindow *window)
        : QObject(window)
        , m_shield(window->winId())
    {
        qApp->installEventFilter(this);
    }

    static WindowLock *of(const QWindow *window)
    {
        return window->findChild<WindowLock *>(QString(), Qt::FindDirectChildrenOnly);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWindowType() || topLevelOf(static_cast<QWindow *>(watched)) != parent())
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        case QEvent::Close:
            if (!event->spontaneous())
                return false;
            Q_FALLTHROUGH();
        // Releases pass, or a button that was down when the lock came would stay down.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    InputShield m_shield;
};

} // namespace

void setWindowEnabled(WindowId window, bool enabled)
{
    QWindow *own = x11::ownWindow(window);
    if (!own || topLevelOf(own) != own)
        return;
    WindowLock *lock = WindowLock::of(own);
    if (enabled)
        delete lock;
    else if (!lock)
        new WindowLock(own);
}

bool isWindowEnabled(WindowId window)
{
    QWindow *own = x11::ownWindow(window);
    if (!own)
        return isWindow(window);
    QWindow *topLevel = topLevelOf(own);
    return !WindowLock::of(topLevel) && !qt_window_private(topLevel)->blockedByModalWindow;
}

bool isWindowLocked(WindowId window)
{
    QWindow *own = x11::ownWindow(window);
    return own && WindowLock::of(topLevelOf(own));
}

} // namespace os

#include "windowlock.moc"
