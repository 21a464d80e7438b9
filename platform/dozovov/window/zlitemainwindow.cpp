/*
 * Runs a frameless main window on X11 by reacting to Qt events in event(). A new native window id
 * rebuilds the focus proxy and the edge shield; resizes and state changes bring border, margins
 * and shield back in line through _resetAeroEffect(); a show starts the reminders to the window
 * manager and, with the first paint, leads to the first-show report. The proxy and the shield
 * exist only while this is a top-level window with a native id, so the methods that use them check
 * first.
 */
#include "zlitemainwindow.h"

#include "zwindowborder_p.h"
#include "zwindowmove.h"

#include "os/x11/focusproxy.h"
#include "os/x11/inputshield.h"
#include "os/x11/windows.h"

#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

// At 96 dots per inch.
constexpr int EdgeWidth = 4;
constexpr int CornerLength = 16;
// A window on another desktop, or one whose updates are off, is shown without being drawn.
constexpr int FirstPaintPatienceMs = 500;
// A window manager maps a window within milliseconds. One that has just started can leave the request unanswered, and
// is reminded for a few seconds.
constexpr int MapPatienceMs = 100;
constexpr int MapReminders = 30;

int scaled(const QWidget *widget, int length)
{
    constexpr int ReferenceDpi = 96;
    // At 144 dots per inch a length of 4 becomes 6; below 96 the length is kept rather than
    // shrunk.
    return qMax(length, length * widget->logicalDpiX() / ReferenceDpi);
}

// Takes only the size from the rectangle, so the position must be relative to its top left corner.
// With a width of 100 and a distance of 4, x from 96 on is the right edge. Left and top win where
// a tiny window lets both sides match.
Qt::Edges edgesWithin(const QRect &rect, QPoint position, int distance)
{
    Qt::Edges edges;
    if (position.x() < distance)
        edges |= Qt::LeftEdge;
    else if (position.x() >= rect.width() - distance)
        edges |= Qt::RightEdge;
    if (position.y() < distance)
        edges |= Qt::TopEdge;
    else if (position.y() >= rect.height() - distance)
        edges |= Qt::BottomEdge;
    return edges;
}

} // namespace

struct ZLiteMainWindow::Private
{
    // Set by the first-show notification, or earlier by a subclass, which then suppresses the
    // automatic report.
    bool firstShown = false;
    bool firstShowReported = false;
    bool borderForcedAway = false;
    /// Until the window manager has shown the window: keys typed meanwhile would go to whatever holds the keyboard.
    QTimer mapCheck;
    int remindersLeft = 0;
    ZWindowBorder *border = nullptr;
    QPointer<QWidget> maxRestoreButton;

    // The id that the two helpers below were built for, 0 while there are none.
    WId nativeWindow = 0;
    std::unique_ptr<os::FocusProxy> focusProxy;
    /// Embedded windows reach the window's edges, and would get the presses that are meant to resize it.
    std::unique_ptr<os::InputShield> edgeShield;
};

ZLiteMainWindow::ZLiteMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags | Qt::FramelessWindowHint)
    , m_frame(std::make_unique<Private>())
{
    m_frame->mapCheck.setInterval(MapPatienceMs);
    // A minimised window is left alone: a window manager takes a second request to show it for one to restore it.
    connect(&m_frame->mapCheck, &QTimer::timeout, this, [this] {
        // The count is taken down last, so only ticks that find the window visible and not
        // minimised use it up. After 30 reminders, about three seconds, the next tick stops the
        // timer.
        const bool waiting = isVisible() && !isMinimized() && m_frame->remindersLeft-- > 0;
        if (!waiting || !os::remindWindowManager(os::WindowId(internalWinId())))
            m_frame->mapCheck.stop();
    });
}

// Defaulted here because unique_ptr needs the complete Private, which the header only declares.
ZLiteMainWindow::~ZLiteMainWindow() = default;

bool ZLiteMainWindow::hasFirstShown() const
{
    return m_frame->firstShown;
}

