#include "zdrovsysinfo.h"

#include "util/unimplemented.h"

ZDrovSysInfo::ZDrovSysInfo(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovSysInfo::appVersion() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovSysInfo::appVersionDescription() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovSysInfo::appShortVersion() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovSysInfo::appShortVersionDescription() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovSysInfo::generateDetailInfo(Action, QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSysInfo::generateDetailInfo(Action, const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSysInfo::isGeneratingDetailInfo() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovSysInfo::infoString(InfoType, bool) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovSysInfo::screenCount() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

double ZDrovSysInfo::screenDpi(int) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovSysInfo::screenPrimary(int) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

double ZDrovSysInfo::screenPrimaryDpi() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QRect ZDrovSysInfo::screenRect(int, bool) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovSysInfo::screenDpiAwareIndexForPos(const QPoint &) const
{
    DROV_UNIMPLEMENTED();
    return -1;
}

QRect ZDrovSysInfo::screenDpiAwareAutoCalcRect(const QRect &rect, const QRect &, bool)
{
    DROV_UNIMPLEMENTED();
    return rect;
}

void ZDrovSysInfo::generateScreenInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSysInfo::refreshScreenInfo()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSysInfo::isGeneratingScreenInfo() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovSysInfo::isScreenInfoValid() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSysInfo::activateAppStatus(AppStatus)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSysInfo::deactivateAppStatus(AppStatus)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSysInfo::checkAppStatus(AppStatus) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSysInfo::checkWindowVisibilityFlag(qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSysInfo::stopCheckWindowVisibilityFlag(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSysInfo::enforceForegroundStatus(qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSysInfo::resetManualTopmostStatusFlag(qint64, bool)
{
    DROV_UNIMPLEMENTED();
}
