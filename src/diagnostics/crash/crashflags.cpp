/*
 * Reads two text flags from the user's registry hive, under the Application Settings key of the
 * given module, and takes the text "1" as on.
 */
#include "crashflags.h"

#include "os/registry.h"

namespace {

QString applicationSettingsKey(const QString &module)
{
    return os::Registry::productKey("6.0/" + module + "/Application Settings");
}

QString readRegistryString(const QString &key, const QString &name, const QString &defaultValue)
{
    const QVariant value = os::Registry(os::Hive::User, key).value(name);
    if (!value.isValid())
        return defaultValue;
    // The flags are text: a number stored under their name is read, but is never "1".
    return value.userType() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

bool crashDumperClientEnabled(const QString &module)
{
    static const bool enabled = readRegistryString(applicationSettingsKey(module), "crashDumperClient", "0") == "1";
    return enabled;
}

bool vehLastErrorEnabled(const QString &module)
{
    // With no value stored, the answer is on for "drovane" and off for other modules; a value of
    // another type reads as empty, which means off even for "drovane".
    static const bool enabled =
        readRegistryString(applicationSettingsKey(module), "VEHLastError", module == "drovane" ? "1" : "0") == "1";
    return enabled;
}