void ZLiteMainWindow::onMainWinFirstShown()
{
    // The flag comes before the signal, so that receivers already find hasFirstShown() true.
    _activateFirstShownFlag();
    _notifyFirstShownSignal();
}

void ZLiteMainWindow::_activateFirstShownFlag()
{
    m_frame->firstShown = true;
}

void ZLiteMainWindow::_notifyFirstShownSignal()
{
    emit mainWindowFirstShown();
}

void ZLiteMainWindow::reportFirstShow()
{
    // Visibility is tested first: a timer that fires after the window was hidden leaves the report
    // open for the next show.
    if (isVisible() && !std::exchange(m_frame->firstShowReported, true) && !hasFirstShown())
        onMainWinFirstShown();
}

void ZLiteMainWindow::attachShadowBorder()
{
    if (!m_frame->border)
        m_frame->border = new ZWindowBorder(this);
    _resetAeroEffect();
}

void ZLiteMainWindow::setShadowOpacity(qreal opacity)
{
    if (m_frame->border)
        m_frame->border->setOpacity(opacity);
}

void ZLiteMainWindow::updateShadowForceHideState(bool hide)
{
    m_frame->borderForcedAway = hide;
    _resetAeroEffect();
}

void ZLiteMainWindow::updateShadowCornerIntrusion(bool intrude, const QColor &color)
{
    if (m_frame->border)
        m_frame->border->setCornerColor(intrude ? color : QColor(), m_frame->maxRestoreButton);
}

void ZLiteMainWindow::attachMaxRestoreButton(QWidget *button)
{
    m_frame->maxRestoreButton = button;
}

bool ZLiteMainWindow::hoverOnMaxRestoreButtonFlag() const
{
    return m_frame->maxRestoreButton && m_frame->maxRestoreButton->underMouse();
}

void ZLiteMainWindow::startSystemMove()
{
    ZWindowMove::start(this, QCursor::pos());
}

void ZLiteMainWindow::takeInputFocus()
{
    if (m_frame->focusProxy)
        m_frame->focusProxy->takeFocus();
}

void ZLiteMainWindow::holdKeys()
{
    if (m_frame->focusProxy)
        m_frame->focusProxy->grabKeys();
}

void ZLiteMainWindow::releaseKeys()
{
    if (m_frame->focusProxy)
        m_frame->focusProxy->releaseKeys();
}

void ZLiteMainWindow::holdEscape()
{
    if (m_frame->focusProxy)
        m_frame->focusProxy->grabEscape();
}

void ZLiteMainWindow::releaseEscape()
{
    if (m_frame->focusProxy)
        m_frame->focusProxy->releaseEscape();
}

void ZLiteMainWindow::pressTakesNoFocus()
{
    if (m_frame->focusProxy)
        m_frame->focusProxy->pressTakesNoFocus();
}

// The programs of the embedded windows see nothing of a modal dialog of this one, and a window manager may give this
// window the keyboard for a click behind the dialog, which its embedded window then takes: the keys would reach a
// document under the dialog.
void ZLiteMainWindow::holdKeyboardForDialog(bool held)
{
    if (m_frame->focusProxy)
        m_frame->focusProxy->setHeldByDialog(held);
}

bool ZLiteMainWindow::isResizable() const
{
    // Equal minimum and maximum sizes mean a window of fixed size.
    return !isMaximized() && !isFullScreen() && !m_frame->borderForcedAway && minimumSize() != maximumSize();
}

Qt::Edges ZLiteMainWindow::resizeEdgesAt(QPoint position) const
{
    // The narrow band decides whether the press is on an edge at all, the longer corner length
    // which edges it drags. At 96 dots per inch, (2, 10) is within 4 of the left and within 16 of
    // the top, so it drags both; (2, 300) in a window 600 high drags the left only; (10, 10) drags
    // nothing.
    if (!isResizable() || !rect().contains(position) || !edgesWithin(rect(), position, scaled(this, EdgeWidth)))
        return {};
    return edgesWithin(rect(), position, scaled(this, CornerLength));
}

