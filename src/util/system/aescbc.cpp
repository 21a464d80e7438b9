#include "aescbc.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

namespace {

using Mode = CryptoPP::CBC_Mode<CryptoPP::Rijndael>;

const CryptoPP::byte *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const CryptoPP::byte *>(data.constData());
}

template <typename Cipher>
QByteArray transform(const QByteArray &key, const QByteArray &iv, const QByteArray &input)
{
    if (input.isEmpty() || iv.size() < int(CryptoPP::Rijndael::BLOCKSIZE))
        return {};
    try {
        Cipher cipher(bytesOf(key), key.size(), bytesOf(iv));
        std::string output;
        const CryptoPP::StringSource source(
            bytesOf(input), input.size(), true,
            new CryptoPP::StreamTransformationFilter(cipher, new CryptoPP::StringSink(output)));
        return QByteArray::fromStdString(output);
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

QByteArray encryptAesCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &plaintext)
{
    return transform<Mode::Encryption>(key, iv, plaintext);
}

QByteArray decryptAesCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &ciphertext)
{
    return transform<Mode::Decryption>(key, iv, ciphertext);
}
