#include "zdrovsettings.h"

#include "zrt/product.h"

ZDrovBaseSettings::ZDrovBaseSettings()
    : ZBaseSettings(QSettings::UserScope)
{
}

ZDrovSettings::ZDrovSettings()
{
    beginGroup(zrt::productVersion());
    beginGroup(zrt::appName());
}

ZDrovCommonSettings::ZDrovCommonSettings()
{
    beginGroup(zrt::productVersion());
    beginGroup("common");
}

ZDrovPluginSettings::ZDrovPluginSettings()
{
    beginGroup(zrt::productVersion());
    beginGroup("plugins");
}

ZArdoOfficeAppSettings::ZArdoOfficeAppSettings()
{
    beginGroup("6.0");
    beginGroup("ardooffice");
    beginGroup("Application Settings");
}

ZPluginmgrForceKillSettings::ZPluginmgrForceKillSettings()
{
    beginGroup("6.0");
    beginGroup("Common");
}
