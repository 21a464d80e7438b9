#pragma once

#include "windowid.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

class QRegion;

// Questions about, and operations on, the windows of any process. For a window that is null or gone, and without a
// display, a question has the empty answer and an operation does nothing. Coordinates are the screen's own pixels.
namespace os {

bool isWindow(WindowId window);
/// Whether the window belongs to this process.
bool isOwnWindow(WindowId window);
/// Whether this process made a window of that number, which may be gone since. Asks the server nothing.
bool isOwnWindowId(WindowId window);
/// The process that the window, or else its nearest ancestor, names as its owner; 0 when none does.
qint64 windowProcessId(WindowId window);
/// Without the frame, relative to the screen.
QRect windowGeometry(WindowId window);
QString windowTitle(WindowId window);

/// 0 for a window directly on the screen.
WindowId parentWindow(WindowId window);
/// The top-level window that holds the window, which may be the window itself. Never the window manager's frame.
WindowId topLevelWindow(WindowId window);
bool isSameOrInside(WindowId window, WindowId ancestor);
/// The window that a dialog belongs to (WM_TRANSIENT_FOR).
WindowId ownerWindow(WindowId window);
void setOwnerWindow(WindowId window, WindowId owner);

/// The windows that the window manager manages, front first.
QVector<WindowId> windowsInStackingOrder();
/// The front-most managed window with this title.
WindowId findWindowByTitle(const QString &title);
/// The front-most managed window whose class (WM_CLASS), by either of its two names, is this one.
WindowId findWindowByClass(const QString &className);

/// Whether the window and all its ancestors are mapped.
bool isWindowVisible(WindowId window);
/// Whether its owner has shown the window, even if it is now minimised, on another desktop or in a hidden parent.
bool isWindowShown(WindowId window);
bool isWindowMinimized(WindowId window);
void minimizeWindow(WindowId window);
void setWindowShown(WindowId window, bool shown);
/// Asks again to show a top-level window that its owner has shown but that is neither mapped nor managed yet: a window
/// manager that has just started can leave the first request unanswered until something else reaches it. Returns
/// whether the window was still waiting.
bool remindWindowManager(WindowId window);

WindowId activeWindow();
/// Brings a top-level window forward as if the user had picked it, which prevention of focus stealing lets through.
void activateWindow(WindowId window);
/// Puts a top-level window in front of the others of its layer. A window manager without a request for this may take
/// it for a request to activate the window.
void raiseWindow(WindowId window);
/// The window manager applies a change a moment after it was asked for.
bool isWindowTopmost(WindowId window);
bool setWindowTopmost(WindowId window, bool topmost);

WindowId focusWindow();
/// Stops offering the window manager to hand the keyboard to a window of this process that takes none: one that asks
/// for such offers is given the activation, and counted active, whatever its hints say.
void refuseKeyboardOffers(WindowId window);
/// Whether the window asks the window manager to offer it the keyboard.
bool takesKeyboardOffers(WindowId window);
/// Whether the keyboard is with no window, with the root or with the window manager's own window where it keeps the
/// keyboard while no window has it, rather than with another program's window, as a pop-up that nobody manages either.
bool isKeyboardWithNobody();
/// Gives a window the keyboard; fails for one that is not visible.
bool setFocusWindow(WindowId window);
/// The window of this process that a native event says has just been given the keyboard from outside itself, as the
/// window manager gives it to the window that the user picks; 0 for any other event. The toolkit passes such a change
/// of a window that one of its modal windows blocks on to that window, and tells nobody else of it.
WindowId keyboardArrival(const QByteArray &eventType, void *message);
/// The window that a native event gives the keyboard to: the server's word that the focus has come to it, from outside
/// it or from within, or a request for its activation that reaches it. 0 for any other event, and for the focus that
/// only follows the pointer.
WindowId keyboardGivenTo(const QByteArray &eventType, void *message);
/// The window of this process that a native event says has just been mapped, as the window manager maps a window that
/// it takes on; 0 for any other event.
WindowId mappedWindow(const QByteArray &eventType, void *message);
/// The window of this process that a native key press or release is reported at; 0 for any other event.
WindowId keyEventWindow(const QByteArray &eventType, void *message);
/// Reports a native key press or release at another window of this process, as if the keyboard had been there.
void redirectKeyEvent(const QByteArray &eventType, void *message, WindowId window);
/// Whether a native event says that the window manager has named another window, or none, as the active one, which
/// activeWindow() then tells. It says so for the windows of every program.
bool isActiveWindowChange(const QByteArray &eventType, void *message);

struct WindowClass
{
    QString instance;
    QString name;
};
WindowClass windowClass(WindowId window);
/// Window managers read the class when the window is first shown.
void setWindowClass(WindowId window, const WindowClass &windowClass);

/// Tells the window manager that a top-level window keeps its size: its frame offers neither resizing nor maximising,
/// and, where \a minimisable is false, no minimising either. The toolkit gives the window manager the window's least
/// and greatest size, which some window managers read only as a limit of a resize, and asks for every button. Window
/// managers read it when they first map the window. Returns the hints that the window had, none where it had none,
/// for restoreFrameHints to give back when its size is free again.
QVector<quint32> setFixedSizeFrame(WindowId window, bool minimisable);
/// Gives a window back the frame hints that setFixedSizeFrame returned; with none, takes them away.
void restoreFrameHints(WindowId window, const QVector<quint32> &hints);

/// Whether others may capture what a top-level window shows.
enum class DisplayAffinity { None = 0, ExcludeFromCapture = 0x11 };
/// X11 lets every client read every window: nothing can keep a window out of a capture, so asking for
/// ExcludeFromCapture fails, and None, which every window has, succeeds.
bool setWindowDisplayAffinity(WindowId window, DisplayAffinity affinity);

/// Lets the pointer through a top-level window, and through the window manager's frame around it, to what lies
/// beneath, but in \a area, in the window's pixels; an empty area lets it through everywhere. A window manager takes
/// the window's input shape over to its frame only when the shape changes while it manages the window: ask once it has
/// mapped the window.
void setPointerArea(WindowId window, const QRegion &area);
void letPointerThrough(WindowId window);

/// Without a compositor, the translucent parts of a window are black.
bool isCompositorPresent();

/// Cuts a top-level window to an area in its own pixels, counted from its top-left corner: the rest neither shows
/// nor takes the pointer. An empty area gives the window back its whole rectangle.
void setWindowShape(WindowId window, const QRegion &area);
/// The area that a window is cut to, in its own pixels; its whole rectangle when it is not cut.
QRegion windowShape(WindowId window);

/// What a visible window shows, embedded windows included; null when it cannot be read. Callable from any thread.
QImage captureWindow(WindowId window);

} // namespace os
