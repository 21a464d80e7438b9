#include "zdrovskin.h"

#include "util/unimplemented.h"

#include <QGuiApplication>

ZDrovSkin::ZDrovSkin(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovSkin::getSkinName() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovSkin::getDefaultSkinNameByMode(DefaultSkinMode) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QFont ZDrovSkin::getDefaultFont() const
{
    DROV_UNIMPLEMENTED();
    return QGuiApplication::font();
}

bool ZDrovSkin::isDarkSkin() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovSkin::isDefaultSkin() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovSkin::is2019govSkin() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSkin::switchSkin(const QString &, bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkin::saveSkin(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSkin::isChanged() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSkin::informChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkin::reset(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkin::resetDeviceDependentResources()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSkin::isSupportFollowSystem() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovSkin::isFollowSystemTheme() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSkin::followSystemThem()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkin::regIconThemeArea(const QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

QIcon ZDrovSkin::bindIconColor(const QObject *, const QIcon &icon)
{
    DROV_UNIMPLEMENTED();
    return icon;
}

void ZDrovSkin::checkAppIcon(bool)
{
    DROV_UNIMPLEMENTED();
}

IZResourceLoader *ZDrovSkin::getResourceLoader() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovSkinCenterProxy *ZDrovSkin::getSkinCenterProxy() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovSkin::respondToAppSkinSubPackageAdd(const QString &, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
