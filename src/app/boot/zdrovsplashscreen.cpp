#include "zdrovsplashscreen.h"

#include "util/unimplemented.h"

ZDrovSplashScreen::ZDrovSplashScreen(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSplashScreen::start(IZHostSplashShow *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSplashScreen::isStarted() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSplashScreen::setFirstMainWindow(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSplashScreen::isShowFinished() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSplashScreen::next()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSplashScreen::term()
{
    DROV_UNIMPLEMENTED();
}

int ZDrovSplashScreen::pluginShowCount() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}
