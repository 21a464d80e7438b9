#include "zpicturestore.h"

#include "os/cachefile.h"
#include "os/paths.h"
#include "os/sha256.h"
#include "zrt/info.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>

#include <unistd.h>

namespace ZPictureStore {
namespace {

// Pixels as they are kept in memory, so that reading one is a copy. A picture of another form or version of this
// layout is named otherwise, and never read.
constexpr char Layout[] = "premultiplied ARGB32 pixels, 1";
constexpr QImage::Format KeptFormat = QImage::Format_ARGB32_Premultiplied;
constexpr std::array<char, 4> Magic = {'Z', 'P', 'I', 'C'};
constexpr int HeaderBytes = int(Magic.size()) + 2 * int(sizeof(quint32));
constexpr int DigestBytes = 32;
constexpr int BytesPerPixel = 4;
// A picture larger than this is drawn each time: the icons are far smaller, and the reader holds a file whole.
constexpr qint64 MostPixelBytes = 16 * 1024 * 1024;
constexpr char Suffix[] = ".picture";
// A draft is written within moments: one this old belongs to a writer that was stopped.
constexpr qint64 StaleDraftSeconds = 60 * 60;

qint64 pixelBytes(const QSize &size)
{
    return qint64(size.width()) * size.height() * BytesPerPixel;
}

qint64 fileBytes(const QSize &size)
{
    return HeaderBytes + pixelBytes(size) + DigestBytes;
}

bool storable(const QSize &size)
{
    return !size.isEmpty() && pixelBytes(size) <= MostPixelBytes;
}

QByteArray header(const QSize &size)
{
    QByteArray bytes(Magic.data(), int(Magic.size()));
    for (const quint32 side : {quint32(size.width()), quint32(size.height())})
        bytes.append(reinterpret_cast<const char *>(&side), sizeof side);
    return bytes;
}

QString pathOf(const QString &name)
{
    return folder() + u'/' + name + QLatin1String(Suffix);
}

enum class Kept { Not, Picture, Draft };

// What this store keeps under a file's name: a picture's name is the digest in lower-case hexadecimal and the ending.
Kept keptAs(const QString &fileName)
{
    constexpr int DigestLength = 64;
    const int pictureLength = DigestLength + int(sizeof Suffix) - 1;
    if (fileName.size() < pictureLength || !QStringView(fileName).mid(DigestLength).startsWith(QLatin1String(Suffix)))
        return Kept::Not;
    const auto digest = QStringView(fileName).left(DigestLength);
    if (!std::all_of(digest.begin(), digest.end(),
                     [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }))
        return Kept::Not;
    if (fileName.size() == pictureLength)
        return Kept::Picture;
    return os::isCacheDraftEnding(QStringView(fileName).mid(pictureLength)) ? Kept::Draft : Kept::Not;
}

} // namespace

QString folder()
{
    return os::cacheDir() + QStringLiteral("/pictures");
}

QString nameOf(const QByteArray &drawing, const QSize &size, int alpha)
{
    return nameOf(drawing, size, alpha, zrt::info::version());
}

QString nameOf(const QByteArray &drawing, const QSize &size, int alpha, const QString &version)
{
    QByteArray inputs = QByteArray(Layout) + '\n' + qVersion() + '\n' + version.toUtf8() + '\n'
                        + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + '\n'
                        + QByteArray::number(qBound(0, alpha, 255)) + '\n';
    inputs += drawing;
    return QString::fromLatin1(os::sha256(inputs).toHex());
}

QImage read(const QString &name, const QSize &size)
{
    if (!storable(size))
        return {};
    const std::optional<QByteArray> bytes = os::readCacheFile(pathOf(name), fileBytes(size));
    if (!bytes)
        return {};
    const int signedBytes = int(bytes->size()) - DigestBytes;
    if (!bytes->startsWith(header(size))
        || os::sha256(QByteArray::fromRawData(bytes->constData(), signedBytes)) != bytes->mid(signedBytes))
        return {};
    QImage image(size, KeptFormat);
    if (image.isNull())
        return {};
    const int rowBytes = size.width() * BytesPerPixel;
    for (int row = 0; row < size.height(); ++row)
        std::memcpy(image.scanLine(row), bytes->constData() + HeaderBytes + qint64(row) * rowBytes, size_t(rowBytes));
    return image;
}

bool write(const QString &name, const QImage &image)
{
    if (image.format() != KeptFormat || !storable(image.size()))
        return false;
    QByteArray bytes = header(image.size());
    bytes.reserve(int(fileBytes(image.size())));
    const int rowBytes = image.width() * BytesPerPixel;
    for (int row = 0; row < image.height(); ++row)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(row)), rowBytes);
    bytes += os::sha256(bytes);
    return os::writeCacheFile(pathOf(name), bytes);
}

void prune(qint64 mostBytes)
{
    // A folder of the user's that a link in the folder's place leads to holds nothing of this store's.
    if (!os::isPrivateDir(folder()))
        return;
    const QDateTime staleDrafts = QDateTime::currentDateTimeUtc().addSecs(-StaleDraftSeconds);
    qint64 keptBytes = 0;
    for (const QFileInfo &file : QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Time)) {
        // Only what this store writes is removed: the user's own regular file under a picture's name, or under the
        // name of a draft of one. A link named so is not its own, and nor is what it leads to.
        const Kept kept = keptAs(file.fileName());
        if (kept == Kept::Not || file.isSymLink() || !file.isFile() || file.ownerId() != ::geteuid())
            continue;
        const bool stays = kept == Kept::Draft ? file.lastModified() > staleDrafts
                                               : (keptBytes += file.size(), keptBytes <= mostBytes);
        if (!stays)
            QFile::remove(file.filePath());
    }
}

} // namespace ZPictureStore
