#include "zrtlitecrypto.h"

#include <cryptopp/aes.h>

namespace zrtlite::crypto {
namespace {

template <typename Cipher>
QByteArray transformBlocks(const QByteArray &key, KeySize keySize, QByteArray data)
{
    const Cipher cipher(reinterpret_cast<const CryptoPP::byte *>(key.constData()), size_t(keySize));
    auto *bytes = reinterpret_cast<CryptoPP::byte *>(data.data());
    for (int offset = 0; offset + AesBlockSize <= data.size(); offset += AesBlockSize)
        cipher.ProcessBlock(bytes + offset);
    return data;
}

} // namespace

QByteArray aesEcb(bool encrypt, const QByteArray &key, KeySize keySize, const QByteArray &input)
{
    if (key.size() < int(keySize))
        return {};
    return encrypt ? transformBlocks<CryptoPP::AES::Encryption>(key, keySize, input)
                   : transformBlocks<CryptoPP::AES::Decryption>(key, keySize, input);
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
