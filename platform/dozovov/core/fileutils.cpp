/*
 * Classifies paths as cloud or network files, formats sizes and opens files in the desktop.
 * Whether a path lies on a network is decided first from its text and, failing that, from the type
 * of the mount that holds it. The parsed mount table is shared by all threads behind a mutex, and
 * callers get their own list of it.
 */
#include "fileutils.h"

#include "zfilesuffixes.h"

#include "os/mounttable.h"
#include "os/opener.h"
#include "os/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <array>

namespace dozovov {
namespace {

// The mount table writes blanks, tabs, line ends and backslashes as a backslash and three octal digits.
QString unescapeMountPoint(QByteArray field)
{
    constexpr int Digits = 3;
    constexpr int Octal = 8;
    // In "/mnt/My\040Disk" the digits 040 are octal for 32, a blank, which gives "/mnt/My Disk".
    // The search goes on one past the replaced character, so a decoded backslash (\134) is not
    // taken for the start of another escape.
    for (int i = field.indexOf('\\'); i >= 0; i = field.indexOf('\\', i + 1))
        field.replace(i, 1 + Digits, QByteArray(1, char(field.mid(i + 1, Digits).toInt(nullptr, Octal))));
    return QFile::decodeName(field);
}

struct Mount
{
    QString point;
    QByteArray type;
};

// The mount points and their types, parsed again only when the table has changed.
QVector<Mount> mounts()
{
    enum Field { Device, MountPoint, Type };
    static QMutex guard;
    static QByteArray parsedTable;
    static QVector<Mount> parsed;

    const QByteArray table = os::mountTable();
    // The table is read before locking, so no thread holds the mutex during that read. From here
    // on the lock guards both statics, which must change together.
    const QMutexLocker locker(&guard);
    if (table != parsedTable) {
        parsed.clear();
        for (const QByteArray &line : table.split('\n')) {
            const QByteArrayList fields = line.split(' ');
            // value() gives an empty field where a line is too short, as the one after the last
            // line end is; indexing would go out of range.
            parsed.append({unescapeMountPoint(fields.value(MountPoint)), fields.value(Type)});
        }
        parsedTable = table;
    }
    return parsed;
}

// QStorageInfo would ask the file system itself, and block on a server that is gone.
QByteArray fileSystemTypeOf(const QString &path)
{
    QByteArray type;
    int longestMatch = 0;
    for (const Mount &mount : mounts()) {
        // The deepest mount point holding the path wins: for a file under /home/ann, "/home" beats
        // "/". At equal length the later entry wins, since a later mount on the same point covers
        // the earlier one.
        if (mount.point.size() >= longestMatch && os::isInsideFolder(path, mount.point)) {
            longestMatch = mount.point.size();
            type = mount.type;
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

bool checkIsArdoOfficeSupport(const QString &scene, const QString &suffix)
{
    static const QStringList cloudSuffixes = [] {
        QStringList suffixes;
        for (const ZFileSuffixes::Application &application :
             {ZFileSuffixes::Writer, ZFileSuffixes::Presentation, ZFileSuffixes::Spreadsheet, ZFileSuffixes::Pdf,
              ZFileSuffixes::Ofd})
            suffixes += QString::fromLatin1(application.suffixes).split(u' ', Qt::SkipEmptyParts);
        return suffixes;
    }();
    // Any scene other than "lumo" is refused, whatever the suffix.
    if (scene != QLatin1String("lumo") || suffix.isEmpty())
        return false;
    return cloudSuffixes.contains(suffix, Qt::CaseInsensitive);
}

bool isNetWorkPath(const QString &path)
{
    // Compared as text: a first open asks this of its document, and a pattern would page in the expression library.
    static constexpr std::array ShareAddresses = {"\\\\", "smb://", "nfs://", "ftp://", "sftp://", "dav://", "davs://"};
    static const QByteArrayList networkTypes = {"nfs", "nfs4", "cifs",       "smb3",           "9p",
                                                "afs", "ceph", "fuse.sshfs", "fuse.gvfsd-fuse"};
    const bool shareAddress = std::any_of(ShareAddresses.begin(), ShareAddresses.end(), [&](const char *prefix) {
        return path.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    });
    // The mount table is consulted only when the text is not a share address already. Types are
    // compared exactly, so a new network file system has to be added to the list by its full name.
    return shareAddress || networkTypes.contains(fileSystemTypeOf(path));
}

// Negative counts are shown as 0. One decimal is kept unless wholeNumber is set: 1536 bytes give
// "1.5 KB", or "2 KB" as a whole number. The compact form drops the blank and the B after a
// prefix, as in "1.5K", but plain bytes keep theirs, as in "0B".
QString convertSpaceSizeToString(qint64 bytes, bool wholeNumber, bool compact)
{
    constexpr std::array Prefixes = {"", "K", "M", "G", "T"};
    constexpr double Step = 1024;

    const double precision = wholeNumber ? 1 : 10;
    const auto rounded = [precision](double size) { return qRound64(size * precision) / precision; };
    double size = qMax<qint64>(bytes, 0);
    size_t unit = 0;
    // The rounded size is tested, not the exact one, so 1048575 bytes become "1 MB" and not "1024
    // KB". The second condition stops at T, the last prefix.
    for (; rounded(size) >= Step && unit + 1 < Prefixes.size(); ++unit)
        size /= Step;

    const QString number = QString::number(rounded(size));
    if (compact)
        return number + (unit == 0 ? "B" : Prefixes[unit]);
    return number + ' ' + Prefixes[unit] + 'B';
}

bool openFilePath(const QString &path, bool select)
{
    // Only an existing folder with select unset is opened itself. A file, a missing path or a
    // folder to be selected leads to the folder that contains it.
    return !select && QFileInfo(path).isDir() ? os::openFile(path) : os::openContainingFolder(path);
}

} // namespace dozovov
