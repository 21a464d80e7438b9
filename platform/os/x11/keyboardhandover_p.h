#pragma once

// How a window of another process that is embedded in a top-level window, and takes the keyboard itself, keeps the
// keys typed just before in their order. A key typed into the top-level window's focus proxy waits in the queue of a
// busy host until the host reads it and passes it on, while a key typed once the embedded window has the keyboard goes
// to it at once and would come first. So the embedded window, having taken the keyboard, tells the proxy, and keeps the
// keys that it is typed meanwhile until the proxy answers: the host reads the message only after every key that reached
// the proxy before, and answers once it has passed them on.
namespace os::x11::keyboardhandover {

/// On the top-level window: its focus proxy, which takes the message.
constexpr char ProxyProperty[] = "_ARDO_KEYBOARD_PROXY";
/// To the proxy, with the embedded window that has taken the keyboard, the number of the question, and 1 where a click
/// into the window took it, 0 where the window took it by itself.
constexpr char KeyboardTaken[] = "_ARDO_KEYBOARD_TAKEN";
/// To the embedded window: the keys typed before are on their way, ahead of this message.
constexpr char KeysBeforeSent[] = "_ARDO_KEYS_BEFORE_SENT";
/// On the top-level window while a modal dialog of its program holds it: an embedded window takes no keyboard then,
/// neither for a click nor when asked, since the keys typed would reach it from under the dialog. The embedded
/// window's program knows nothing of the dialog, and a window manager may give the top-level window the keyboard.
constexpr char HeldByDialogProperty[] = "_ARDO_KEYBOARD_HELD_BY_DIALOG";

} // namespace os::x11::keyboardhandover
