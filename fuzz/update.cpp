// What the updater reads from outside: the update feed, which a check reads with the updater's own run, and a
// package, whose signature trailer is read and whose entries are listed, checked and unpacked into an updatable
// installation in the sandbox. So that the entries are reached, the package is signed with the tests' key, which
// this build trusts, unless the first byte's lowest bit is set; then the bytes are the package as they stand.
//
// An input is that byte, two bytes of the feed's length (big-endian), the feed, and the package's bytes. A package
// for version 12.1.0.2 (its lib/ardooffice/version says so) installs. An install must leave nothing outside
// versions/12.1.0.2, no mode beyond 0755, and after a failure neither the partial folder nor the version.

#include "common/fuzzsandbox.h"
#include "os/paths.h"
#include "packageinstaller.h"
#include "updaterun.h"
#include "zrt/installlayout.h"
#include "zrt/settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cryptopp/hex.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>
#include <cryptopp/xed25519.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr char Version[] = "12.1.0.2";
constexpr char RunningVersion[] = "12.1.0.1";
constexpr char InstallPath[] = "lib/ardooffice";
constexpr char Magic[] = "ARDOSIG1";
constexpr int KeyIdSize = 8;
constexpr quint8 UnsignedFlag = 1;
constexpr quint32 MaxMode = 0755;

void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(what));
    std::abort();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write " + path);
}

/// The tests' key, which signs the packages.
class Signer
{
public:
    Signer()
    {
        QFile file(QStringLiteral(DROV_TEST_KEYS_DIR "/test.key"));
        if (!file.open(QIODevice::ReadOnly))
            fail("cannot read the tests' key");
        const QByteArray seed = QByteArray::fromHex(file.readAll().trimmed());
        if (seed.size() != int(CryptoPP::ed25519PrivateKey::SECRET_KEYLENGTH))
            fail("the tests' key holds no 32-byte seed");
        m_signer = std::make_unique<CryptoPP::ed25519Signer>(reinterpret_cast<const CryptoPP::byte *>(seed.data()));
        const auto &key = static_cast<const CryptoPP::ed25519PrivateKey &>(m_signer->GetPrivateKey());
        m_keyId.resize(CryptoPP::SHA256::DIGESTSIZE);
        CryptoPP::SHA256().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(m_keyId.data()),
                                           key.GetPublicKeyBytePtr(), CryptoPP::ed25519PrivateKey::PUBLIC_KEYLENGTH);
        m_keyId.resize(KeyIdSize);
    }

    /// The payload followed by its trailer.
    QByteArray signedFile(const QByteArray &payload) const
    {
        QByteArray message(Magic);
        message.resize(message.size() + CryptoPP::SHA512::DIGESTSIZE);
        CryptoPP::SHA512().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(message.data()) + sizeof(Magic) - 1,
                                           reinterpret_cast<const CryptoPP::byte *>(payload.constData()),
                                           size_t(payload.size()));
        QByteArray signature(int(m_signer->MaxSignatureLength()), '\0');
        CryptoPP::AutoSeededRandomPool random;
        m_signer->SignMessage(random, reinterpret_cast<const CryptoPP::byte *>(message.constData()),
                              size_t(message.size()), reinterpret_cast<CryptoPP::byte *>(signature.data()));
        return payload + signature + m_keyId + Magic;
    }

private:
    std::unique_ptr<CryptoPP::ed25519Signer> m_signer;
    QByteArray m_keyId;
};

/// An updatable installation in the sandbox, whose running version starts through bin/ardo.
zrt::install::Layout makeInstallation(const fuzz::Sandbox &sandbox)
{
    zrt::install::Layout layout;
    layout.root = sandbox.path("home/installation");
    layout.prefix = layout.versionPrefix(RunningVersion);
    layout.installPath = InstallPath;
    QDir().mkpath(layout.prefix + "/bin");
    QDir().mkpath(layout.prefix + '/' + InstallPath);
    writeFile(layout.prefix + '/' + InstallPath + "/version", RunningVersion);
    std::error_code error;
    std::filesystem::create_symlink("../lib/ardooffice/ardo", QFile::encodeName(layout.prefix + "/bin/ardo").data(),
                                    error);
    std::filesystem::create_symlink(QFile::encodeName(layout.prefix).data(),
                                    QFile::encodeName(layout.currentLink()).data(), error);
    return layout;
}

void removeTree(const QString &folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(folder).data(), ignored);
}

/// A check reads the feed from the file that the settings name.
void readFeed(const fuzz::Sandbox &sandbox, const QByteArray &feed)
{
    const QString path = sandbox.path("home/feed.json");
    writeFile(path, feed);
    zrt::ZCommonSettings settings;
    settings.beginGroup("updateinfo");
    settings.setValue("UpdateFeed", path);
    settings.remove("ardoNewVersion");
    settings.remove("Pop/PopContent");
    updater::UpdateRun(updater::CommandLine({"/from:zalstart"})).exec();

    const QString offered = settings.value("ardoNewVersion").toString();
    if (!offered.isEmpty() && !zrt::install::isVersionText(offered))
        fail("the feed's version was taken as it stands: " + offered);
    QByteArray notice = settings.value("Pop/PopContent").toString().toLatin1();
    notice.replace('_', '+').replace('-', '/').replace('.', '=');
    if (!notice.isEmpty() && !QJsonDocument::fromJson(QByteArray::fromBase64(notice)).isObject())
        fail("the notice is no JSON object");
}

/// Every file of the installation lies in a version, none with a mode beyond 0755, and the new version is all or
/// nothing.
void checkInstallation(const zrt::install::Layout &layout, bool installed)
{
    const QString target = layout.versionPrefix(Version);
    QDirIterator entries(layout.root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (path == layout.currentLink() || os::isInsideFolder(path, layout.prefix)
            || os::isInsideFolder(layout.prefix, path))
            continue;
        if (!installed || !os::isInsideFolder(path, target))
            fail("an install left " + path);
        struct stat status = {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            fail("cannot read " + path);
        // The launcher's link is carried over from the running version.
        if (S_ISLNK(status.st_mode)) {
            if (path != target + "/bin/ardo")
                fail("an install made the link " + path);
        } else if (status.st_mode & ~(S_IFMT | MaxMode)) {
            fail("an install gave " + path + " the mode " + QString::number(status.st_mode & 07777, 8));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Sandbox &sandbox = fuzz::initialise();
    static const Signer signer;
    static const zrt::install::Layout layout = makeInstallation(sandbox);
    if (size < 3)
        return 0;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const int feedLength = quint8(input[1]) << 8 | quint8(input[2]);
    readFeed(sandbox, input.mid(3, feedLength));

    const QByteArray payload = input.mid(3 + feedLength);
    const QString package = sandbox.path("home/package.zpkg");
    writeFile(package, quint8(input[0]) & UnsignedFlag ? payload : signer.signedFile(payload));
    updater::PackageInstaller installer(layout, package, Version);
    bool installed = false;
    if (installer.open() == updater::PackageInstaller::Result::Ok) {
        if (!installer.removeUnusedTarget())
            fail("the version of the last input is in use");
        installed = installer.unpack({}) == updater::PackageInstaller::Result::Ok;
    }
    checkInstallation(layout, installed);
    removeTree(layout.versionPrefix(Version));
    return 0;
}
