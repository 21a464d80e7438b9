#include "focusproxy.h"

#include "connection_p.h"
#include "keyboardhandover_p.h"
#include "pointer.h"
#include "windows.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <QWindow>

#include <utility>

namespace os {

using namespace x11;

namespace {

// How often keys that wait for their recipient look for it. A document's window comes once its process has started.
constexpr int HeldKeysCheckMs = 20;
// Far more than anyone types while a window is on its way.
constexpr size_t MaxHeldKeys = 512;
// The keyboard held for keys that waited goes back once the typing has paused this long, longer than the gaps between
// the keys of a word: a key that the proxy has been given but not yet read could be overtaken by the next, which goes
// straight to the recipient.
constexpr int TypingPauseMs = 300;
// While keys still wait for a window that is slow to come, the keyboard goes back after a pause this many times as
// long, so that the user can turn to another window by the keyboard as well.
constexpr int PausesWhileKeysWait = 7;

// The key codes that type a symbol in any group or level of the keyboard's mapping.
std::vector<quint8> keyCodesOf(xcb_keysym_t symbol)
{
    const xcb_setup_t *setup = xcb_get_setup(connection());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> mapping =
        await(xcb_get_keyboard_mapping_reply, xcb_get_keyboard_mapping(connection(), setup->min_keycode, count));
    std::vector<quint8> codes;
    if (!mapping || !mapping->keysyms_per_keycode)
        return codes;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    const int length = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    for (int index = 0; index < length; ++index) {
        const quint8 code = quint8(setup->min_keycode + index / perCode);
        if (symbols[index] == symbol && (codes.empty() || codes.back() != code))
            codes.push_back(code);
    }
    return codes;
}

bool endsOnWindow(const xcb_focus_in_event_t &event)
{
    return event.detail == XCB_NOTIFY_DETAIL_ANCESTOR || event.detail == XCB_NOTIFY_DETAIL_INFERIOR
           || event.detail == XCB_NOTIFY_DETAIL_NONLINEAR;
}

// The focus itself moved, rather than a grab of the keyboard beginning or ending.
bool isMove(const xcb_focus_in_event_t &event)
{
    return event.mode == XCB_NOTIFY_MODE_NORMAL || event.mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
}

} // namespace

FocusProxy::FocusProxy(WindowId topLevel, QObject *parent)
    : QObject(parent)
    , m_topLevel(topLevel)
{
    if (!isAddressable(topLevel))
        return;
    // One pixel just outside the window: the pointer is never over it.
    // Its losses of the focus tell whether the keyboard that the top-level window is given came from the proxy.
    m_proxy = createInputWindow(topLevel, -1, 1,
                                XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE);
    setWindowShown(m_proxy, true);
    // An embedded window that takes the keyboard itself finds the proxy here, to wait for the keys typed before.
    const quint32 proxy = m_proxy;
    submit(xcb_change_property_checked(connection(), XCB_PROP_MODE_REPLACE, topLevel,
                                       atom(keyboardhandover::ProxyProperty), XCB_ATOM_WINDOW, 32, 1, &proxy));
    qApp->installNativeEventFilter(this);
    // A window that is not shown holds no focus, as one that the toolkit has just made, before its first show.
    if (const QWindow *own = ownWindow(topLevel); !own || own->isVisible())
        takeFocusFromOwnWindow(Arrival::FromOutside);
}

FocusProxy::~FocusProxy()
{
    releaseKeys();
    releaseKeyboardOfHeldKeys();
    releaseEscape();
    // Keys that still wait go nowhere now, and the embedded windows that wait for them need not.
    m_heldKeys.clear();
    answerKeyboardTakers();
    if (!isAddressable(m_proxy))
        return;
    submit(xcb_delete_property_checked(connection(), m_topLevel, atom(keyboardhandover::ProxyProperty)));
    submit(xcb_destroy_window_checked(connection(), m_proxy));
}

void FocusProxy::setHeldByDialog(bool held)
{
    if (!isAddressable(m_topLevel))
        return;
    const xcb_atom_t property = atom(keyboardhandover::HeldByDialogProperty);
    if (!held) {
        submit(xcb_delete_property_checked(connection(), m_topLevel, property));
        return;
    }
    const quint32 yes = 1;
    submit(xcb_change_property_checked(connection(), XCB_PROP_MODE_REPLACE, m_topLevel, property, XCB_ATOM_CARDINAL, 32,
                                       1, &yes));
}

void FocusProxy::takeFocus()
{
    m_handingOn = false;
    m_awaitingPress = false;
    settleHeldKeys();
    releaseKeyboardOfHeldKeys();
    if (!isAddressable(m_proxy) || hasFocus())
        return;
    const ServerGrab grab;
    if (isSameOrInside(focusWindow(), m_topLevel))
        setFocusWindow(m_proxy);
}

bool FocusProxy::grabKeys()
{
    takeFocus();
    if (m_keysGrabbed)
        return true;
    if (!isAddressable(m_proxy))
        return false;
    // Every key is reported to the proxy, whose keys stay with the top-level window while nothing is handed on.
    m_keysGrabbed = m_keyboardHeldForKeys || grabKeyboard();
    return m_keysGrabbed;
}

void FocusProxy::releaseKeys()
{
    if (std::exchange(m_keysGrabbed, false) && !m_keyboardHeldForKeys)
        submit(xcb_ungrab_keyboard_checked(connection(), XCB_CURRENT_TIME));
}

bool FocusProxy::grabKeyboard()
{
    const Reply<xcb_grab_keyboard_reply_t> reply =
        await(xcb_grab_keyboard_reply, xcb_grab_keyboard(connection(), false, m_proxy, XCB_CURRENT_TIME,
                                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

// Keys that wait are passed on together, under a grab of the server, once their recipient is there. A key typed after
// them must not reach it before: it could, once the recipient holds the keyboard, which it may take itself as it comes,
// or while the proxy has not yet read a key that it has been given. So every key comes to the proxy from the first
// that waits until the typing pauses, and goes on from there in its turn.
void FocusProxy::holdKeyboardForHeldKeys()
{
    if (!m_keyboardHeldForKeys && isAddressable(m_proxy)) {
        // Under the grab of the server the keyboard cannot leave between the question and the grab.
        const ServerGrab grab;
        m_keyboardHeldForKeys = m_keysGrabbed || (keyboardIsHere() && grabKeyboard());
    }
    awaitTypingPause();
}

// A busy window reads a key only after the keyboard may have gone elsewhere. An embedded window that has taken it
// keeps the keys typed into it until those that wait here have gone on, and taking the keys from it, or from another
// program, would put them behind the keys typed after them, or take them from where they were typed.
bool FocusProxy::keyboardIsHere() const
{
    const WindowId holder = focusWindow();
    return holder == m_proxy || isOwnWindowWithin(holder, m_topLevel);
}

void FocusProxy::awaitTypingPause()
{
    m_pausesWhileKeysWait = 0;
    if (m_typingPauseCheck)
        killTimer(std::exchange(m_typingPauseCheck, 0));
    if (m_keyboardHeldForKeys)
        m_typingPauseCheck = startTimer(TypingPauseMs);
}

void FocusProxy::releaseKeyboardOfHeldKeys()
{
    if (m_typingPauseCheck)
        killTimer(std::exchange(m_typingPauseCheck, 0));
    if (std::exchange(m_keyboardHeldForKeys, false) && !m_keysGrabbed)
        submit(xcb_ungrab_keyboard_checked(connection(), XCB_CURRENT_TIME));
}

bool FocusProxy::grabEscape()
{
    constexpr xcb_keysym_t Escape = 0xff1b;
    if (!m_escapeKeys.empty())
        return true;
    if (!isAddressable(m_topLevel))
        return false;
    // Reported to the top-level window itself, whatever holds the keyboard in it, and with any modifier.
    for (const quint8 code : keyCodesOf(Escape)) {
        if (succeeds(xcb_grab_key_checked(connection(), false, m_topLevel, XCB_MOD_MASK_ANY, code, XCB_GRAB_MODE_ASYNC,
                                          XCB_GRAB_MODE_ASYNC)))
            m_escapeKeys.push_back(code);
    }
    return !m_escapeKeys.empty();
}

void FocusProxy::releaseEscape()
{
    for (const quint8 code : std::exchange(m_escapeKeys, {}))
        submit(xcb_ungrab_key_checked(connection(), code, m_topLevel, XCB_MOD_MASK_ANY));
}

bool FocusProxy::hasFocus() const
{
    return m_proxy && focusWindow() == m_proxy;
}

void FocusProxy::pressTakesNoFocus()
{
    if (std::exchange(m_awaitingPress, false) && m_handingOn)
        announceFocusReceived();
}

void FocusProxy::takeFocusFromOwnWindow(Arrival arrival)
{
    const ServerGrab grab;
    // Under the grab the holder exists, so its number tells whether it is ours.
    const WindowId holder = focusWindow();
    if (holder == m_proxy || !isOwnWindowId(holder) || !isSameOrInside(holder, m_topLevel))
        return;
    // The holder is viewable and inside the window, and so is the proxy: the server cannot refuse the focus to it,
    // and a failure would reach the toolkit's error log, so the change is not waited for; reading the time that it
    // carries is the one round trip.
    xcb_set_input_focus(connection(), XCB_INPUT_FOCUS_PARENT, m_proxy, serverTime());
    // The keyboard was the window's own already, as a control that Tab or a click reached has it when the window
    // manager activates the window again, asked by the window or for a click: it stays where it was, and so do the
    // keys typed.
    if (arrival == Arrival::FromOwnWindow)
        return;
    m_handingOn = true;
    // A key typed before the press has been seen still goes on to the embedded window.
    m_awaitingPress = arrival == Arrival::ForPress;
    if (!m_awaitingPress)
        announceFocusReceived();
}

void FocusProxy::announceFocusReceived()
{
    // Queued, so that the toolkit has seen the same event and counts the window as active. A press that takeFocus()
    // answers meanwhile, on a widget that takes the focus, keeps the keyboard there.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_handingOn)
                emit focusReceived();
        },
        Qt::QueuedConnection);
}

// The top-level window itself has been given the keyboard from a window inside it. When that was a window of the
// window's own, the proxy or a native child of a widget, the window's widgets held the keyboard and keep it. Otherwise
// a window of another process, such as the document embedded there, had it, and the window manager took it: the user
// clicked the window, or it was activated again, from the keyboard or when asked, or the holder was hidden. Only a
// click has a press to come, which tells whether a widget takes the keyboard; otherwise it goes back to the document.
FocusProxy::Arrival FocusProxy::arrivalFromInside(bool fromOwnWindow) const
{
    if (fromOwnWindow)
        return Arrival::FromOwnWindow;
    return pointerState().buttons != Qt::NoButton ? Arrival::ForPress : Arrival::FromOutside;
}

void FocusProxy::setKeyRecipient(KeyRecipientQuery recipient)
{
    m_keyRecipient = std::move(recipient);
}

FocusProxy::KeyRecipient FocusProxy::keyRecipient() const
{
    return m_handingOn && m_keyRecipient ? m_keyRecipient() : KeyRecipient();
}

// A key that reaches the proxy: passed on, held for the recipient that is coming, or left to the top-level window.
bool FocusProxy::handOn(const xcb_key_press_event_t &key)
{
    awaitTypingPause();
    // Keys that wait go first, unless they were for another owner.
    settleHeldKeys();
    if (m_heldKeys.empty()) {
        const KeyRecipient recipient = keyRecipient();
        if (passOnKeys(recipient.window, {key}))
            return true;
        if (!recipient.coming)
            return false;
        m_heldKeysOwner = recipient.owner;
    }
    holdKeyboardForHeldKeys();
    m_heldKeys.push_back(key);
    settleHeldKeys();
    return true;
}

bool FocusProxy::passOnKeys(WindowId recipient, const std::vector<xcb_key_press_event_t> &keys)
{
    if (!isAddressable(recipient) || isOwnWindowId(recipient))
        return false;
    const ServerGrab grab;
    if (!isSameOrInside(recipient, m_topLevel))
        return false;
    // The focus moves first, so that the recipient has been told that it holds the keyboard before the keys arrive.
    if (hasFocus() && !setFocusWindow(recipient))
        return false;
    bool passed = true;
    for (const xcb_key_press_event_t &key : keys)
        passed = sendKey(recipient, key) && passed;
    return passed;
}

// Passes the held keys on once their recipient is there, and gives them to the top-level window, as if they had just
// been typed, once none is coming.
void FocusProxy::settleHeldKeys()
{
    if (m_heldKeys.empty())
        return;
    const KeyRecipient recipient = keyRecipient();
    // The user has turned to something else, or what the keys were typed for has gone: they reach nothing else.
    if (recipient.owner != m_heldKeysOwner) {
        dropHeldKeys();
        return releaseKeyboardOfHeldKeys();
    }
    const bool passed = passOnKeys(recipient.window, m_heldKeys);
    if (!passed && !recipient.window && recipient.coming && m_heldKeys.size() < MaxHeldKeys) {
        if (!m_heldKeysCheck)
            m_heldKeysCheck = startTimer(HeldKeysCheckMs);
        return;
    }
    if (!passed) {
        for (const xcb_key_press_event_t &key : m_heldKeys)
            sendKey(m_topLevel, key);
        releaseKeyboardOfHeldKeys();
    }
    dropHeldKeys();
}

void FocusProxy::dropHeldKeys()
{
    m_heldKeys.clear();
    m_heldKeysOwner = nullptr;
    if (m_heldKeysCheck)
        killTimer(std::exchange(m_heldKeysCheck, 0));
    answerKeyboardTakers();
}

// An embedded window has taken the keyboard itself. The message comes after every key that reached the proxy before,
// so those have been passed on, unless they still wait for their recipient.
void FocusProxy::keyboardTaken(WindowId taker, quint32 request, bool byPress)
{
    if (!isAddressable(taker) || isOwnWindowId(taker) || !isSameOrInside(taker, m_topLevel))
        return;
    m_keyboardTakers.push_back({taker, request});
    settleHeldKeys();
    answerKeyboardTakers();
    // A window that takes the keyboard by itself gets no key while they are held; one that the user clicked does once
    // the pop-up has gone.
    if (byPress && m_keysGrabbed)
        QMetaObject::invokeMethod(this, &FocusProxy::heldKeysClickedAway, Qt::QueuedConnection);
}

// The keys that reached the proxy before an embedded window took the keyboard have gone on, ahead of this answer, or
// will never go: the window may take the keys that it has been typed since.
void FocusProxy::answerKeyboardTakers()
{
    if (!m_heldKeys.empty())
        return;
    for (const auto &[taker, request] : std::exchange(m_keyboardTakers, {}))
        submit(sendEvent(taker, XCB_EVENT_MASK_NO_EVENT,
                         clientMessage(taker, atom(keyboardhandover::KeysBeforeSent), {quint32(m_proxy), request})));
}

void FocusProxy::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_heldKeysCheck) {
        settleHeldKeys();
    } else if (event->timerId() == m_typingPauseCheck) {
        // Keys that still wait keep the keyboard with the proxy until they go on, or for a while.
        if (m_heldKeys.empty() || ++m_pausesWhileKeysWait >= PausesWhileKeysWait)
            releaseKeyboardOfHeldKeys();
    } else {
        QObject::timerEvent(event);
    }
}

