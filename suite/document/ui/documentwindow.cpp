#include "documentwindow.h"

#include "dozovov/accessibility/zaccessiblebutton.h"
#include "dozovov/accessibility/zaccessiblelist.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/theme/zdrawhelper.h"
#include "os/x11/embeddedwindow.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "ui/pageedit.h"
#include "util/system/windowmessage.h"
#include "util/widgets/backingstoreprefault.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>

#include <cmath>

namespace {

/// The system's key that closes a window, which the window manager leaves to the window for a moment whenever the
/// keyboard's map changes; the shell closes its window for it.
constexpr char CloseKey[] = "Alt+F4";

// Empty for a key that cannot be a shortcut.
QString shortcutText(const QKeyEvent *event)
{
    const int key = event->key() == Qt::Key_Backtab ? Qt::Key_Tab : event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool isModifier = key >= Qt::Key_Shift && key <= Qt::Key_Alt;
    if (isModifier || !(modifiers & ~Qt::ShiftModifier))
        return {};
    if (modifiers == Qt::AltModifier && key == Qt::Key_Space)
        return "specialkey_sysmenu";
    return QKeySequence(int(modifiers) | key).toString(QKeySequence::PortableText);
}

// Held in a window of the shell, a document window is no top-level window of this program's, and the toolkit counts
// only those among the program's children: assistive clients would find nothing below it. The document windows are
// its children here.
class DocumentApplication : public QAccessibleApplication
{
public:
    int childCount() const override { return int(windows().size()); }

