#pragma once

#include <QByteArray>

#include <optional>

// AES without chaining, and base64, for small pieces of data that are stored in this form. The caller has the key.
namespace zrtlite::crypto {

constexpr int AesBlockSize = 16;

// How many leading bytes of the key are used.
enum class KeySize { Aes128 = 16, Aes256 = 32 };

// Transforms each whole block and leaves a shorter rest as it is. Empty when the key is too short.
QByteArray aesEcb(bool encrypt, const QByteArray &key, KeySize keySize, const QByteArray &input);

// AES-256 with PKCS #7 padding.
QByteArray aesEncryptBuffer(const QByteArray &key, const QByteArray &plaintext);
// Only the last padding byte is examined, and it may be 0.
std::optional<QByteArray> aesDecryptBuffer(const QByteArray &key, const QByteArray &ciphertext);

constexpr int aesPaddedSize(int plaintextSize)
{
    return (plaintextSize / AesBlockSize + 1) * AesBlockSize;
}

QByteArray base64Encode(const QByteArray &bytes);
// Skips characters outside the alphabet.
QByteArray base64Decode(const QByteArray &text);

} // namespace zrtlite::crypto
