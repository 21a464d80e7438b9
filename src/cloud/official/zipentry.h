#pragma once

#include <QByteArray>

#include <optional>

class QIODevice;

/// One entry of a ZIP package, stored or deflated; nothing when it is missing, damaged or larger than 64 MiB. The name
/// is matched with case, and a backslash in the package's names counts as a slash.
std::optional<QByteArray> readZipEntry(QIODevice &package, const QByteArray &name);
