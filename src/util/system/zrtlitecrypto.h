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

// The output room that decoding a text of this length needs.
constexpr int base64DecodedSize(int textLength)
{
    return int((qint64(textLength) + 3) / 4 * 3);
}

// Writes four characters for each three bytes or fewer, "=" filling the last group, and no terminating zero; returns
// how many characters were written.
int base64EncodeRaw(const char *input, int length, char *output);
QByteArray base64Encode(const QByteArray &bytes);

// Writes at most base64DecodedSize(length) bytes and returns how many. The "=" at the end are dropped, and a last group
// shorter than four characters still gives its first byte. Characters outside the alphabet are skipped, so that line
// breaks do not matter; an "=" before the end holds its place as the value 0.
int base64Decode(const char *input, int length, char *output);
QByteArray base64Decode(const QByteArray &text);

} // namespace zrtlite::crypto