    QAccessibleInterface *child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(windows().value(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(windows().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    static QList<QWidget *> windows()
    {
        QList<QWidget *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
                shown << widget;
        }
        return shown;
    }
};

// A button's press is the suite's, as in the shell: a question that it answers is gone before the user's next key or
// click on the document. A list is told as one that the keys reach, as in the shell.
QAccessibleInterface *documentInterface(const QString &className, QObject *object)
{
    if (object == qApp)
        return new DocumentApplication;
    if (object && object->isWidgetType() && ZAccessibleButton::servesClass(className))
        return new ZAccessibleButton(static_cast<QWidget *>(object));
    return ZAccessibleList::create(className, object);
}

// Longer than the host takes to say that its window is active once it has been, after its own reports.
constexpr int HostWordPatienceMs = 1000;

QAccessible::UpdateHandler nextUpdateHandler = nullptr;

// Every update that the toolkit sends assistive clients passes here.
void passOnUpdate(QAccessibleEvent *event)
{
    if (DocumentWindow::holdsBack(event))
        return;
    if (nextUpdateHandler) {
        nextUpdateHandler(event);
        return;
    }
    // The toolkit's own way to the platform, which this handler stands before.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&passOnUpdate);
}

// The toolkit leaves a pop-up, as a text's menu, up when the widget that opened it leaves the screen: it would stand
// over what shows there instead, with the pointer and the keys.
void closePopupsOf(const QWidget *owner)
{
    while (QWidget *popup = QApplication::activePopupWidget()) {
        const QWidget *opener = popup->parentWidget();
        while (opener && opener != owner)
            opener = opener->parentWidget();
        if (!opener || !popup->close())
            return;
    }
}

} // namespace

void DocumentWindow::exposeToAssistiveClients()
{
    QAccessible::installFactory(&documentInterface);
    nextUpdateHandler = QAccessible::installUpdateHandler(&passOnUpdate);
}

// A click into the document of an inactive host's window gives the document the keyboard before the window manager
// activates the host's window: the text would be heard before that window's activation, and again after it. It is
// heard once the host says that its window is active, which it says after its own reports.
bool DocumentWindow::holdsBack(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus || !event->object() || !event->object()->isWidgetType())
        return false;
    auto *window = qobject_cast<DocumentWindow *>(static_cast<QWidget *>(event->object())->window());
    if (!window || window->m_hostActive || !window->m_embedding->host())
        return false;
    window->holdFocusBack();
    return true;
}

// Should the host's word not come, the text is heard late rather than never.
void DocumentWindow::holdFocusBack()
{
    m_focusHeldBack = true;
    const quint64 turn = ++m_holdTurn;
    QTimer::singleShot(HostWordPatienceMs, this, [this, turn] {
        if (turn != m_holdTurn || !std::exchange(m_focusHeldBack, false))
            return;
        m_hostActive = true;
        announceFocusRegained();
    });
}

DocumentWindow::DocumentWindow()
    : m_embedding(new os::EmbeddedWindow(this))
    , m_views(new QStackedLayout(this))
{
    // The host decides the size, however small.
    m_views->setSizeConstraint(QLayout::SetNoConstraint);
    setAcceptDrops(true);
    m_wid = qint64(winId());
}

bool DocumentWindow::isOnScreen() const
{
    return os::isWindowVisible(m_wid);
}

void DocumentWindow::addView(QWidget *view)
{
    m_views->addWidget(view);
    setCurrentView(view);
}

void DocumentWindow::setCurrentView(QWidget *view)
{
    if (QWidget *leaving = currentView(); leaving && leaving != view) {
        closePopupsOf(leaving);
        releaseView(leaving);
    }
    m_views->setCurrentWidget(view);
    view->setFocus();
    retryFocus();
}

// The toolkit tells assistive clients that a widget has the focus as it takes the focus from it: a screen reader would
// name the view, a nameless panel, before the text that gets the keyboard next, or the text of a document that leaves.
void DocumentWindow::releaseView(QWidget *view)
{
    if (view->isAncestorOf(focusWidget()))
        dozovov::clearFocusSilently(focusWidget());
}

QWidget *DocumentWindow::currentView() const
{
    return m_views->currentWidget();
}

// Taking the keyboard asks the display a dozen questions while holding it, and a window that moves to a new host would
// wait for them before it is painted there: it takes the keyboard once it has been.
// While an assistive client listens, the host's word that its window is active comes once the host's own reports have
// reached the bus, and the keyboard waits for it: a text that took it on the attach's word could be heard before the
// window, and would be heard again after it.
void DocumentWindow::attachTo(WId host, bool activate)
{
    const bool moves = host != m_embedding->host();
    if (moves && !isVisible())
        preparePicture(host);
    if (!m_embedding->attach(host))
        return;
    os::postWindowMessage(host, WindowMessage::AttachFinished);
    if (!activate || QAccessible::isActive())
        return;
    if (moves)
        m_focusPending = !QApplication::activeModalWidget();
    else
        takeFocus();
}

// A window first shown in a host is painted as soon as it is there: its picture is made at the host's size while it
// goes there, and its pages faulted in meanwhile, so that the first paint does not fault in each of them. The host's
// size is what attaching gives it.
void DocumentWindow::preparePicture(WId host)
{
    const QSize size = os::windowGeometry(host).size();
    if (size.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    resize(int(std::ceil(size.width() / ratio)), int(std::ceil(size.height() / ratio)));
    prefaultBackingStore(this);
}

void DocumentWindow::whenAttached(std::function<void()> work)
{
    if (m_hostNamed)
        work();
    else
        m_waitingWork.push_back(std::move(work));
}

void DocumentWindow::followHost()
{
    if (const os::WindowId host = os::parentWindow(m_wid); host && m_embedding->host())
        m_embedding->attach(host);
    retryFocus();
}

void DocumentWindow::takeFocus(FocusNews news)
{
    if (QWidget *question = QApplication::activeModalWidget()) {
        activateQuestion(question);
        return;
    }
    // Without a document there is nothing to type into: the keys typed meanwhile wait with the shell.
    m_focusPending = !isOnScreen() || !currentView();
    if (m_focusPending)
        return;
    const bool away = !os::isSameOrInside(os::focusWindow(), m_wid);
    // A screen reader that has just heard of the host's window activated hears of the text again, also where the
    // document kept the keyboard while the host's window was inactive for a moment.
    const bool heldBack = std::exchange(m_focusHeldBack, false);
    const bool tell = heldBack || (news != FocusNews::HeardLast && (away || news == FocusNews::AlsoWhereHeld));
    if (m_embedding->takeFocus() && tell)
        announceFocusRegained();
}

// The keys that the host's window was given belong to the question over it. A window manager that hands the keyboard
// to that window itself, as it may while it passes the keyboard on from a window that has just closed, would leave the
// question standing inactive, and the user's Escape or Return would go nowhere.
void DocumentWindow::activateQuestion(QWidget *question)
{
    const os::WindowId window = question->internalWinId();
    const os::WindowId host = m_embedding->host();
    if (!window || !question->isVisible() || !host || os::ownerWindow(window) != os::topLevelWindow(host))
        return;
    if (!os::isSameOrInside(os::focusWindow(), window))
        os::activateWindow(window);
}

// The toolkit tells assistive clients of the focus as the window becomes active. Where the host took the keyboard and
// gave it back without this window seeing itself inactive, as the buttons of a window of its own do, nobody would hear
// that the document has the keys again.
void DocumentWindow::announceFocusRegained()
{
    QWidget *focused = focusWidget();
    if (!focused || QApplication::activeWindow() != this || !QAccessible::isActive())
        return;
    QAccessibleEvent event(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void DocumentWindow::retryFocus()
{
    if (m_focusPending)
        takeFocus();
}

bool DocumentWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    const os::WindowMessage *received = os::windowMessage(eventType, message);
    if (!received)
        return QWidget::nativeEvent(eventType, message, result);
    handleShellMessage(*received);
    *result = 0;
    return true;
}

void DocumentWindow::handleShellMessage(const os::WindowMessage &message)
{
    switch (message.message) {
    case WindowMessage::AttachToHost:
        attachTo(message.wParam, message.lParam != 0);
        m_hostNamed = true;
        for (const auto &work : std::exchange(m_waitingWork, {}))
            work();
        break;
    case WindowMessage::UpdateGeometry:
        followHost();
        break;
    case WindowMessage::ActivateSubWindow:
        emit documentRequested(qint64(quint64(message.wParam) << 32 | quint32(message.lParam)));
        os::postWindowMessage(m_embedding->host(), WindowMessage::TabSwitchReachedClient, message.wParam,
                              message.lParam);
        break;
    case WindowMessage::HostActivated:
        m_hostActive = message.wParam != 0;
        if (message.wParam == WindowMessage::HostActiveTextHeardLast)
            takeFocus(FocusNews::HeardLast);
        else if (message.wParam)
            takeFocus(FocusNews::AlsoWhereHeld);
        else
            m_focusPending = false;
        break;
    case WindowMessage::SetFocus:
    case WindowMessage::FocusNavigate:
        m_hostActive = true;
        takeFocus();
        break;
    }
}

void DocumentWindow::keyPressEvent(QKeyEvent *event)
{
    // With the keyboard aid on, the navigation key that brought the keyboard into the document takes it back out to
    // the shell's tabs, from where Tab reaches the rest of its header. The shell cannot see the key while the document
    // has the keyboard.
    if (dozovov::isAccessibilityKeyboardEnabled() && m_embedding->host()
        && dozovov::isZAccessibilityKeyMapped(event, dozovov::NavigationKey)) {
        const bool back = event->modifiers() & Qt::ShiftModifier;
        os::postWindowMessage(m_embedding->host(), WindowMessage::ClientFocusNavigate,
                              back ? ZTabFocusChain::NavKeyPreviousRegion : ZTabFocusChain::NavKeyNextRegion,
                              qint32(m_wid));
        return;
    }
    const QString key = shortcutText(event);
    // The close key, held down, closes the shell's window once, and not each one that comes to the front after it.
    if (!key.isEmpty() && !(event->isAutoRepeat() && key == CloseKey))
        emit shortcutPressed(key);
}

void DocumentWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (localFilesOf(event->mimeData()).isEmpty())
        return;
    // Never a move, after which the source would delete the files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DocumentWindow::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit filesDropped(localFilesOf(event->mimeData()));
}

void DocumentWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ZDrawHelper::getColorFromTheme("PageEdit", "desk"));
    // Being painted is the first sign that the host has come on screen.
    if (m_focusPending)
        QMetaObject::invokeMethod(this, &DocumentWindow::retryFocus, Qt::QueuedConnection);
}
