#pragma once

#include <QByteArray>

namespace os {

// The SHA-256 digest of `data`, 32 bytes. The names of named objects are hashed at every start; the toolkit's
// cryptographic hashes would bring a block of their own code into each start for those few short names.
// Where the processor has SHA instructions, they make the digest; the kept pictures are checked at every start.
QByteArray sha256(const QByteArray &data);

// The same digest by the portable code alone, and whether sha256() uses the processor's instructions.
QByteArray sha256Portable(const QByteArray &data);
bool sha256UsesProcessor();

} // namespace os
