#pragma once

#include "zcipher/zcipher.h"

/// The ciphers' table, loading libzcipher.so on the first call. Null when the library cannot be loaded or lacks its
/// entry point, which is logged; a later call tries again.
const ZCipherCode *cipherCode();
