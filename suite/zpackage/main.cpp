// The maker's package tool: makes keys and signed packages of the suite, and checks them. It is not shipped; the
// maker signs releases with it, and the tests their fixtures.
//
//     zpackage keygen PRIVATE PUBLIC     a key pair, each half as hex text; the private half readable by its owner only
//     zpackage sign PRIVATE FILE...      appends a signature trailer to each file
//     zpackage make PRIVATE PREFIX OUT   a signed ZIP of an installed prefix: relative names, modes masked to 0755
//     zpackage verify PUBLIC FILE        whether the file's trailer is that key's valid signature
//
// A trailer is the Ed25519 signature of "ARDOSIG1" and the payload's SHA-512, the key's id (the first 8 bytes of the
// public key's SHA-256) and "ARDOSIG1".

#include "zipwriter.h"
#include "zrt/signature.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cryptopp/hex.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>
#include <cryptopp/xed25519.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr auto &Magic = zrt::zsafe::TrailerMagic;
constexpr int SignatureSize = zrt::zsafe::TrailerSignatureSize;
constexpr int KeyIdSize = zrt::zsafe::TrailerKeyIdSize;
constexpr int TrailerSize = zrt::zsafe::TrailerSize;
// The file type bits of a Unix mode, in octal: a folder and a regular file. make() joins them with
// the permission bits.
constexpr quint32 FolderType = 0040000;
constexpr quint32 FileType = 0100000;
constexpr char LauncherLink[] = "bin/ardo";

// The mode bits that a package keeps, 0755 at most.
quint32 maskedMode(QFile::Permissions permissions)
{
    // The table has no write bit for the group or for others, and that is what sets the limit:
    // 0664 becomes 0644, and 0777 becomes 0755.
    const std::pair<QFile::Permission, quint32> bits[] = {
        {QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100}, {QFile::ReadGroup, 040},
        {QFile::ExeGroup, 010},   {QFile::ReadOther, 04},    {QFile::ExeOther, 01},
    };
    quint32 mode = 0;
    for (const auto &[permission, bit] : bits) {
        if (permissions & permission)
            mode |= bit;
    }
    return mode;
}

// Returns the exit code 1, so that a command can report and end in one statement.
int complain(const QString &text)
{
    std::fprintf(stderr, "zpackage: %s\n", qPrintable(text));
    return 1;
}

const CryptoPP::byte *bytes(const QByteArray &data)
{
    return reinterpret_cast<const CryptoPP::byte *>(data.constData());
}

// The key's bytes, or an empty array when the file cannot be opened or does not decode to exactly
// `size` bytes. Callers need to test for empty only. A 32-byte key is 64 hex digits.
QByteArray readHexKey(const QString &path, int size)
{
    QFile file(path);
    const QByteArray key = file.open(QFile::ReadOnly) ? QByteArray::fromHex(file.readAll().trimmed()) : QByteArray();
    return key.size() == size ? key : QByteArray();
}

// What Ed25519 signs in place of the payload itself: 8 bytes of magic and 64 of digest, so 72
// bytes however large the package is. Signing and verifying both build it here; a change to it
// makes existing trailers fail to verify.
QByteArray message(const QByteArray &payload)
{
    QByteArray digest(CryptoPP::SHA512::DIGESTSIZE, '\0');
    CryptoPP::SHA512().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(digest.data()), bytes(payload),
                                       size_t(payload.size()));
    return QByteArray(Magic) + digest;
}

// Names the signing key in the trailer, so that verify() can tell a different key from a bad
// signature. It is a label only and proves nothing about the payload.
QByteArray keyId(const QByteArray &publicKey)
{
    QByteArray digest(CryptoPP::SHA256::DIGESTSIZE, '\0');
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(digest.data()), bytes(publicKey),
                                       size_t(publicKey.size()));
    return digest.left(KeyIdSize);
}

