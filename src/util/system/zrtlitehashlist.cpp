#include "zrtlitehashlist.h"

#include "os/programs.h"
#include "os/userfile.h"
#include "util/system/zrtlitecrypto.h"
#include "util/system/zrtlitedirs.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <mutex>

namespace zrtlite::trust {
namespace {

constexpr struct
{
    const char *relativePath;
    bool plain;
} HashLists[] = {
    {"/razizo6/data/verify_hash.dat", false},
    {"/razizo6/data/verify_oem_hash.dat", true},
    {"/razizo6/cfgs/repsvrsecurity.dat", false},
};

std::recursive_mutex digestsMutex;

QSet<QByteArray> &trustedDigests()
{
    static QSet<QByteArray> digests;
    return digests;
}

QByteArray readFile(const QString &path)
{
    return os::readUserFile(path).bytes;
}

bool isListed(const QByteArray &digest, const QString &baseFolder)
{
    const std::lock_guard guard(digestsMutex);
    if (trustedDigests().isEmpty()) {
        for (const auto &list : HashLists)
            loadHashList(baseFolder, list.relativePath, list.plain);
    }
    return trustedDigests().contains(digest);
}

void logRejection(const QString &path)
{
    using Log = void (*)(const char *level, const char *tag, const char *message);
    static const auto log = reinterpret_cast<Log>(os::resolveInLoadedLibrary("dozovov", "_zal_log_msg"));
    if (log)
        log("Error", "HashVerify", qUtf8Printable(path + " Hash is invalid"));
}

} // namespace

bool verifyFileHash(const QString &path, const QString &baseFolder)
{
    if (baseFolder.isEmpty())
        return false;
    if (isListed(fileSha1Hex(path), baseFolder))
        return true;
    logRejection(path);
    return false;
}

QByteArray fileSha1Hex(const QString &path)
{
    // Only a file is read, and without waiting: a pipe in its place would hold the caller.
    QFile file;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return !path.isEmpty() && os::openUserFile(file, path) == os::UserFileState::Opened && hash.addData(&file)
               ? hash.result().toHex()
               : QByteArray();
}

void loadHashList(const QString &baseFolder, const QString &relativePath, bool plain)
{
    const QString path = dirs::pathBelowRoot(baseFolder, relativePath);
    QByteArray text = plain ? readFile(path) : decodeHashList(path);

    const std::lock_guard guard(digestsMutex);
    for (const QByteArray &line : text.replace("\r\n", "\n").split('\n')) {
        const int separator = line.indexOf(';');
        const QByteArray digest = line.mid(separator + 1);
        // An empty digest would match every file that cannot be read.
        if (separator != 0 && !digest.isEmpty())
            trustedDigests().insert(digest);
    }
}

QByteArray decodeHashList(const QString &listPath)
{
    // Decoded in memory rather than through a copy beside the list: the installation may be read-only, and a copy
    // that cannot be written would leave the list unread.
    constexpr int LengthFieldSize = sizeof(quint32);
    const QByteArray content = readFile(listPath);
    if (content.size() < LengthFieldSize)
        return {};
    const auto length = qFromLittleEndian<quint32>(content.constData());
    if (length > quint32(content.size()))
        return {};
    return crypto::base64Decode(content.mid(LengthFieldSize, int(length)));
}

} // namespace zrtlite::trust
