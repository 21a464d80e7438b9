#include "zdrovardocloudwidgets.h"

#include "util/unimplemented.h"

ZDrovArdoCloudWidgets::ZDrovArdoCloudWidgets(QObject *parent, const QString &)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::showShareWindow(ZDrovMainWindow *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::stashShowShareWindowContext(ZDrovMainWindow *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::showStashedShareWindow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::closeShareWindow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::setSwitchType(SwitchType)
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovArdoCloudWidgets::prepareToggleModeLoadingMask(QWidget *, const QVariantMap &, std::function<void()>)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QWidget *ZDrovArdoCloudWidgets::findToggleModeLoadingMask(QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovArdoCloudWidgets::showToggleModeLoadingMask(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::showExistToggleModeLoadingMask(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::activateToggleModeLoadingMask(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::closeToggleModeLoadingMask(QWidget *, CloseMaskReason, const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoCloudWidgets::setWebLoadStartTime(const QDateTime &)
{
    DROV_UNIMPLEMENTED();
}
