#pragma once

#include <QString>

namespace os {

// The list of the maker's programs and libraries in the install folder, in the format of sha256sum.
QString manifestPath();

// Whether the file's SHA-256 is in the manifest, wherever the file lies. False without a manifest.
bool isSignedByMaker(const QString &path);

// A regular file with execute permission that begins with the ELF mark or "#!".
bool isProgramFile(const QString &path);

} // namespace os
