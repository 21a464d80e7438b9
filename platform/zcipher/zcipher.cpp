/*
 * Wraps Crypto++ in plain functions and hands them out as one constant table through zcipherCode.
 * The AES, scrypt, RSA and Ed25519 functions catch the library's exceptions and return an empty or
 * false result, so a caller tests the result alone. The only state kept between calls is an RC4
 * stream, which the caller holds from newRc4 through any number of processRc4 calls to deleteRc4.
 */
#include "zcipher.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>
#include <cryptopp/scrypt.h>
#include <cryptopp/sha.h>
#include <cryptopp/xed25519.h>
// Has to stand before the include, which declares the Weak namespace used below only when this is
// set.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/arc4.h>

#include <algorithm>

namespace {

const CryptoPP::byte *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const CryptoPP::byte *>(data.constData());
}

using CbcMode = CryptoPP::CBC_Mode<CryptoPP::Rijndael>;

template <typename Cipher>
QByteArray transformCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &input)
{
    // The cipher takes the vector as a bare pointer and reads one block from it, so a shorter one
    // must be refused here. A key of a wrong length needs no check, as the library throws for it.
    if (input.isEmpty() || iv.size() < int(CryptoPP::Rijndael::BLOCKSIZE))
        return {};
    try {
        Cipher cipher(bytesOf(key), key.size(), bytesOf(iv));
        std::string output;
        // Passing true pumps the whole input through during construction, so output is complete on
        // the next line. The source owns the filter and the filter owns the sink, hence no delete.
        // Padding is always added: 15 bytes encrypt to 16, and 16 bytes to 32. Bad padding in
        // decryption throws.
        const CryptoPP::StringSource source(
            bytesOf(input), input.size(), true,
            new CryptoPP::StreamTransformationFilter(cipher, new CryptoPP::StringSink(output)));
        return QByteArray::fromStdString(output);
    } catch (const std::exception &) {
        return {};
    }
}

QByteArray aesCbc(bool encrypt, const QByteArray &key, const QByteArray &iv, const QByteArray &input)
{
    return encrypt ? transformCbc<CbcMode::Encryption>(key, iv, input)
                   : transformCbc<CbcMode::Decryption>(key, iv, input);
}

// Takes data by value and data() detaches it, so the caller's array keeps its content.
template <typename Cipher>
QByteArray transformBlocks(const QByteArray &key, int keyBytes, QByteArray data)
{
    const Cipher cipher(bytesOf(key), size_t(keyBytes));
    auto *bytes = reinterpret_cast<CryptoPP::byte *>(data.data());
    // With 40 bytes, the blocks at 0 and 16 are transformed; one at 32 would end at 48, so the
    // last 8 bytes stay as they are.
    for (int offset = 0; offset + int(CryptoPP::AES::BLOCKSIZE) <= data.size(); offset += CryptoPP::AES::BLOCKSIZE)
        cipher.ProcessBlock(bytes + offset);
    return data;
}

QByteArray aesEcb(bool encrypt, const QByteArray &key, int keyBytes, const QByteArray &input)
{
    // The cipher sees only a pointer and keyBytes, and would read past the end of a shorter key.
    if (key.size() < keyBytes)
        return {};
    try {
        return encrypt ? transformBlocks<CryptoPP::AES::Encryption>(key, keyBytes, input)
                       : transformBlocks<CryptoPP::AES::Decryption>(key, keyBytes, input);
    } catch (const std::exception &) {
        return {};
    }
}

void *newRc4(const char *key, int length)
{
    if (length <= 0)
        return nullptr;
    auto stream = std::make_unique<CryptoPP::Weak::ARC4>();
    // The key schedule never looks further than this, and the library refuses a longer key.
    const size_t used = std::min(size_t(length), stream->MaxKeyLength());
    stream->SetKey(reinterpret_cast<const CryptoPP::byte *>(key), used);
    // Ownership passes to the caller, who has to give the stream to deleteRc4.
    return stream.release();
}

void processRc4(void *stream, char *data, int length)
{
    // The stream moves on by length bytes, so 10 bytes and then 6 give the same as 16 at once.
    static_cast<CryptoPP::Weak::ARC4 *>(stream)->ProcessString(reinterpret_cast<CryptoPP::byte *>(data),
                                                               size_t(length));
}

void deleteRc4(void *stream)
{
    // The cast back is needed for the destructor to run. Null, as newRc4 returns for an empty key,
    // is harmless.
    delete static_cast<CryptoPP::Weak::ARC4 *>(stream);
}

