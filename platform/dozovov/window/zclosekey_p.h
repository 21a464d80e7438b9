#pragma once

class QEvent;
class QObject;
class QWindow;

/// Closes a window for the close key, Alt+F4, that reaches the window itself and that none of its widgets takes. The
/// window manager takes the key as a rule, but not while it binds its keys anew, as it does whenever the keyboard's map
/// changes, also for the first key of another keyboard: a press in that moment reaches the window, and the user's close
/// would be lost.
namespace ZCloseKey {

/// Whether the event is a press of the close key that reaches a window from the window system.
bool isPress(const QObject *receiver, const QEvent *event);
/// Whether the event is a press of the close key that a widget hands on to another one, as a web page hands on, after
/// a while, a key that it did not use: the press reached the window before, and the widget took it then.
bool isHandedOn(const QObject *receiver, const QEvent *event);
/// After the window's widgets have had the press: a press that none of them took asks the window to close, as the
/// window manager does.
void answer(QWindow *window, const QEvent *press);

} // namespace ZCloseKey
