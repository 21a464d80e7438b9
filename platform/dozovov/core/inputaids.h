#pragma once

class QKeyEvent;

// Which means of input and output the user needs besides mouse and screen. The answers hold for the process.
namespace dozovov {

// Whether the window's frame can be worked with the keyboard alone, and whether it is read aloud. Each is the user's
// value "AccessibilityKeyboard" or "AccessibilityVoiceBroadcast" in the common settings, else the switch of that name.
bool isAccessibilityKeyboardEnabled();
bool isAccessibilityVoiceBroadcastEnabled();

enum AccessibilityKey {
    // F6, or Shift+F6 backwards: on to the next region of the window.
    NavigationKey = 1,
    // Shift+F10.
    ContextMenuKey = 2,
};

bool isZAccessibilityKeyMapped(const QKeyEvent *event, AccessibilityKey key);

// The keyboard's menu key, or the suite's mapping for it: what opens a control's context menu from the keys.
bool isContextMenuKey(const QKeyEvent *event);

// A property that a control holds true while the keys activate it. What it opens meanwhile was asked for from the
// keys and takes them; what a mere hover opens leaves them where they are.
inline constexpr char KeyActivationProperty[] = "keyActivation";

// A property that a control holds true while the tip that the keys' reaching it brought up shows: Escape takes that
// tip away and leaves the keys where they are.
inline constexpr char KeyTipProperty[] = "keyTipShown";

// The switch "TouchSupport", or a touch screen that is attached at the start.
bool isTouchSupportEnabled();

} // namespace dozovov
