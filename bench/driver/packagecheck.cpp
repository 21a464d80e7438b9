/*
 * Times two ways of hashing one 200 MiB file: a signature check through a library loaded at run
 * time, and the sha512sum program. measurePackageCheck has the package written if needed, resolves
 * the library's entry point, then runs sha512sum once untimed, once timed, and the check last. The
 * first failure ends the measurement with an error text and leaves both times at 0; a failed
 * verification only adds the text to the times.
 */
#include "packagecheck.h"

#include "xwatch.h"

#include "zcipher/zcipher.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>

#include <cstdint>
#include <vector>

namespace {

constexpr qint64 PayloadBytes = qint64(200) << 20;
// 64 bytes of signature, KeyIdBytes of key hash and 8 of Magic, in that order at the end of the
// file: 64 + 8 + 8 = 80.
constexpr int TrailerBytes = 80;
constexpr int KeyIdBytes = 8;
constexpr char Magic[] = "ARDOSIG1";
constexpr int ProcessTimeoutMs = 120'000;
// The payload is a fixed pseudo-random sequence, signed once with the tests' key, whose public half is this.
constexpr char SigningKey[] = "46dc2edff635e04b0ccce62c3d4adfa99542e5091818f42ffd05da6e53167709";
// Valid for exactly one payload: a change to PayloadBytes, to the seed or to a step of the
// generator needs a new signature, or check() fails.
constexpr char PayloadSignature[] = "e630d35e63b72bbdfb41bfef863e252cc14d99570f9e5b8c70c350d24fa11094"
                                    "b3ab339def492c7205a08a7dc448157eafb34d1f600c942ac47abf0b220a0808";

// xorshift64*: words that do not compress and are the same on every machine.
QByteArray payload()
{
    std::vector<quint64> words(PayloadBytes / sizeof(quint64));
    // Must not be zero, since shifts and XORs would then yield zero for every word.
    quint64 state = 0x9e3779b97f4a7c15ULL;
    for (quint64 &word : words) {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        word = state * 0x2545f4914f6cdd1dULL;
    }
    return QByteArray(reinterpret_cast<const char *>(words.data()), PayloadBytes);
}

bool writePackage(const QString &path)
{
    // The size alone decides on reuse, so a file cut short by a failed write is written again on
    // the next run.
    if (QFileInfo(path).size() == PayloadBytes + TrailerBytes)
        return true;
    const QByteArray key = QByteArray::fromHex(SigningKey);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(payload()) == PayloadBytes
           && file.write(QByteArray::fromHex(PayloadSignature)) == 64
           && file.write(QCryptographicHash::hash(key, QCryptographicHash::Sha256).left(KeyIdBytes)) == KeyIdBytes
           && file.write(Magic, 8) == 8;
}

// The updater's check: the trailer read, the payload mapped, its SHA-512 and the Ed25519 signature of it.
bool check(const ZCipherCode &code, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - TrailerBytes))
        return false;
    const QByteArray trailer = file.read(TrailerBytes);
    const qint64 payloadSize = file.size() - TrailerBytes;
    // The mapping lasts only as long as the file object, so the digest has to be taken inside this
    // function.
    const uchar *mapped = file.map(0, payloadSize);
    if (!trailer.endsWith(Magic) || !mapped)
        return false;
    const QByteArray digest = code.sha512(reinterpret_cast<const char *>(mapped), payloadSize);
    // The signed message is the 8 bytes of Magic followed by the 64 of the digest, 72 in all, not
    // the payload itself.
    return code.ed25519Verify(QByteArray::fromHex(SigningKey), QByteArray(Magic) + digest, trailer.left(64));
}

} // namespace

PackageCheck measurePackageCheck(const QString &folder, const QString &programs)
{
    PackageCheck result;
    const QString path = folder + "/bench.zpkg";
    if (!writePackage(path)) {
        result.error = "cannot write " + path;
        return result;
    }
    QLibrary library(programs + "/libzcipher.so");
    const auto entry = reinterpret_cast<const ZCipherCode *(*)()>(library.resolve(ZCipherCodeEntry));
    // Null when the library does not load, lacks the symbol, or its entry function returns null;
    // all three end in the same error.
    const ZCipherCode *code = entry ? entry() : nullptr;
    if (!code) {
        result.error = "cannot load " + library.fileName();
        return result;
    }

    const auto sha512sum = [&] {
        QProcess process;
        process.start(QStandardPaths::findExecutable("sha512sum"), {path});
        return process.waitForFinished(ProcessTimeoutMs) && process.exitCode() == 0;
    };
    // Both read the file from the page cache.
    if (!sha512sum()) {
        result.error = "sha512sum failed";
        return result;
    }
    qint64 begun = monotonicNs();
    // This time includes finding and starting the program, which the check in this process does
    // not have.
    sha512sum();
    result.sha512sumMs = double(monotonicNs() - begun) / 1e6;
    begun = monotonicNs();
    const bool verified = check(*code, path);
    result.checkMs = double(monotonicNs() - begun) / 1e6;
    if (!verified)
        result.error = "the package's signature does not verify";
    return result;
}
