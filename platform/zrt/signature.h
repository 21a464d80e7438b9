#pragma once

#include <QString>

namespace zrt::zsafe {

// A signed file is its payload followed by an 80-byte trailer: the Ed25519 signature of "ARDOSIG1" and the payload's
// SHA-512, the signing key's id (the first 8 bytes of the key's SHA-256) and "ARDOSIG1". A program stays runnable, as
// its loader ignores what follows its segments. The trusted keys are built in.

// The trailer's layout, which the maker's package tool writes and the checks below read.
inline constexpr char TrailerMagic[] = "ARDOSIG1";
inline constexpr int TrailerMagicSize = sizeof(TrailerMagic) - 1;
inline constexpr int TrailerSignatureSize = 64;
inline constexpr int TrailerKeyIdSize = 8;
inline constexpr int TrailerSize = TrailerSignatureSize + TrailerKeyIdSize + TrailerMagicSize;

// Whether the file has a trailer that names a trusted key. It reads the trailer only: the signature is not checked.
bool namesTrustedKey(const QString &path);

// Whether the file's trailer names a trusted key whose signature of the payload verifies. Fails closed: an unreadable
// file, a missing or cut trailer, or ciphers that cannot be loaded reject the file.
bool hasValidSignature(const QString &path);

// Whether the maker's manifest lists the file or its trailer names a trusted key.
bool isSignedByMaker(const QString &path);

} // namespace zrt::zsafe
