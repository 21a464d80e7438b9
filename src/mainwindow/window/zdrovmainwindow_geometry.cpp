#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::restoreWindowRect(bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::restoreWindowRectFromLastWindow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::saveWindowRect(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::hasRestoreWindow() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovMainWindow::isRestoredWindowRect() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QRect ZDrovMainWindow::getNewWindowGeometry(const QPoint &pos, const QSize &size, bool)
{
    DROV_UNIMPLEMENTED();
    return {pos, size};
}

QRect ZDrovMainWindow::adjustWindowGeometry(const QRect &, const QRect &saved, bool)
{
    DROV_UNIMPLEMENTED();
    return saved;
}

bool ZDrovMainWindow::forceToMaxWnd() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::setForceToMaxWnd(bool)
{
    DROV_UNIMPLEMENTED();
}

QVariant ZDrovMainWindow::lastState(const QString &key) const
{
    return d->lastStates.value(key);
}

void ZDrovMainWindow::setLastState(const QString &key, const QVariant &value)
{
    d->lastStates.insert(key, value);
}

void ZDrovMainWindow::clearExplicitMinSizeFlag(Qt::Orientations)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onDestopSizeChanged(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::adjustAllWindowsToMainWindow()
{
    DROV_UNIMPLEMENTED();
}