QByteArray scrypt(const QByteArray &secret, const QByteArray &salt, quint64 cost, quint32 blockSize,
                  quint32 parallelism, int length)
{
    if (length <= 0)
        return {};
    // Left unfilled because DeriveKey writes all of it; if that throws, the array is dropped
    // unread.
    QByteArray key(length, Qt::Uninitialized);
    try {
        const CryptoPP::Scrypt derivation;
        derivation.DeriveKey(reinterpret_cast<CryptoPP::byte *>(key.data()), size_t(length), bytesOf(secret),
                             size_t(secret.size()), bytesOf(salt), size_t(salt.size()), cost, blockSize, parallelism);
    } catch (const std::exception &) {
        return {};
    }
    return key;
}

QByteArray rsaEncrypt(const QByteArray &publicKey, const QByteArray &input)
{
    if (input.isEmpty())
        return {};
    try {
        CryptoPP::RSA::PublicKey key;
        CryptoPP::StringSource der(bytesOf(publicKey), publicKey.size(), true);
        key.Load(der);
        CryptoPP::AutoSeededRandomPool random;
        // Load throws only for a malformed record; this refuses one that parses but holds unusable
        // numbers.
        if (!key.Validate(random, 2))
            return {};
        const CryptoPP::RSAES_PKCS1v15_Encryptor encryptor(key);
        // The padding takes at least 11 bytes, so a 2048-bit key, 256 bytes long, carries at most
        // 245.
        if (size_t(input.size()) > encryptor.FixedMaxPlaintextLength())
            return {};
        std::string output;
        // The padding is random, so the same input encrypts differently each time.
        const CryptoPP::StringSource source(
            bytesOf(input), input.size(), true,
            new CryptoPP::PK_EncryptorFilter(random, encryptor, new CryptoPP::StringSink(output)));
        return QByteArray::fromStdString(output);
    } catch (const std::exception &) {
        return {};
    }
}

QByteArray rsaDecrypt(const QByteArray &privateKey, const QByteArray &input)
{
    if (input.isEmpty())
        return {};
    try {
        CryptoPP::RSA::PrivateKey key;
        CryptoPP::StringSource der(bytesOf(privateKey), privateKey.size(), true);
        key.Load(der);
        CryptoPP::AutoSeededRandomPool random;
        // For a private key, this level also tests that the factors are prime and fit the modulus,
        // which takes time on every call.
        if (!key.Validate(random, 2))
            return {};
        const CryptoPP::RSAES_PKCS1v15_Decryptor decryptor(key);
        std::string output;
        // A text of the wrong length or with bad padding throws here, and so ends as an empty
        // result.
        const CryptoPP::StringSource source(
            bytesOf(input), input.size(), true,
            new CryptoPP::PK_DecryptorFilter(random, decryptor, new CryptoPP::StringSink(output)));
        return QByteArray::fromStdString(output);
    } catch (const std::exception &) {
        return {};
    }
}

QByteArray sha512(const char *data, qint64 length)
{
    CryptoPP::SHA512 hash;
    // Update takes a size_t, which a mapped file of any size fits; feed it in steps all the same so that a negative
    // length is refused rather than wrapped.
    if (length < 0)
        return {};
    constexpr qint64 Step = qint64(1) << 30;
    // A length of 2.5 GiB takes three steps, the last of half a GiB. With length 0 data is never
    // read.
    for (qint64 done = 0; done < length; done += Step)
        hash.Update(reinterpret_cast<const CryptoPP::byte *>(data + done), size_t(std::min(Step, length - done)));
    QByteArray digest(int(CryptoPP::SHA512::DIGESTSIZE), Qt::Uninitialized);
    hash.Final(reinterpret_cast<CryptoPP::byte *>(digest.data()));
    return digest;
}

bool ed25519Verify(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature)
{
    // The verifier reads the key from a bare pointer, so its size has to be checked first.
    if (publicKey.size() != int(CryptoPP::ed25519PublicKey::PUBLIC_KEYLENGTH)
        || signature.size() != int(CryptoPP::ed25519Verifier::SIGNATURE_LENGTH))
        return false;
    try {
        const CryptoPP::ed25519Verifier verifier(bytesOf(publicKey));
        return verifier.VerifyMessage(bytesOf(message), message.size(), bytesOf(signature), signature.size());
    } catch (const std::exception &) {
        return false;
    }
}

// Filled by position, so the order must follow the fields of ZCipherCode. The compiler would not
// notice rsaEncrypt and rsaDecrypt swapped, as their types are equal.
const ZCipherCode code{aesCbc, aesEcb,     newRc4,     processRc4, deleteRc4,
                       scrypt, rsaEncrypt, rsaDecrypt, sha512,     ed25519Verify};

} // namespace

// C linkage keeps the name unmangled, to match ZCipherCodeEntry, and the attribute exports it. The
// table stays valid while the library is loaded.
extern "C" __attribute__((visibility("default"))) const ZCipherCode *zcipherCode()
{
    return &code;
}
