#pragma once

#include <QByteArray>

namespace os {

// The SHA-256 digest of `data`, 32 bytes. The names of named objects are hashed at every start; the toolkit's
// cryptographic hashes would bring a block of their own code into each start for those few short names.
QByteArray sha256(const QByteArray &data);

} // namespace os
