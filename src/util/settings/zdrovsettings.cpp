#include "zdrovsettings.h"

#include "dozovov/app/zcoreapplication.h"
#include "zrt/product.h"

namespace {

// The stores also work before the application object exists.
QString productName()
{
    return zcoreApp ? zcoreApp->productName() : zrt::productName();
}

QString productVersion()
{
    return zcoreApp ? zcoreApp->productVersion() : zrt::productVersion();
}

} // namespace

ZDrovBaseSettings::ZDrovBaseSettings()
    : ZBaseSettings(QSettings::UserScope, "Software/" + zrt::organization() + '/' + productName())
{
}

ZDrovSettings::ZDrovSettings()
{
    beginGroup(productVersion());
    beginGroup(zrt::appName());
}

ZDrovCommonSettings::ZDrovCommonSettings()
{
    beginGroup(productVersion());
    beginGroup("common");
}

ZDrovPluginSettings::ZDrovPluginSettings()
{
    beginGroup(productVersion());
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
