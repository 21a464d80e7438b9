#pragma once

#include <QByteArray>

// AES in CBC mode with PKCS #7 padding. The key has 16, 24 or 32 bytes and the vector 16. An empty input and any
// failure give an empty result.
QByteArray encryptAesCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &plaintext);
QByteArray decryptAesCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &ciphertext);
