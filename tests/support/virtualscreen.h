#pragma once

#include <QSize>

#include <sys/types.h>

namespace test {

/// An X server with a window manager, for this process and those that it starts. Both end with the process, even
/// when it crashes. Make it before the application object.
class VirtualScreen
{
public:
    explicit VirtualScreen(QSize size = {1920, 1200});
    ~VirtualScreen();
    Q_DISABLE_COPY_MOVE(VirtualScreen)

private:
    pid_t m_server = 0;
    pid_t m_windowManager = 0;
};

} // namespace test
