#include "zrtlitecrypto.h"

#include "util/system/ciphercode.h"

namespace zrtlite::crypto {

QByteArray aesEcb(bool encrypt, const QByteArray &key, KeySize keySize, const QByteArray &input)
{
    if (key.size() < int(keySize))
        return {};
    const ZCipherCode *code = cipherCode();
    return code ? code->aesEcb(encrypt, key, int(keySize), input) : QByteArray();
}

QByteArray aesEncryptBuffer(const QByteArray &key, const QByteArray &plaintext)
{
    const int padding = aesPaddedSize(plaintext.size()) - plaintext.size();
    return aesEcb(true, key, KeySize::Aes256, plaintext + QByteArray(padding, char(padding)));
}

std::optional<QByteArray> aesDecryptBuffer(const QByteArray &key, const QByteArray &ciphertext)
{
    const QByteArray padded = aesEcb(false, key, KeySize::Aes256, ciphertext);
    if (padded.isEmpty() || padded.size() % AesBlockSize != 0)
        return std::nullopt;
    const int padding = uchar(padded.back());
    if (padding > AesBlockSize)
        return std::nullopt;
    return padded.chopped(padding);
}

QByteArray base64Encode(const QByteArray &bytes)
{
    return bytes.toBase64();
}

QByteArray base64Decode(const QByteArray &text)
{
    return QByteArray::fromBase64(text);
}

} // namespace zrtlite::crypto
