#pragma once

#include "zcipher/zcipher.h"

namespace zrt {

/// The ciphers' table, loading libzcipher.so from the installation on the first call, so that a start neither maps
/// Crypto++ nor runs its static constructors. Null when the library cannot be loaded or lacks its entry point; a later
/// call tries again.
const ZCipherCode *cipherCode();

} // namespace zrt
