#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QStringList>

class QWidget;

namespace test {

/// Runs xdotool, which sends real pointer and key events, and returns its trimmed output.
QString xdotool(const QStringList &arguments);

void movePointer(QPoint globalPosition);
void click(QPoint globalPosition, Qt::MouseButton button = Qt::LeftButton);
/// Clicks the middle of a widget.
void click(const QWidget *widget, Qt::MouseButton button = Qt::LeftButton);
/// Presses the left button where the pointer is and holds it, to drag. A press that follows another within the
/// double-click time is the second click of a double click, which drags nothing: it waits until that time is over.
void pressToDrag();
/// Presses the left button, moves in steps and releases it.
void drag(QPoint from, QPoint to);
/// Presses and releases keys, named as in "ctrl+shift+Tab".
void pressKeys(const QString &keys);
/// Presses and releases the key of an X key symbol, with modifiers held, by events sent to the window itself: no grab
/// of the window manager's sees them, as none sees a key that reaches the window while the window manager binds its
/// keys anew; with \a repeats, as a key held down, which repeats that many times: the window's program, which must be
/// another than this one, stands still while they are sent. False when the keyboard has no such key, the window is
/// gone or, with repeats, its program cannot be told.
bool sendKeyToWindow(quint32 window, quint32 symbol, Qt::KeyboardModifiers modifiers, int repeats = 0);

/// How far the window manager's frame reaches past a top-level window on each side; none for a window that it does
/// not frame. Window managers draw frames of their own thickness and colour: what lies beyond one is past these.
QMargins frameMargins(quint32 window);
/// The value of a property of a window as xprop writes it, without its name; empty where the window has none.
QString windowProperty(quint32 window, const QString &name);

/// What the screen shows, in all or in a part of it.
QImage grabScreen(const QRect &area = {});
/// The mean lightness, 0 to 255, of what the screen shows in an area. Texts cover little of a page, so it is that of
/// the page's background.
int meanLightness(const QRect &area);
/// How many pixels of the picture are about this colour, as text or an icon drawn in it is.
int pixelsNear(const QImage &picture, const QColor &colour);
/// What the screen shows of \a area once it has stayed the same for a while: a web page draws what its answers bring
/// long after its view has settled, and gives no sign outside itself when it is done. Null when it does not settle.
QImage settledPicture(const QRect &area);
/// Keeps a picture as build/<preset>/screenshots/<name>.png, for people to look at.
void savePicture(const QImage &picture, const QString &name);

} // namespace test
