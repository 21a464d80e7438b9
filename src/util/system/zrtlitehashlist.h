#pragma once

#include <QString>

// The installation's lists of trusted files. A list has one "name;SHA-1" per line; an encoded list is a 32-bit
// little-endian length followed by the base64 of such a list.
namespace zrtlite::trust {

// Whether the file's digest is in one of the lists below the base folder. A rejection is logged. The lists are read
// until they have given a digest, and never again.
bool verifyFileHash(const QString &path, const QString &baseFolder);

// In lower case; empty when the file cannot be read.
QByteArray fileSha1Hex(const QString &path);
// Adds the list's digests to the trusted ones.
void loadHashList(const QString &baseFolder, const QString &relativePath, bool plain);
// The plain text of an encoded list; empty when it is unreadable.
QByteArray decodeHashList(const QString &listPath);

} // namespace zrtlite::trust
