/*
 * Implements the behaviour that caption buttons share, and the close, minimize and
 * maximize/restore buttons built on it. To paint, a button collects its live state in
 * initStyleOption() and hands it to the style with the control element chosen at construction.
 * Events that may alter the look are announced through stateChanged(), which a button group can
 * pass on. Icons are kept by their completed names so that they can be loaded again for another
 * display. The maximize/restore button also filters the main window's events to follow its state.
 */
#include "zdrovwindowtitlebutton.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/zdrovmainwindow.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// Fallback for sizeHint(), given before DPI scaling.
constexpr QSize DefaultSize(22, 21);
constexpr char MaximizeIcon[] = "Window_MaxButton";
constexpr char RestoreIcon[] = "Window_RestoreButton";

// Ask this after the QAbstractButton handler has run: a key event starts out accepted, and that
// handler ignores Enter. Auto-repeat is left out because a held key would otherwise click again
// and again.
bool isUnhandledEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAccepted()
           && !event->isAutoRepeat() && dozovov::isAccessibilityKeyboardEnabled();
}

} // namespace

ZDrovWindowTitleButton::ZDrovWindowTitleButton(QWidget *parent, const char *spyName, ZDrovStyle::ZSizeMetric sizeMetric,
                                               QStyle::ControlElement element)
    : QAbstractButton(parent)
    , m_mainWindow(ZDrovApplication::findRelativeDrovMainWindow(parent))
    , m_sizeMetric(sizeMetric)
    , m_element(element)
{
    setProperty("qtspyName", spyName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The setting is read once, at construction. With TabFocus a mouse click does not take the
    // keyboard focus from the document.
    setFocusPolicy(dozovov::isAccessibilityKeyboardEnabled() ? Qt::TabFocus : Qt::NoFocus);
    // Brings move events without a pressed mouse button, which
    // ZDrovRestoreMaxButton::mouseMoveEvent() acts on.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // The Enter key handlers emit pressed() and released() themselves, so they reach
    // stateChanged() by the same route as the mouse.
    connect(this, &QAbstractButton::pressed, this, &ZDrovWindowTitleButton::stateChanged);
    connect(this, &QAbstractButton::released, this, &ZDrovWindowTitleButton::stateChanged);
}

QSize ZDrovWindowTitleButton::sizeHint() const
{
    const QSize size = ZDrovStyle::sizeMetric(style(), m_sizeMetric, nullptr, this);
    // A size is empty when either side is zero or less, so a metric of 30 x 0 also gives way to
    // the scaled 22 x 21.
    return size.isEmpty() ? ZLiteStyle::dpiScaledSize(DefaultSize) : size;
}

void ZDrovWindowTitleButton::resetDeviceDependentResources()
{
    // The old icon is removed by name before it is loaded again. The size hint can change with the
    // display as well, so the layout is told to ask for it.
    ZDrawHelper::removeIcon(m_iconNames);
    m_icon = ZDrawHelper::loadIcon(m_iconNames, this);
    updateGeometry();
}

void ZDrovWindowTitleButton::setIconName(const QString &name)
{
    // The completed names are kept because resetDeviceDependentResources() needs them to load the
    // same icon later.
    m_iconNames = ZDrawHelper::completeIconName(name);
    m_icon = ZDrawHelper::loadIcon(m_iconNames, this);
    update();
}

ZDrovMainWindow *ZDrovWindowTitleButton::mainWindow() const
{
    return m_mainWindow;
}

// Without a main window, or once it has been destroyed and the QPointer is null, the answer is
// false.
bool ZDrovWindowTitleButton::isWindowMaximized() const
{
    return m_mainWindow && m_mainWindow->isMaximized();
}

bool ZDrovWindowTitleButton::isTouchInput()
{
    return ZLiteGestureSupport::currentInputMode() == ZLiteGestureSupport::TouchInput;
}

void ZDrovWindowTitleButton::initStyleOption(ZDrovStyleOptionWindowTitleButton *option) const
{
    // initFrom() sets the whole state from the widget, so it has to come first; the lines below
    // correct single flags.
    option->initFrom(this);
    option->down = isDown();
    option->state.setFlag(QStyle::State_Sunken, isDown());
    option->state.setFlag(QStyle::State_Selected, isChecked());
    // This affects the drawing alone: the button stays enabled and can still be clicked.
    if (!window()->isActiveWindow())
        option->state.setFlag(QStyle::State_Enabled, false);
    // A finger does not hover, so a highlight left behind by a tap is not drawn.
    if (isTouchInput())
        option->state.setFlag(QStyle::State_MouseOver, false);
    option->icon = m_icon;
    option->windowMaximized = isWindowMaximized();
    option->focusNavigationEnabled = m_mainWindow && m_mainWindow->isFocusNavigateEnable();
}

bool ZDrovWindowTitleButton::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    // An inactive window draws its buttons disabled, and the close button's colour tints the shadow beside it.
    const bool activation = type == QEvent::WindowActivate || type == QEvent::WindowDeactivate;
    if (activation || type == QEvent::EnabledChange || type == QEvent::HoverEnter || type == QEvent::HoverLeave)
        emit stateChanged();
    if (activation)
        update();
    // The buttons show only icons: each is spoken as its tooltip reads, "Maximize Window" or "Restore Window".
    if (type == QEvent::ToolTipChange && !toolTip().isEmpty())
        dozovov::setSpokenName(this, toolTip());
    return QAbstractButton::event(event);
}