// Signs the file's whole content as it stands and adds the trailer in place. A trailer that is
// already there counts as payload, so signing a file twice leaves two of them, the outer one
// covering the inner.
bool appendTrailer(const QByteArray &seed, const QString &path)
{
    QFile file(path);
    if (!file.open(QFile::ReadWrite))
        return false;
    // Reading to the end also leaves the file position there, which is why the write below appends
    // and does not overwrite.
    const QByteArray payload = file.readAll();
    const CryptoPP::ed25519Signer signer(bytes(seed));
    // The signer computes the public half from the seed, so the private key file needs to hold
    // nothing else.
    const auto &privateKey = static_cast<const CryptoPP::ed25519PrivateKey &>(signer.GetPrivateKey());
    const QByteArray publicKey(reinterpret_cast<const char *>(privateKey.GetPublicKeyBytePtr()),
                               CryptoPP::ed25519PrivateKey::PUBLIC_KEYLENGTH);
    const QByteArray signed_ = message(payload);
    QByteArray signature(int(signer.MaxSignatureLength()), '\0');
    // The signer's interface asks for a random source, but an Ed25519 signature depends on the key
    // and the message alone.
    CryptoPP::AutoSeededRandomPool random;
    signer.SignMessage(random, bytes(signed_), size_t(signed_.size()),
                       reinterpret_cast<CryptoPP::byte *>(signature.data()));
    // The order is the layout that verify() slices: signature, key id, magic. That is 64 + 8 + 8 =
    // 80 bytes. A short write fails the length test, and the flush brings out an error that
    // buffering would hold back.
    return file.write(signature + keyId(publicKey) + Magic) == TrailerSize && file.flush();
}

int keygen(const QString &privatePath, const QString &publicPath)
{
    CryptoPP::AutoSeededRandomPool random;
    QByteArray seed(CryptoPP::ed25519PrivateKey::SECRET_KEYLENGTH, '\0');
    random.GenerateBlock(reinterpret_cast<CryptoPP::byte *>(seed.data()), size_t(seed.size()));
    const CryptoPP::ed25519Signer signer(bytes(seed));
    const auto &privateKey = static_cast<const CryptoPP::ed25519PrivateKey &>(signer.GetPrivateKey());
    const QByteArray publicKey(reinterpret_cast<const char *>(privateKey.GetPublicKeyBytePtr()),
                               CryptoPP::ed25519PrivateKey::PUBLIC_KEYLENGTH);
    QFile secret(privatePath);
    // NewOnly refuses a path that exists, so a key in use is not overwritten. The permissions are
    // narrowed while the file is still empty; the seed is written only after that has succeeded.
    if (!secret.open(QFile::WriteOnly | QFile::NewOnly) || !secret.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || secret.write(seed.toHex() + '\n') < 0 || !secret.flush())
        return complain("cannot write " + privatePath);
    QFile open(publicPath);
    // Unlike the private half, this file may replace an older one.
    if (!open.open(QFile::WriteOnly | QFile::Truncate) || open.write(publicKey.toHex() + '\n') < 0)
        return complain("cannot write " + publicPath);
    return 0;
}

int sign(const QString &keyPath, const QStringList &files)
{
    const QByteArray seed = readHexKey(keyPath, CryptoPP::ed25519PrivateKey::SECRET_KEYLENGTH);
    if (seed.isEmpty())
        return complain(keyPath + " holds no 32-byte key in hex");
    // Stops at the first file that fails. Those before it keep the trailers they got.
    for (const QString &file : files) {
        if (!appendTrailer(seed, file))
            return complain("cannot sign " + file);
    }
    return 0;
}

// Whether the entry is the launcher's link that installing makes in bin/, which the updater makes again in the version
// that it installs, from the running version's.
bool isLauncherLink(const QDir &root, const QFileInfo &info)
{
    if (root.relativeFilePath(info.absoluteFilePath()) != QLatin1String(LauncherLink))
        return false;
    std::error_code error;
    // Reads the link's own text. Qt's symLinkTarget() gives an absolute path, which would hide
    // whether the link is relative.
    const std::filesystem::path target =
        std::filesystem::read_symlink(QFile::encodeName(info.absoluteFilePath()).toStdString(), error);
    if (error || target.is_absolute())
        return false;
    // Resolved by text from the link's folder: ../lib/x in PREFIX/bin becomes PREFIX/lib/x, while
    // ../../x leaves the prefix and is refused. The '/' in the comparison keeps out a sibling such
    // as PREFIX2.
    const QString resolved = QDir::cleanPath(info.absolutePath() + '/' + QFile::decodeName(target.c_str()));
    return resolved.startsWith(root.absolutePath() + '/');
}

