#pragma once

#include "windowid.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>
#include <vector>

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
    /// Keeps every key with the top-level window until releaseKeys(), wherever the focus goes meanwhile: an embedded
    /// window that takes the focus itself, as a document does once it is shown, gets no key. A pop-up of the window
    /// holds the keyboard so while it is up. The keyboard comes to the proxy first, as with takeFocus(). False when
    /// the server refused, as while another program holds the keyboard.
    bool grabKeys();
    void releaseKeys();
    /// Brings every press of Escape to the top-level window, also while an embedded window holds the keyboard, which
    /// keeps every other key: a pop-up of the window that closes on Escape and leaves the typing where it goes.
    bool grabEscape();
    void releaseEscape();
    /// A press in the top-level window that none of its own widgets takes the focus for. The window manager gives a
    /// window that it sees clicked the keyboard, also when one of its embedded windows had it: only such a press, or
    /// takeFocus() for one that a widget takes the focus for, tells where the keys go then.
    void pressTakesNoFocus();
    /// Whether a modal dialog holds the top-level window, so that no embedded window takes the keyboard.
    void setHeldByDialog(bool held);

    /// Where the top-level window hands the keyboard on to when it is given it. A key that reaches the proxy before the
    /// embedded window has taken the keyboard goes on to it, together with the keyboard, and so does one that reaches
    /// a window of the top-level window's own while the window manager has given the keyboard to the top-level window
    /// itself. Once takeFocus() has taken the keyboard, the keys stay with the top-level window.
    struct KeyRecipient
    {
        /// The embedded window, or 0 where the top-level window keeps the keys.
        WindowId window = 0;
        /// There is no window yet, but one is on its way, such as that of a document whose process is still starting:
        /// the keys typed meanwhile wait for it, in their order, and reach the top-level window once none is coming.
        /// While they wait, the proxy holds the keyboard if the top-level window has it, so that a key typed after
        /// them cannot reach the window by another way first, as when the window takes the keyboard itself as it
        /// comes; it lets the keyboard go once the typing that they began has paused, and after a longer pause while
        /// they still wait. A window that has taken the keyboard already keeps the keys typed into it until the proxy
        /// has passed on those that wait.
        bool coming = false;
        /// What the keys are for, such as the document that the window shows: keys that wait for one never reach
        /// another. Once the keys belong to another, those that wait are dropped.
        const void *owner = nullptr;
    };
    using KeyRecipientQuery = std::function<KeyRecipient()>;
    void setKeyRecipient(KeyRecipientQuery recipient);

signals:
    /// The top-level window was given the keyboard: by the window manager, or because its holder was hidden. Not when
    /// the window's own widgets held it already, nor once takeFocus() has kept it for them meanwhile.
    void focusReceived();
    /// A click into an embedded window took the keyboard there while the keys were held for a pop-up, which gives way
    /// to it as to a click anywhere else outside it.
    void heldKeysClickedAway();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    /// Where the keyboard that the top-level window is given comes from, and so where it goes on to.
    enum class Arrival {
        /// From elsewhere, or from nothing: it goes on to the key recipient.
        FromOutside,
        /// From the proxy, or another window of the top-level window's own, with which its widgets held it: it stays
        /// with them.
        FromOwnWindow,
        /// From an embedded window, for a click that is still to be seen: the press decides.
        ForPress,
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    void takeFocusFromOwnWindow(Arrival arrival);
    Arrival arrivalFromInside(bool fromOwnWindow) const;
    void announceFocusReceived();
    KeyRecipient keyRecipient() const;
    bool handOn(const xcb_key_press_event_t &key);
    bool passOnKeys(WindowId recipient, const std::vector<xcb_key_press_event_t> &keys);
    void settleHeldKeys();
    void dropHeldKeys();
    void keyboardTaken(WindowId taker, quint32 request, bool byPress);
    void answerKeyboardTakers();
    void holdKeyboardForHeldKeys();
    bool keyboardIsHere() const;
    void awaitTypingPause();
    void releaseKeyboardOfHeldKeys();
    bool grabKeyboard();

    WindowId m_topLevel;
    WindowId m_proxy = 0;
    KeyRecipientQuery m_keyRecipient;
    /// Keys that wait for a recipient that is coming, oldest first.
    std::vector<xcb_key_press_event_t> m_heldKeys;
    /// The owner that the held keys were typed for.
    const void *m_heldKeysOwner = nullptr;
    int m_heldKeysCheck = 0;
    /// For keys that waited: every key comes to the proxy until the typing pauses.
    bool m_keyboardHeldForKeys = false;
    int m_typingPauseCheck = 0;
    int m_pausesWhileKeysWait = 0;
    bool m_keysGrabbed = false;
    /// Embedded windows that have taken the keyboard themselves and wait for the keys typed before.
    std::vector<std::pair<WindowId, quint32>> m_keyboardTakers;
    std::vector<quint8> m_escapeKeys;
    /// The top-level window itself holds the keyboard, as the window manager gave it, until the proxy takes it.
    bool m_keyboardOnTopLevel = false;
    /// The keyboard came from outside, rather than from takeFocus().
    bool m_handingOn = false;
    /// The proxy, or another window of this process inside the top-level window, has just lost the keyboard to a
    /// window that it lies in, as the top-level window.
    bool m_keyboardLeftOwnWindow = false;
    /// The window manager gave the keyboard back to the top-level window from inside it, as for a click: the press
    /// decides whether it goes on.
    bool m_awaitingPress = false;
};

} // namespace os
