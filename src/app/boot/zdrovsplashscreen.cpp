/*
 * Ties the first main window to a splash that the launcher may or may not be showing. With a
 * splash present the window is put into fake hiding; without one, its first showing triggers the
 * end-of-splash notice instead. start() has to come before setFirstMainWindow(), which decides
 * between the two from the state start() leaves.
 */
#include "zdrovsplashscreen.h"

#include "app/boot/hostinterface.h"
#include "diagnostics/timing/zdrovstartupcounter.h"
#include "mainwindow/zdrovmainwindow.h"

ZDrovSplashScreen::ZDrovSplashScreen(QObject *parent)
    : QObject(parent)
{
}

void ZDrovSplashScreen::start(IZHostSplashShow *host)
{
    m_started = true;
    if (host)
        m_host = host;
}

bool ZDrovSplashScreen::isStarted() const
{
    return m_started;
}

void ZDrovSplashScreen::setFirstMainWindow(ZDrovMainWindow *window)
{
    m_firstMainWindow = window;
    if (!window)
        return;
    if (isHostPresent()) {
        window->setFakeHide(true);
    } else if (m_started) {
        // Queued, so the window finishes the code that emits the signal before onSplashFinished()
        // runs.
        connect(window, &ZDrovMainWindow::mainWindowFirstShown, this, &ZDrovSplashScreen::finishWithoutHost,
                Qt::QueuedConnection);
    }
}

bool ZDrovSplashScreen::isShowFinished() const
{
    // False also when no splash is present, so it cannot tell a missing splash from one still
    // running.
    return isHostPresent() && !m_host->isInProgress();
}

void ZDrovSplashScreen::next()
{
    if (m_host)
        ZDrovStartupCounter::instance()->recordSplashShowTimeCost(m_host->finish());
}

void ZDrovSplashScreen::term()
{
    if (m_host)
        m_host->finish();
}

int ZDrovSplashScreen::pluginShowCount() const
{
    return m_host ? m_host->pluginShowCount() : 0;
}

bool ZDrovSplashScreen::isHostPresent() const
{
    return m_host && m_host->isPresent();
}

// The window holds its start-up dialogs back for the end of a splash that the launcher never showed.
void ZDrovSplashScreen::finishWithoutHost()
{
    // Taking the pointer out of the member makes this a one-time notice: a second showing finds
    // null. It is null as well if the window was destroyed while the call was queued.
    if (const QPointer<ZDrovMainWindow> window = std::exchange(m_firstMainWindow, nullptr))
        window->onSplashFinished();
}
