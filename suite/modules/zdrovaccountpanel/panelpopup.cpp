#include "panelpopup.h"

#include "dozovov/accessibility/zaccessiblewidget.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/anchorplacement.h"
#include "dozovov/widgets/doubleclicktail.h"
#include "os/x11/windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int Margin = 16;
constexpr int MinimumWidth = 240;
// How long the pointer may take from the anchor over to the panel.
constexpr int LeaveGraceMs = 300;

bool isPress(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

QRect globalRect(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint()), widget->size()};
}

} // namespace

// A tool window outside the window manager's care, not a pop-up: a pop-up grabs the pointer, so that a click on the
// anchor would only close it, and the anchor, which opens the panel when the pointer enters it, would open it again at
// once. It shows without taking the keyboard, unless the keyboard opened it.
PanelPopup::PanelPopup(const QString &themeClass, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    , m_themeClass(themeClass)
    , m_leaveTimer(new QTimer(this))
{
    setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    ZDrawHelper::setWidgetPaletteFromTheme(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumWidth(ZLiteStyle::scaled(MinimumWidth));
    const int margin = ZLiteStyle::scaled(Margin);
    setContentsMargins(margin, margin, margin, margin);
    m_leaveTimer->setSingleShot(true);
    m_leaveTimer->setInterval(LeaveGraceMs);
    connect(m_leaveTimer, &QTimer::timeout, this, &PanelPopup::hideUnlessPointed);
}

void PanelPopup::popupUnder(QWidget *anchor, const QString &source)
{
    m_source = source;
    setAnchor(anchor);
    refresh();
    // The new texts have told only the outer layout; its inner rows would answer for the size with the texts of the
    // last opening, and a longer name would be cut short. Activating it renews them all.
    if (QLayout *content = layout())
        content->activate();
    adjustSize();
    if (anchor) {
        // Right-aligned with the anchor, which sits at the right end of the header; above it where there is no room
        // below, rather than over it.
        // The screen is the one that shows the anchor, which the window may leave for the one beside or below.
        QPoint topLeft = anchor->mapToGlobal(QPoint(anchor->width() - width(), anchor->height()));
        const QRect anchorRect = globalRect(anchor);
        const QScreen *screen = zlite::anchorScreen(anchorRect);
        if (!screen)
            screen = anchor->screen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            QRect plate(topLeft, size());
            zlite::openAboveIfNoRoomBelow(anchorRect, plate, area);
            topLeft = plate.topLeft();
            topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() - width() + 1)));
            topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - height() + 1)));
        }
        move(topLeft);
    }
    m_leaveTimer->stop();
    show();
    raise();
    // A panel that the keys opened takes the keyboard, and gives it back to the anchor as it closes. One that the
    // pointer opened, if only by resting on an anchor that holds the keys, leaves them there.
    if (anchor && anchor->hasFocus() && anchor->property(dozovov::KeyActivationProperty).toBool())
        takeKeyboard();
}

void PanelPopup::takeKeyboard()
{
    m_keyboardReturn = m_anchor;
    setAttribute(Qt::WA_KeyboardFocusChange);
    activateWindow();
    for (QWidget *widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (isAncestorOf(widget) && widget->isVisible() && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

// The panel took the keyboard past the window manager, which may count no window as active since, or still the
// anchor's, and then hands it back to none, as xfwm4 does: the keys would reach no window at all. The anchor's window
// is made active again unless another has become active meanwhile, or always where the panel itself went.
void PanelPopup::giveKeyboardBack(QWidget *anchor, bool always)
{
    QWidget *window = anchor->window();
    const os::WindowId id = window->winId();
    const os::WindowId active = os::activeWindow();
    if (always || active == os::WindowId() || active == id) {
        window->activateWindow();
        if (os::activeWindow() == id && os::topLevelWindow(os::focusWindow()) != id)
            os::setFocusWindow(id);
    }
    anchor->setFocus(Qt::OtherFocusReason);
}

bool PanelPopup::event(QEvent *event)
{
    // With the keyboard the panel is the active window, and goes as the anchor's window would. The anchor takes the
    // keyboard back for when its window is active again, without taking the activation from the window that has it.
    // Where the anchor's own window has taken the activation, by a click into it or into its document, the keys are
    // where that put them: the window, which the toolkit gives back to the control that had its focus, keeps it itself,
    // so that a screen reader does not hear the anchor last. A click on the anchor activates the anchor's window: the
    // panel stays for that click, which opens it.
    if (event->type() == QEvent::WindowDeactivate && m_keyboardReturn) {
        const QPointer<QWidget> anchor = std::exchange(m_keyboardReturn, nullptr);
        const bool anchorsWindowActive = anchor && QApplication::activeWindow() == anchor->window();
        if (!(anchorsWindowActive && globalRect(anchor).contains(QCursor::pos()))) {
            hide();
            if (anchor && !anchorsWindowActive)
                giveKeyboardBack(anchor, false);
            else if (anchor && anchor->window()->focusWidget() == anchor)
                accSetFocusUnspoken(anchor->window(), Qt::OtherFocusReason);
        }
    }
    return QWidget::event(event);
}

void PanelPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PanelPopup::setAnchor(QWidget *anchor)
{
    if (m_anchor == anchor)
        return;
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = anchor;
    if (anchor)
        anchor->installEventFilter(this);
}

bool PanelPopup::isPointerOverPanelOrAnchor() const
{
    const QPoint pointer = QCursor::pos();
    return geometry().contains(pointer) || (m_anchor && globalRect(m_anchor).contains(pointer));
}

void PanelPopup::hideUnlessPointed()
{
    if (!isPointerOverPanelOrAnchor())
        hide();
}

bool PanelPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (!isVisible())
        return QWidget::eventFilter(watched, event);
    if (isPress(event)) {
        // Seen for every window of the process while the panel shows. A press on the anchor keeps it: the anchor's
        // click opens what its hover has opened, and closing the panel at the press only to open it again at the
        // release would make it flicker.
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPos();
        if (!geometry().contains(at) && !(m_anchor && globalRect(m_anchor).contains(at)))
            hide();
    } else if (event->type() == QEvent::WindowDeactivate && m_anchor && watched == m_anchor->window()
               && !m_keyboardReturn) {
        // Kept above every window, it would stand over the one that the user has turned to, as by Alt+Tab.
        hide();
    } else if (watched == m_anchor) {
        if (event->type() == QEvent::Leave)
            m_leaveTimer->start();
        else if (event->type() == QEvent::Enter)
            m_leaveTimer->stop();
        else if (event->type() == QEvent::Hide)
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void PanelPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    qApp->installEventFilter(this);
    emit panelShown(m_source);
}

void PanelPopup::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    zlite::takeDoubleClickTail(this);
    m_leaveTimer->stop();
    if (const QPointer<QWidget> anchor = std::exchange(m_keyboardReturn, nullptr); anchor && anchor->isVisible())
        giveKeyboardBack(anchor, true);
    emit panelHidden(m_source);
}

void PanelPopup::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    m_leaveTimer->stop();
}

void PanelPopup::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A child under the pointer is still the panel.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        hide();
}

void PanelPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ZDrawHelper::drawBackGround(&painter, rect(), m_themeClass, nullptr);
}
