#pragma once

#include <QByteArray>
#include <QSize>

#include <sys/types.h>

namespace test {

/// An X server with a window manager, for this process and those that it starts. Both end with the process, even
/// when it crashes. Make it before the application object.
///
/// The window manager is Openbox, or the one that the environment variable DROV_TEST_WINDOW_MANAGER names: "openbox"
/// or "xfwm4". Each places, activates and hands the keyboard out in its own way, and a user's desktop may have either.
/// Where DROV_TEST_COMPOSITOR is 1, a compositor blends the windows too, as on most desktops: xfwm4's own, or
/// xcompmgr beside Openbox. Windows are then drawn offscreen, and translucent ones get an alpha channel.
///
/// Where DROV_TEST_SCREENS is 2, the server has two screens of that size side by side, the first on the left, as a
/// desktop with a second monitor has: an X server of their own in a window of another, which the programs never see.
class VirtualScreen
{
public:
    explicit VirtualScreen(QSize size = {1920, 1200});
    ~VirtualScreen();
    Q_DISABLE_COPY_MOVE(VirtualScreen)

    /// The name of the window manager that the screens of this process get.
    static QByteArray windowManager();
    /// Whether the screens of this process have a compositor from their start to their end.
    static bool composited();
    /// How many screens the server of this process has side by side.
    static int screens();

private:
    QByteArray startServer(QSize size);
    void startOpenbox();
    void startXfwm4();
    void awaitCompositor(pid_t process);

    pid_t m_server = 0;
    /// The server whose window holds the screens, where there are two.
    pid_t m_host = 0;
    pid_t m_windowManager = 0;
    /// A compositor of its own, where the window manager has none.
    pid_t m_compositor = 0;
    /// A session bus of the window manager's own, where it needs one for its settings.
    pid_t m_bus = 0;
};

} // namespace test
