/*
 * Opens two nested groups, so callers' keys and groups land inside them.
 */
#include "zinfocentersettings.h"

#include <QCoreApplication>

ZInfoCenterSettings::ZInfoCenterSettings()
{
    beginGroup(QCoreApplication::applicationName());
    beginGroup(QStringLiteral("zinfocenter"));
}
