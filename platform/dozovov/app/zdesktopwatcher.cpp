/*
 * Turns changes of the desktop into events and calls for the program: modal state and light or
 * dark theme become events to the application object, while a change of screen or resolution makes
 * device-dependent widgets rebuild their resources. Its input is the events passed to inspect(),
 * the screens' signals and the event dispatcher waking up. The last modal state and theme are
 * remembered, so that repeated notices cause no repeated events.
 */
#include "zdesktopwatcher_p.h"

#include "zdevicedependent.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

namespace {

// Accepts null, for which the cast gives null; resetAllWidgets() relies on this for widgets
// deleted meanwhile.
void resetWidget(QObject *object)
{
    if (auto *dependent = dynamic_cast<ZDeviceDependent *>(object))
        dependent->resetDeviceDependentResources();
}

} // namespace

ZDesktopWatcher::ZDesktopWatcher()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, &ZDesktopWatcher::watchScreen);
    // A modal window that has no other window to block causes no event.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
            &ZDesktopWatcher::updateModalState);
}

// Judged by the platform palette: a window lightness of 30 under text of 240 is dark. Equal
// values, or no palette, count as light.
QAppThemeChangeEvent::ThemeMode ZDesktopWatcher::systemThemeMode()
{
    const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    const QPalette *palette = theme ? theme->palette() : nullptr;
    const bool dark =
        palette && palette->color(QPalette::Window).lightness() < palette->color(QPalette::WindowText).lightness();
    return dark ? QAppThemeChangeEvent::Dark : QAppThemeChangeEvent::Light;
}

void ZDesktopWatcher::inspect(QObject *receiver, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::Expose:
    case QEvent::Hide:
        if (receiver->isWindowType())
            updateModalState();
        break;
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
        updateThemeMode();
        break;
    case QEvent::ScreenChangeInternal:
        if (receiver->isWidgetType())
            resetWidget(receiver);
        break;
    default:
        break;
    }
}

void ZDesktopWatcher::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ZDesktopWatcher::resetAllWidgets);
}

void ZDesktopWatcher::updateModalState()
{
    QWindow *modalWindow = QGuiApplication::modalWindow();
    if (m_modal == (modalWindow != nullptr))
        return;
    // Stored before the event is sent, so that a nested call from a handler finds nothing new. The
    // window is kept from the beginning, as the End event still has to name it; a second modal
    // window opened over the first sends nothing.
    m_modal = modalWindow != nullptr;
    if (m_modal)
        m_modalWindow = modalWindow;
    QModalEvent event(m_modal ? QModalEvent::Begin : QModalEvent::End, m_modalWindow);
    QCoreApplication::sendEvent(qApp, &event);
}

void ZDesktopWatcher::updateThemeMode()
{
    const QAppThemeChangeEvent::ThemeMode mode = systemThemeMode();
    // The event is on the heap because postEvent() takes ownership of it.
    if (std::exchange(m_themeMode, mode) != mode)
        QCoreApplication::postEvent(qApp, new QAppThemeChangeEvent(mode));
}

void ZDesktopWatcher::resetAllWidgets()
{
    // A widget may delete others while it rebuilds itself.
    const QWidgetList all = QApplication::allWidgets();
    const QVector<QPointer<QWidget>> widgets(all.begin(), all.end());
    for (QWidget *widget : widgets)
        resetWidget(widget);
}
