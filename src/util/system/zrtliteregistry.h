#pragma once

#include "os/registry.h"

#include <optional>

// zrtlite is the shell's own small runtime layer, on which its trust and launch checks stand. It throws nothing, and
// logs nothing but a rejected digest.
namespace zrtlite {

// Reads the hive that is named and no other. A value that is not a text counts as missing.
std::optional<QString> readRegistryString(os::Hive root, const QString &subKey, const QString &valueName);
bool writeRegistryString(os::Hive root, const QString &subKey, const QString &valueName, const QString &value);
// The user's text or, when that is missing or empty, the machine's.
QString readUserOrMachineString(const QString &subKey, const QString &valueName);

} // namespace zrtlite
