#include "foreignwindow.h"

#include "dialogplacement.h"
#include "os/x11/windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

namespace dozovov {

namespace {

/// The screen whose own pixels hold the point; the primary screen when none does.
const QScreen *screenAtNative(QPoint point)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->handle() && screen->handle()->geometry().contains(point))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

QRect foreignWindowGeometry(WId window)
{
    const QRect native = os::windowGeometry(os::WindowId(window));
    if (native.isEmpty())
        return {};
    const QScreen *screen = screenAtNative(native.center());
    return screen ? QHighDpi::fromNativePixels(native, screen) : native;
}

QPoint centredOverForeignWindow(QSize size, WId owner)
{
    const QRect ownerGeometry = foreignWindowGeometry(owner);
    const QScreen *screen = ownerGeometry.isEmpty() ? nullptr : QGuiApplication::screenAt(ownerGeometry.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // An owner that has gone leaves the middle of the screen.
    const QRect over = ownerGeometry.isEmpty() && screen ? screen->availableGeometry() : ownerGeometry;
    QRect place({}, size);
    place.moveCenter(over.center());
    return screen ? keptInside(place, screen->availableGeometry()).topLeft() : place.topLeft();
}

void centreOverForeignWindow(QWidget *window, WId owner)
{
    // The toolkit takes a place given before the window exists for that of the frame, which the window manager then
    // puts there, so that the window's own area lies below and right of it by the frame's edges. Once it exists, the
    // place is that of its own area.
    window->winId();
    window->move(centredOverForeignWindow(window->size(), owner));
}

} // namespace dozovov
