/*
 * Reads the trailer at a file's end and checks it in two depths. Both namesTrustedKey() and
 * hasValidSignature() go through readTrailer(), which cuts out the signature and looks up the key
 * by its id. With a key found, hasValidSignature() maps the payload, hashes it and verifies the
 * signature.
 */
#include "signature.h"

#include "ciphercode.h"
#include "os/busypointer.h"
#include "os/manifest.h"
#include "os/userfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace zrt::zsafe {
namespace {

constexpr auto &Magic = TrailerMagic;
constexpr int SignatureSize = TrailerSignatureSize;
constexpr int KeyIdSize = TrailerKeyIdSize;

struct TrustedKey
{
    QByteArray key;
    QByteArray id;
};

const std::vector<TrustedKey> &trustedKeys()
{
    static const std::vector<TrustedKey> keys = [] {
        std::vector<TrustedKey> made;
        for (const char *hex : {DROV_MAKER_KEY,
#ifdef DROV_TEST_KEY
                                DROV_TEST_KEY
#endif
             }) {
            const QByteArray key = QByteArray::fromHex(hex);
            made.push_back({key, QCryptographicHash::hash(key, QCryptographicHash::Sha256).left(KeyIdSize)});
        }
        return made;
    }();
    return keys;
}

// The pointer leads into a static vector that never changes once made, so a Trailer may keep it.
const TrustedKey *keyOf(const QByteArray &id)
{
    for (const TrustedKey &key : trustedKeys()) {
        if (key.id == id)
            return &key;
    }
    return nullptr;
}

struct Trailer
{
    QByteArray signature;
    const TrustedKey *key = nullptr;
    qint64 payloadSize = -1;
};

// The trailer of a regular file, with the trusted key that it names; no key when there is none. Opening a pipe or a
// device could block, so only regular files are read.
Trailer readTrailer(QFile &file, const QString &path)
{
    Trailer trailer;
    if (os::openUserFile(file, path) != os::UserFileState::Opened || file.size() < TrailerSize
        || !file.seek(file.size() - TrailerSize))
        return trailer;
    const QByteArray bytes = file.read(TrailerSize);
    if (bytes.size() != TrailerSize || !bytes.endsWith(Magic))
        return trailer;
    // For a file of 1080 bytes, bytes 1000 to 1063 are the signature, 1064 to 1071 the key id and
    // 1072 to 1079 the magic, which leaves a payload of 1000.
    trailer.signature = bytes.left(SignatureSize);
    trailer.key = keyOf(bytes.mid(SignatureSize, KeyIdSize));
    trailer.payloadSize = file.size() - TrailerSize;
    return trailer;
}

} // namespace

bool namesTrustedKey(const QString &path)
{
    QFile file;
    return readTrailer(file, path).key != nullptr;
}

bool hasValidSignature(const QString &path)
{
    // The mapping made below ends with this object, so it has to live until the payload is hashed.
    QFile file;
    const Trailer trailer = readTrailer(file, path);
    // The ciphers load only for a file that claims a trusted key.
    const ZCipherCode *code = trailer.key ? cipherCode() : nullptr;
    if (!code)
        return false;
    os::BusyPointer busy(os::BusyPointer::Start::Later);
    if (trailer.payloadSize >= os::BusyPointer::LongReadBytes)
        busy.show();
    // An empty payload cannot be mapped, so it is hashed from this empty text with length 0.
    const char *payload = "";
    if (trailer.payloadSize > 0) {
        payload = reinterpret_cast<const char *>(file.map(0, trailer.payloadSize));
        if (!payload)
            return false;
    }
    const QByteArray digest = code->sha512(payload, trailer.payloadSize);
    // The signed message is 72 bytes, the 8 of the magic and the 64 of the digest; a digest of
    // another size rejects the file.
    return digest.size() == 64 && code->ed25519Verify(trailer.key->key, QByteArray(Magic) + digest, trailer.signature);
}

bool isSignedByMaker(const QString &path)
{
    return os::isSignedByMaker(path) || namesTrustedKey(path);
}

} // namespace zrt::zsafe
