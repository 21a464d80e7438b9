#pragma once

#include "os/registry.h"

#include <optional>

// Registry values that are named by one text, such as "HKEY_CURRENT_USER\Software\Tolvane\Rizoze\6.0\Common\Version".
// A read goes to the hive that it names and to no other.

// The value as text, whatever its type.
std::optional<QString> regQueryValue(const os::Registry &root, const QString &subKey, const QString &valueName);
std::optional<QString> regQueryValueByPath(const QString &path);

// These take the first and the last component off the path. A path without '\' is emptied and gives nothing.
std::optional<os::Registry> regParseRootKey(QString &path);
QString regSplitValueName(QString &path);

QString regToMachinePath(const QString &path);

QString readInstalledVersion();
// The code of the distribution channel, without the zeros that pad its two numbers.
QString readDistributionSource();
