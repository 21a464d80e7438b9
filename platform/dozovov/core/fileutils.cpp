#include "fileutils.h"

#include "os/opener.h"
#include "os/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>

namespace dozovov {
namespace {

// The mount table writes blanks, tabs, line ends and backslashes as a backslash and three octal digits.
QString unescapeMountPoint(QByteArray field)
{
    constexpr int Digits = 3;
    constexpr int Octal = 8;
    for (int i = field.indexOf('\\'); i >= 0; i = field.indexOf('\\', i + 1))
        field.replace(i, 1 + Digits, QByteArray(1, char(field.mid(i + 1, Digits).toInt(nullptr, Octal))));
    return QFile::decodeName(field);
}

// QStorageInfo would ask the file system itself, and block on a server that is gone.
QByteArray fileSystemTypeOf(const QString &path)
{
    enum Field { Device, MountPoint, Type };

    QFile table("/proc/self/mounts");
    if (!table.open(QIODevice::ReadOnly))
        return {};
    QByteArray type;
    int longestMatch = 0;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QByteArrayList fields = line.split(' ');
        const QString mountPoint = unescapeMountPoint(fields.value(MountPoint));
        if (mountPoint.size() >= longestMatch && os::isInsideFolder(path, mountPoint)) {
            longestMatch = mountPoint.size();
            type = fields.value(Type);
        }
    }
    return type;
}

} // namespace

QString cloudCacheRoot()
{
    return os::dataDir() + "/cloud/files";
}

bool checkIsCloudFile(const QString &path)
{
    return !path.isEmpty() && os::isInsideFolder(path, cloudCacheRoot());
}

bool isNetWorkPath(const QString &path)
{
    static const QRegularExpression shareAddress(R"(^(\\\\|(smb|nfs|s?ftp|davs?)://))",
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QByteArrayList networkTypes = {"nfs", "nfs4", "cifs",       "smb3",           "9p",
                                                "afs", "ceph", "fuse.sshfs", "fuse.gvfsd-fuse"};
    return path.contains(shareAddress) || networkTypes.contains(fileSystemTypeOf(path));
}

QString convertSpaceSizeToString(qint64 bytes, bool wholeNumber, bool compact)
{
    constexpr std::array Prefixes = {"", "K", "M", "G", "T"};
    constexpr double Step = 1024;

    const double precision = wholeNumber ? 1 : 10;
    const auto rounded = [precision](double size) { return qRound64(size * precision) / precision; };
    double size = qMax<qint64>(bytes, 0);
    size_t unit = 0;
    for (; rounded(size) >= Step && unit + 1 < Prefixes.size(); ++unit)
        size /= Step;

    const QString number = QString::number(rounded(size));
    if (compact)
        return number + (unit == 0 ? "B" : Prefixes[unit]);
    return number + ' ' + Prefixes[unit] + 'B';
}

bool openFilePath(const QString &path, bool select)
{
    return !select && QFileInfo(path).isDir() ? os::openFile(path) : os::openContainingFolder(path);
}

} // namespace dozovov
