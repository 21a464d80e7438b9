/*
 * Reads and writes text values in a chosen registry hive, and lets the user's text stand before
 * the machine's.
 */
#include "zrtliteregistry.h"

namespace zrtlite {

std::optional<QString> readRegistryString(os::Hive root, const QString &subKey, const QString &valueName)
{
    const QVariant value = os::Registry(root, subKey).value(valueName);
    // Nothing is converted: a stored integer 1 gives nullopt, not "1".
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool writeRegistryString(os::Hive root, const QString &subKey, const QString &valueName, const QString &value)
{
    return os::Registry(root, subKey).setValue(valueName, value);
}

QString readUserOrMachineString(const QString &subKey, const QString &valueName)
{
    // Missing and empty fall together here, so an empty user value cannot hide the machine's.
    const QString own = readRegistryString(os::Hive::User, subKey, valueName).value_or(QString());
    return own.isEmpty() ? readRegistryString(os::Hive::Machine, subKey, valueName).value_or(QString()) : own;
}

} // namespace zrtlite