bool FocusProxy::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event)
        return false;

    switch (eventCode(event)) {
    case XCB_CLIENT_MESSAGE: {
        const auto *note = reinterpret_cast<xcb_client_message_event_t *>(event);
        if (note->window != m_proxy || note->type != atom(keyboardhandover::KeyboardTaken))
            return false;
        keyboardTaken(note->data.data32[0], note->data.data32[1], note->data.data32[2] != 0);
        return true;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        if (auto *key = reinterpret_cast<xcb_key_press_event_t *>(event); key->event == m_proxy) {
            if (handOn(*key))
                return true;
            key->event = m_topLevel;
        } else if (m_keyboardOnTopLevel && m_handingOn && isOwnWindowWithin(key->event, m_topLevel)) {
            // The window manager has given the keyboard to the top-level window itself, which X passes on to the
            // window under the pointer, and the proxy has not yet taken it back: the key is the proxy's all the same.
            return handOn(*key);
        }
        return false;
    case XCB_FOCUS_IN: {
        // The focus comes to the top-level window itself from a window inside it when the window manager gives the
        // keyboard to a window that it sees clicked or activates again; one that was hidden gives it to its parent.
        const auto *focus = reinterpret_cast<xcb_focus_in_event_t *>(event);
        // The proxy reports its gains only for its losses to tell.
        if (focus->event == m_proxy)
            return false;
        // The loss of the window that held the keyboard comes just before, in the same change of the focus.
        const bool fromOwnWindow = focus->event == m_topLevel && std::exchange(m_keyboardLeftOwnWindow, false);
        // Not for a grab of the keyboard, such as that of Escape, whose keys are the top-level window's.
        if (focus->event == m_topLevel && endsOnWindow(*focus) && isMove(*focus))
            m_keyboardOnTopLevel = true;
        if (!endsOnWindow(*focus))
            return false;
        const bool fromInside = focus->event == m_topLevel && focus->detail == XCB_NOTIFY_DETAIL_INFERIOR;
        takeFocusFromOwnWindow(fromInside ? arrivalFromInside(fromOwnWindow) : Arrival::FromOutside);
        return false;
    }
    case XCB_FOCUS_OUT: {
        // The toolkit would take a move of the focus within the window for a deactivation. When the focus really
        // leaves, the top-level window gets an event of its own.
        const auto *focus = reinterpret_cast<xcb_focus_out_event_t *>(event);
        if (focus->event == m_topLevel) {
            m_keyboardOnTopLevel = false;
            m_keyboardLeftOwnWindow = false;
        } else if (focus->detail == XCB_NOTIFY_DETAIL_ANCESTOR && isMove(*focus)
                   && (focus->event == m_proxy || isOwnWindowWithin(focus->event, m_topLevel))) {
            // Only the windows of this process report their losses: a document's window inside says nothing.
            m_keyboardLeftOwnWindow = true;
        }
        // The recipient may have taken the keyboard itself; the keys that wait for it go before any typed there.
        if (focus->event == m_proxy)
            settleHeldKeys();
        // The keyboard has gone to another window, which the keys typed there are for.
        if (focus->event == m_topLevel && focus->detail != XCB_NOTIFY_DETAIL_INFERIOR && isMove(*focus))
            releaseKeyboardOfHeldKeys();
        if (focus->event == m_topLevel)
            return focus->detail == XCB_NOTIFY_DETAIL_INFERIOR;
        return isSameOrInside(focus->event, m_topLevel);
    }
    default:
        return false;
    }
}

} // namespace os