// Checks the key and the prefix before it gathers anything, and opens the output only when each
// entry has been accepted and read. A refused entry therefore leaves an existing output file as it
// was. The contents are held in memory until the archive is written.
int make(const QString &keyPath, const QString &prefixPath, const QString &out)
{
    const QByteArray seed = readHexKey(keyPath, CryptoPP::ed25519PrivateKey::SECRET_KEYLENGTH);
    if (seed.isEmpty())
        return complain(keyPath + " holds no 32-byte key in hex");
    // Names are relative to the prefix however it was given.
    const QDir root(QFileInfo(prefixPath).absoluteFilePath());
    if (!root.exists())
        return complain(prefixPath + " is not a folder");
    // The version file shows that the prefix is an installed one, and its text goes into the line
    // printed at the end.
    const QString versionPath = root.filePath(QStringLiteral(DROV_INSTALL_DIR "/version"));
    QFile versionFile(versionPath);
    const QString version =
        versionFile.open(QFile::ReadOnly) ? QString::fromLatin1(versionFile.read(64)).trimmed() : QString();
    if (version.isEmpty())
        return complain(versionPath + " is missing: the prefix is not one that `cmake --install` made");
    QList<zpackage::ZipItem> items;
    // Hidden and System bring in dot files, dangling links, pipes and sockets, so that the loop
    // below refuses what it cannot pack and does not leave it out silently. Links to folders are
    // not followed.
    QDirIterator entries(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    QStringList paths;
    while (entries.hasNext())
        paths << entries.next();
    // The order in which a file system lists entries varies; sorting makes the package's order
    // depend on the names alone. It also puts a folder before its contents, as "bin" sorts before
    // "bin/x".
    paths.sort();
    for (const QString &path : qAsConst(paths)) {
        const QFileInfo info(path);
        const QByteArray name = QFile::encodeName(root.relativeFilePath(path));
        // Tested first, because isDir() and isFile() follow a link and would answer for its
        // target.
        if (info.isSymLink()) {
            if (isLauncherLink(root, info))
                continue;
            return complain(path + " is a link, which a package may not hold");
        }
        const quint32 mode = maskedMode(info.permissions());
        if (info.isDir()) {
            // In a ZIP, the '/' at the end of the name marks a folder.
            items.append({name + '/', {}, FolderType | mode, false});
        } else if (info.isFile()) {
            QFile file(path);
            if (!file.open(QFile::ReadOnly))
                return complain("cannot read " + path);
            items.append({name, file.readAll(), FileType | mode, true});
        } else {
            return complain(path + " is neither a file nor a folder");
        }
    }
    QFile package(out);
    if (!package.open(QFile::WriteOnly | QFile::Truncate) || package.write(zpackage::makeZip(items)) < 0
        || !package.flush())
        return complain("cannot write " + out);
    package.close();
    // The trailer is made from the file as read back from the disk, so the package must be flushed
    // and closed by now. The size printed below is taken afterwards and includes the trailer.
    if (!appendTrailer(seed, out))
        return complain("cannot sign " + out);
    // What the feed that offers it names.
    std::printf("%s: version %s, %lld bytes\n", qPrintable(out), qPrintable(version),
                static_cast<long long>(QFileInfo(out).size()));
    return 0;
}

int verify(const QString &keyPath, const QString &path)
{
    const QByteArray publicKey = readHexKey(keyPath, CryptoPP::ed25519PublicKey::PUBLIC_KEYLENGTH);
    if (publicKey.isEmpty())
        return complain(keyPath + " holds no 32-byte public key in hex");
    QFile file(path);
    // A file that cannot be read counts as empty, and is reported as having no trailer.
    const QByteArray data = file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    if (data.size() < TrailerSize || !data.endsWith(Magic))
        return complain(path + " has no signature trailer");
    const QByteArray trailer = data.right(TrailerSize);
    // Compared first for the sake of a clearer message; the signature check below is what decides.
    if (trailer.mid(SignatureSize, KeyIdSize) != keyId(publicKey))
        return complain(path + " is signed with another key");
    // The payload is what precedes the trailer: 1000 bytes of a file of 1080.
    const QByteArray signed_ = message(data.left(data.size() - TrailerSize));
    const CryptoPP::ed25519Verifier verifier(bytes(publicKey));
    if (!verifier.VerifyMessage(bytes(signed_), size_t(signed_.size()), bytes(trailer), SignatureSize))
        return complain(path + ": the signature does not verify");
    std::printf("%s: the signature verifies\n", qPrintable(path));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Empty when no argument is given, which leads to the usage text and exit code 2. The sizes
    // tested below count the command itself, so keygen with its two paths is 3.
    const QString command = arguments.value(0);
    if (command == "keygen" && arguments.size() == 3)
        return keygen(arguments.at(1), arguments.at(2));
    if (command == "sign" && arguments.size() >= 3)
        return sign(arguments.at(1), arguments.mid(2));
    if (command == "make" && arguments.size() == 4)
        return make(arguments.at(1), arguments.at(2), arguments.at(3));
    if (command == "verify" && arguments.size() == 3)
        return verify(arguments.at(1), arguments.at(2));
    std::fprintf(stderr, "usage: zpackage keygen PRIVATE PUBLIC | sign PRIVATE FILE... | make PRIVATE PREFIX OUT | "
                         "verify PUBLIC FILE\n");
    return 2;
}