void ZDrovWindowTitleButton::paintEvent(QPaintEvent *)
{
    ZDrovStyleOptionWindowTitleButton option;
    initStyleOption(&option);
    QPainter painter(this);
    style()->drawControl(m_element, &option, &painter, this);
}

void ZDrovWindowTitleButton::keyPressEvent(QKeyEvent *event)
{
    // The base handler goes first, so Space keeps its usual behaviour and Enter comes back
    // ignored.
    QAbstractButton::keyPressEvent(event);
    if (!isUnhandledEnter(event))
        return;
    setDown(true);
    // repaint() draws at once, so the pressed look is on screen before the slots of pressed() run.
    // setDown() emits no signal, hence the explicit emit.
    repaint();
    emit pressed();
}

void ZDrovWindowTitleButton::keyReleaseEvent(QKeyEvent *event)
{
    QAbstractButton::keyReleaseEvent(event);
    // The button must be down already: Enter pressed in another widget and let go here makes no
    // click.
    if (!isUnhandledEnter(event) || !isDown())
        return;
    // Let go of, the button no longer looks pressed; a mouse click leaves it the same way.
    setDown(false);
    repaint();
    // Keeps the order of a mouse click, released() before clicked(). A slot of clicked() may close
    // the window, and nothing after it touches the button.
    emit released();
    emit clicked(false);
}

void ZDrovWindowTitleButton::enterEvent(QEvent *)
{
    update();
}

void ZDrovWindowTitleButton::leaveEvent(QEvent *)
{
    update();
}

ZDrovCloseButton::ZDrovCloseButton(QWidget *parent)
    : ZDrovWindowTitleButton(parent, "DrovCloseBtn", ZDrovStyle::SM_DrovCloseButton, ZDrovStyle::CE_DrovCloseButton)
{
    setIconName("Window_CloseButton");
    setToolTip(tr("Close Window"));
}

ZDrovMinButton::ZDrovMinButton(QWidget *parent)
    : ZDrovWindowTitleButton(parent, "DrovMinBtn", ZDrovStyle::SM_DrovMinimizeButton, ZDrovStyle::CE_DrovMinimizeButton)
{
    setIconName("Window_MinButton");
    setToolTip(tr("Minimize Window"));
}

ZDrovRestoreMaxButton::ZDrovRestoreMaxButton(QWidget *parent)
    : ZDrovWindowTitleButton(parent, "DrovMaxBtn", ZDrovStyle::SM_DrovRestoreMaximizeButton,
                             ZDrovStyle::CE_DrovRestoreMaximizeButton)
{
    if (mainWindow())
        mainWindow()->installEventFilter(this);
    // Sets the first icon and tooltip; later ones come through eventFilter().
    followWindowState();
}

void ZDrovRestoreMaxButton::resetDeviceDependentResources()
{
    // The icon that the other window state shows is drawn again for the new display too.
    for (const char *name : {MaximizeIcon, RestoreIcon})
        ZDrawHelper::removeIcon(ZDrawHelper::completeIconName(name));
    // The base loads the icon of the current state alone; the other one is loaded by setIconName()
    // when the window changes state.
    ZDrovWindowTitleButton::resetDeviceDependentResources();
}

void ZDrovRestoreMaxButton::followWindowState()
{
    const bool maximized = isWindowMaximized();
    setIconName(maximized ? RestoreIcon : MaximizeIcon);
    setToolTip(maximized ? tr("Restore Window") : tr("Maximize Window"));
}

bool ZDrovRestoreMaxButton::eventFilter(QObject *, QEvent *event)
{
    // Qt changes the state before it sends this event, so isMaximized() already gives the new
    // value.
    if (event->type() == QEvent::WindowStateChange)
        followWindowState();
    return false;
}

void ZDrovRestoreMaxButton::mouseMoveEvent(QMouseEvent *)
{
    // Brings the button above its sibling widgets, so that none overlaps it while the pointer is
    // on it.
    raise();
}

void ZDrovRestoreMaxButton::paintEvent(QPaintEvent *)
{
    ZDrovStyleOptionRestoreMaximizeButton option;
    initStyleOption(&option);
    option.mainWindowMaximized = option.windowMaximized;
    // Where the pointer is matters only when the button would be drawn hovered, or is marked so and may have to be
    // cleared: asking the display costs a round trip, which the window's first paint would wait for.
    const bool hovered = mainWindow() && (underMouse() || mainWindow()->hoverOnMaxRestoreButtonFlag());
    const bool mayChange = hovered || option.state.testFlag(QStyle::State_MouseOver);
    // The window's flag can mark the button as hovered although Qt reports no pointer over it.
    // With the flag set, the pointer inside and mouse input, State_MouseOver is set; under touch
    // input it is cleared. With the pointer outside, the state stays as initStyleOption() left it.
    if (mainWindow() && mayChange && rect().contains(mapFromGlobal(QCursor::pos())))
        option.state.setFlag(QStyle::State_MouseOver, hovered && !isTouchInput());
    QPainter painter(this);
    style()->drawControl(ZDrovStyle::CE_DrovRestoreMaximizeButton, &option, &painter, this);
}
