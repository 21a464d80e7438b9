#pragma once

#include <QByteArray>

// AES-256 with each 16-byte block enciphered on its own, for the short texts that shortcuts carry. The key's first 32
// bytes are used.

// The length rounded down to a multiple of 16, plus 16: room for the input and its PKCS #7 filling.
int paddedBlockSize(int length);
// Fills the input with 1 to 16 PKCS #7 bytes to whole blocks and enciphers it. False when the key is shorter than 32
// bytes or the cipher library is missing.
bool aesEncryptPadded(const QByteArray &key, const QByteArray &input, QByteArray &output);
// False for an empty input, one that is not whole blocks, a last byte above 16 or a missing cipher library; otherwise
// the output is the deciphered input without as many bytes as its last byte says.
bool aesDecryptPadded(const QByteArray &key, const QByteArray &input, QByteArray &output);