void ZLiteMainWindow::raiseResizeEdges()
{
    if (m_frame->edgeShield)
        m_frame->edgeShield->raise();
}

void ZLiteMainWindow::_resetAeroEffect()
{
    if (ZWindowBorder *border = m_frame->border) {
        const bool shown = !isMaximized() && !isFullScreen() && !m_frame->borderForcedAway;
        // The margin keeps the content off the border, and goes to zero with it so that a
        // maximised window is filled to its edges.
        setContentsMargins(QMargins() + (shown ? ZWindowBorder::Width : 0));
        border->setGeometry(rect());
        border->setVisible(shown);
    }
    if (m_frame->edgeShield) {
        // The shield's area is in device pixels. At 96 dots per inch and a ratio of 2, a window of
        // 800 by 600 gives an outer rectangle of 1600 by 1200 with a band 8 wide.
        const qreal ratio = devicePixelRatioF();
        const QRect outer(QPoint(), size() * ratio);
        const QRect inner = outer - (QMargins() + int(scaled(this, EdgeWidth) * ratio));
        m_frame->edgeShield->setArea(isResizable() ? QRegion(outer) - inner : QRegion());
    }
}

void ZLiteMainWindow::createNativeHelpers()
{
    const WId window = isWindow() ? internalWinId() : 0;
    // An unchanged id keeps the helpers and their state. Otherwise the old ones go first, also
    // when the window has lost its id or become a child.
    if (std::exchange(m_frame->nativeWindow, window) == window)
        return;
    m_frame->focusProxy.reset();
    m_frame->edgeShield.reset();
    if (!window)
        return;
    m_frame->focusProxy = std::make_unique<os::FocusProxy>(window);
    connect(m_frame->focusProxy.get(), &os::FocusProxy::focusReceived, this, &ZLiteMainWindow::inputFocusReceived);
    connect(m_frame->focusProxy.get(), &os::FocusProxy::heldKeysClickedAway, this,
            &ZLiteMainWindow::heldKeysClickedAway);
    // Evaluated whenever the proxy asks, so a subclass's current answers count. A known recipient
    // rules out waiting for one.
    m_frame->focusProxy->setKeyRecipient([this] {
        const auto window = os::WindowId(keyboardRecipient());
        return os::FocusProxy::KeyRecipient{window, !window && awaitsKeyboardRecipient(), keyboardOwner()};
    });
    m_frame->edgeShield = std::make_unique<os::InputShield>(window);
    _resetAeroEffect();
}

bool ZLiteMainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WinIdChange:
        createNativeHelpers();
        break;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        _resetAeroEffect();
        break;
    case QEvent::Show:
        if (isWindow()) {
            m_frame->remindersLeft = MapReminders;
            m_frame->mapCheck.start();
        }
        // A minimised window is not painted, so it is reported at once; others get the time limit
        // in case no paint comes.
        if (!m_frame->firstShowReported)
            QTimer::singleShot(isMinimized() ? 0 : FirstPaintPatienceMs, this, &ZLiteMainWindow::reportFirstShow);
        break;
    case QEvent::Paint:
        // Deferred to the event loop, so that receivers of the report do not run inside the paint
        // event. Several queued calls still give one report.
        if (!m_frame->firstShowReported)
            QTimer::singleShot(0, this, &ZLiteMainWindow::reportFirstShow);
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        holdKeyboardForDialog(event->type() == QEvent::WindowBlocked);
        break;
    case QEvent::NonClientAreaMouseButtonDblClick:
        // isResizable() would not do here, as it is false for a maximised window, which a double
        // click must restore. The exclusive or flips only the maximised bit and leaves the other
        // states as they are.
        if (!isFullScreen() && minimumSize() != maximumSize())
            setWindowState(windowState() ^ Qt::WindowMaximized);
        return true;
    default:
        break;
    }
    return QMainWindow::event(event);
}
