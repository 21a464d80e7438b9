#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

bool ZDrovMainWindow::isFirstMainFristShown()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::onMainWinFirstShown()
{
    DROV_UNIMPLEMENTED();
    ZLiteMainWindow::onMainWinFirstShown();
}

void ZDrovMainWindow::onSplashFinished()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onUpdateFeatureNoticeOver(const QString &, const QVariant &)
{
    DROV_UNIMPLEMENTED();
}
