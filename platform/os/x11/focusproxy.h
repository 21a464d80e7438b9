#pragma once

#include "windowid.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

struct xcb_key_press_event_t;

namespace os {

/// Holds the keyboard on behalf of a top-level window that embeds other processes' windows. While the top-level window
/// itself has the input focus, X gives the keys to whichever embedded window the pointer is over.
class FocusProxy : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit FocusProxy(WindowId topLevel, QObject *parent = nullptr);
    ~FocusProxy() override;

    /// Takes the keyboard back from an embedded window. It is never taken from another top-level window.
    void takeFocus();
    bool hasFocus() const;
    /// A press in the top-level window that none of its own widgets takes the focus for. The window manager gives a
    /// window that it sees clicked the keyboard, also when one of its embedded windows had it: only such a press, or
    /// takeFocus() for one that a widget takes the focus for, tells where the keys go then.
    void pressTakesNoFocus();

    /// The embedded window that the top-level window hands the keyboard on to when it is given it, or 0 where it keeps
    /// it. A key that reaches the proxy before that window has taken the keyboard goes on to it, together with the
    /// keyboard. Once takeFocus() has taken the keyboard, the keys stay with the top-level window.
    using KeyRecipient = std::function<WindowId()>;
    void setKeyRecipient(KeyRecipient recipient);

signals:
    /// The top-level window was given the keyboard: by the window manager, or because its holder was hidden.
    void focusReceived();

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    void takeFocusFromOwnWindow(bool refocused = false);
    bool passOnKey(const xcb_key_press_event_t &key);

    WindowId m_topLevel;
    WindowId m_proxy = 0;
    KeyRecipient m_keyRecipient;
    /// The keyboard came from outside, rather than from takeFocus().
    bool m_handingOn = false;
    /// The window manager gave the keyboard back to the top-level window from inside it, as for a click: the press
    /// decides whether it goes on.
    bool m_awaitingPress = false;
};

} // namespace os
