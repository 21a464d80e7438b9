#pragma once

#include "os/registry.h"

#include <QSettings>

namespace zrt {

// The registry below Software/Tolvane/Rizoze. Making a store costs no I/O, so make it on the stack where it is needed.
// In the user scope, reads fall back to the machine hive.
class ZBaseSettings : public os::Registry
{
public:
    explicit ZBaseSettings(QSettings::Scope scope = QSettings::UserScope);

protected:
    ZBaseSettings(QSettings::Scope scope, const QString &rootKey);
};

// Opened at "6.0".
class ZVersionSettings : public ZBaseSettings
{
public:
    explicit ZVersionSettings(QSettings::Scope scope = QSettings::UserScope);
};

// Opened at "6.0/Common".
class ZCommonSettings : public ZVersionSettings
{
public:
    explicit ZCommonSettings(QSettings::Scope scope = QSettings::UserScope);
};

// Opened at "6.0/plugins".
class ZPluginsSettings : public ZVersionSettings
{
public:
    explicit ZPluginsSettings(QSettings::Scope scope = QSettings::UserScope);
};

// The writer's settings, opened at "6.0/ardo".
class ZOfficeArdoSettings : public ZVersionSettings
{
public:
    explicit ZOfficeArdoSettings(QSettings::Scope scope = QSettings::UserScope);
};

// The PDF component's settings, opened at "6.0/pdf".
class ZOfficeMarrelSettings : public ZVersionSettings
{
public:
    explicit ZOfficeMarrelSettings(QSettings::Scope scope = QSettings::UserScope);
};

// The cloud client's settings, rooted at Software/Tolvane/ArdoCloud.
class ZArdoCloudSettings : public ZBaseSettings
{
public:
    explicit ZArdoCloudSettings(QSettings::Scope scope = QSettings::UserScope);
};

// Account data of the cloud client. Like the whole user hive, it is readable by its owner only.
class ZArdoCloudSafeSettings : public ZArdoCloudSettings
{
public:
    explicit ZArdoCloudSafeSettings(QSettings::Scope scope = QSettings::UserScope);
};

// A group directly below the maker's key, shared by all of the maker's products.
class ZHKSoftwareSettings : public ZBaseSettings
{
public:
    ZHKSoftwareSettings(QSettings::Scope scope, const QString &group);
};

namespace settings {

// One value by its path below Software/Tolvane/Rizoze, such as "6.0/Common/languages".
QString queryString(const QString &path, const QString &defaultValue = {});
void setValue(const QString &path, const QVariant &value);

} // namespace settings

} // namespace zrt
