#include "zdrovnewguidewindow_ostrel.h"

#include "os/x11/windows.h"

ZDrovNewGuideWindow_Ostrel::ZDrovNewGuideWindow_Ostrel(QWidget *parent)
    : QDialog(parent)
{
}

void ZDrovNewGuideWindow_Ostrel::onCloseWindow()
{
    accept();
}

void ZDrovNewGuideWindow_Ostrel::onWebViewLoadFinished(bool ok)
{
    if (!ok) {
        close();
        return;
    }
    setWindowOpacity(1.0);
    if (m_content)
        m_content->setWindowOpacity(1.0);
    if (!testAttribute(Qt::WA_WState_Created)) {
        activateWindow();
        return;
    }
    // Above every window for a moment, so that it comes to the front without staying there.
    const auto window = os::WindowId(winId());
    os::setWindowTopmost(window, true);
    activateWindow();
    os::setWindowTopmost(window, false);
}
