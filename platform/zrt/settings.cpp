/*
 * Builds the settings stores in steps: a base constructor opens the root key, and derived
 * constructors then open groups inside it, so the order of construction makes the path. The cloud
 * and shared-group stores take a root directly below the maker's key instead of the product's.
 */
#include "settings.h"

#include "zrt/product.h"

namespace zrt {
namespace {

QString makerKey(const QString &subKey)
{
    return "Software/" + organization() + '/' + subKey;
}

} // namespace

ZBaseSettings::ZBaseSettings(QSettings::Scope scope)
    : ZBaseSettings(scope, productKey())
{
}

// Any scope other than UserScope opens the machine hive.
ZBaseSettings::ZBaseSettings(QSettings::Scope scope, const QString &rootKey)
    : Registry(scope == QSettings::UserScope ? os::Hive::User : os::Hive::Machine, rootKey, Fallback::ToMachine)
{
}

ZVersionSettings::ZVersionSettings(QSettings::Scope scope)
    : ZBaseSettings(scope)
{
    beginGroup(productVersion());
}

ZCommonSettings::ZCommonSettings(QSettings::Scope scope)
    : ZVersionSettings(scope)
{
    beginGroup("Common");
}

ZPluginsSettings::ZPluginsSettings(QSettings::Scope scope)
    : ZVersionSettings(scope)
{
    beginGroup("plugins");
}

ZOfficeArdoSettings::ZOfficeArdoSettings(QSettings::Scope scope)
    : ZVersionSettings(scope)
{
    // The group is the component's name, so a change in componentNames() would move these
    // settings.
    beginGroup(componentTypeName(ComponentWriter));
}

ZOfficeMarrelSettings::ZOfficeMarrelSettings(QSettings::Scope scope)
    : ZVersionSettings(scope)
{
    beginGroup(componentTypeName(ComponentPdf));
}

ZArdoCloudSettings::ZArdoCloudSettings(QSettings::Scope scope)
    : ZBaseSettings(scope, makerKey("ArdoCloud"))
{
}

ZArdoCloudSafeSettings::ZArdoCloudSafeSettings(QSettings::Scope scope)
    : ZArdoCloudSettings(scope)
{
    beginGroup("safe");
}

ZHKSoftwareSettings::ZHKSoftwareSettings(QSettings::Scope scope, const QString &group)
    : ZBaseSettings(scope, makerKey(group))
{
}

QString settings::queryString(const QString &path, const QString &defaultValue)
{
    return ZBaseSettings().value(path, defaultValue).toString();
}

void settings::setValue(const QString &path, const QVariant &value)
{
    // This writes in the user scope, so a machine value stays but no longer shows in this user's
    // reads.
    ZBaseSettings().setValue(path, value);
}

} // namespace zrt
