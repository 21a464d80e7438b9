/*
 * Keeps the files of cloud accounts: their rows lie in the CloudStore, and the bytes of each
 * version in a file of their own under bytesFolder(). put() makes a file with version 1 and
 * storeNextVersion() adds the later ones. Both read the source whole, then write the bytes before
 * the version's row inside one transaction, and remove the bytes again if it fails. The other
 * functions work out paths and links, and visibleFile() decides whether a reader may see a file.
 */
#include "cloudfiles.h"

#include "dozovov/core/fileutils.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "store/cloudstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

namespace {

// 12 bytes make exactly 16 Base64 characters.
constexpr int LinkIdBytes = 12;
// A file larger than this is not taken: a version is read into memory whole.
constexpr qint64 MaxFileBytes = 512LL * 1024 * 1024;

struct SchemeOfSuffixes
{
    const char *scheme;
    // In lower case and without the dot, as openLink() compares them.
    QStringList suffixes;
};

const QList<SchemeOfSuffixes> &schemes()
{
    static const QList<SchemeOfSuffixes> Schemes = {
        {"zalcalq", QString("calq;calqt;xls;xlsx;xlsm;xlsb;xltx;xltm;xlt;csv;dbf;prn;dif;calqs;calqo").split(';')},
        {"zalslyd", QString("slyx;slyt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;slyxs;slyxo").split(';')},
        {"zalpdf", QString("pdf;ofd;epub;mobi").split(';')},
    };
    return Schemes;
}

bool readWhole(const QString &path, QByteArray &bytes, QString *error)
{
    // Only a file is read, and without waiting: a pipe in its place would hold the service and every caller.
    QFile file;
    QString unreadable;
    if (const os::UserFileState state = os::openUserFile(file, path, &unreadable); state != os::UserFileState::Opened) {
        *error = QStringLiteral("%1 cannot be read: %2")
                     .arg(QFileInfo(path).fileName(),
                          state == os::UserFileState::Missing ? QStringLiteral("it is not there") : unreadable);
        return false;
    }
    // Checked before anything is read into memory; a file of exactly the limit still passes.
    if (file.size() > MaxFileBytes) {
        *error = QStringLiteral("%1 is larger than %2 bytes").arg(QFileInfo(path).fileName()).arg(MaxFileBytes);
        return false;
    }
    bytes = file.readAll();
    // readAll() has no failure value: without this check, bytes cut short by an error would pass
    // for the whole file.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    return true;
}

// Whether the two accounts are members of one company; to be called inside a read of the store.
bool sharesCompany(CloudStore &store, qint64 oneId, qint64 otherId)
{
    QSet<QString> companies;
    for (const StoredMembership &membership : store.memberships(oneId))
        companies.insert(membership.companyId);
    for (const StoredMembership &membership : store.memberships(otherId)) {
        if (companies.contains(membership.companyId))
            return true;
    }
    return false;
}

} // namespace

CloudFiles::CloudFiles(CloudStore &store)
    : m_store(store)
{
}

QString CloudFiles::bytesFolder()
{
    return os::dataDir() + QStringLiteral("/cloud/store");
}

// Version 3 of file 7 lies at "7/v3" under the folder. The user's name for the file plays no part,
// so renaming it would not move its bytes.
QString CloudFiles::versionBytesPath(qint64 fileId, qint64 version)
{
    return QStringLiteral("%1/%2/v%3").arg(bytesFolder()).arg(fileId).arg(version);
}

// File 42 of user 5 lies at "5/42/name" under the cache root, and its version 3 at "5/42/v3/name".
// A version of 0 or less means the path without a version folder. cacheCopyOf() reads these paths
// back, so the two must change together.
QString CloudFiles::cachePath(qint64 userId, qint64 fileId, const QString &name, qint64 version)
{
    const QString folder = QStringLiteral("%1/%2/%3").arg(dozovov::cloudCacheRoot()).arg(userId).arg(fileId);
    return version > 0 ? QStringLiteral("%1/v%2/%3").arg(folder).arg(version).arg(name) : folder + u'/' + name;
}

std::optional<CloudFiles::CacheCopy> CloudFiles::cacheCopyOf(qint64 userId, const QString &path)
{
    // The slash at the end keeps user 1 from matching the folder of user 12.
    const QString root = QStringLiteral("%1/%2/").arg(dozovov::cloudCacheRoot()).arg(userId);
    // Cleaned before the comparison, so that a path that leaves the user's folder through ".."
    // does not match.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(root))
        return std::nullopt;
    // <file>/<name> or <file>/v<n>/<name>, nothing else.
    const QStringList parts = clean.mid(root.size()).split(u'/');
    bool number = false;
    CacheCopy copy;
    copy.fileId = parts.value(0).toLongLong(&number);
    // "42/name" gives file 42 and leaves the version at its default; "42/v3/name" gives version 3
    // as well. A single part, a fourth part, or a file id that is not a positive number gives
    // nothing.
    if (!number || copy.fileId <= 0 || parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    if (parts.size() == 3) {
        if (!parts[1].startsWith(u'v'))
            return std::nullopt;
        copy.version = parts[1].mid(1).toLongLong(&number);
        if (!number || copy.version <= 0)
            return std::nullopt;
    }
    return copy;
}

QString CloudFiles::openLink(const StoredFile &file)
{
    // Only what follows the last dot counts, in any case: "Plan.XLSX" gives "xlsx" and so the
    // scheme zalcalq. A suffix in none of the lists keeps the general scheme.
    const QString suffix = QFileInfo(file.name).suffix().toLower();
    QString scheme = QStringLiteral("zalardo");
    for (const SchemeOfSuffixes &each : schemes()) {
        if (each.suffixes.contains(suffix))
            scheme = QLatin1String(each.scheme);
    }
    return QStringLiteral("%1://fileid=%2&displayname=%3")
        .arg(scheme)
        .arg(file.id)
        .arg(QString::fromLatin1(file.name.toUtf8().toBase64()));
}

QString CloudFiles::virtualPath(const StoredFile &file, qint64 readerId)
{
    if (readerId != file.accountId)
        return QStringLiteral("%1\\%2").arg(QLatin1String(SharedWithReader), file.name);
    // Both names go in through one arg() call, so a "%1" inside a group or file name stays as it
    // is.
    return QStringLiteral("%1\\%2\\%3").arg(QLatin1String(CloudRoot), file.groupName, file.name);
}

// Finds a file by its link or, without one, by its id, and gives it only if the reader may see it.
// A `readerId` of 0 stands for no account: it matches no owner and no company. `denied` may be
// null.
std::optional<StoredFile> CloudFiles::visibleFile(CloudStore &store, qint64 readerId, qint64 fileId,
                                                  const QString &linkId, bool *denied)
{
    if (denied)
        *denied = false;
    std::optional<StoredFile> file;
    bool shown = false;
    const bool read = store.read([&] {
        if (!linkId.isEmpty())
            file = store.fileByLink(linkId);
        else if (fileId > 0)
            file = store.file(fileId);
        // A file at version 0 has no bytes to show and counts as not there.
        if (!file || file->version == 0)
            return true;
        const bool owner = readerId != 0 && readerId == file->accountId;
        // Only the owner who asks by id is free of the sharing settings. By link, even the owner
        // gets nothing while sharing is off. With sharing on, "anyone" admits every reader,
        // "company" a member of a company of the owner's, and any other range only the owner.
        if (owner && linkId.isEmpty())
            shown = true;
        else if (!file->shareOn)
            shown = false;
        else if (owner || file->shareRange == QLatin1String("anyone"))
            shown = true;
        else if (file->shareRange == QLatin1String("company") && readerId != 0)
            shown = sharesCompany(store, readerId, file->accountId);
        return true;
    });
    // `denied` stays false here, so the caller can tell a file that was not found, or a failed
    // read, from one that is withheld.
    if (!read || !file || file->version == 0)
        return std::nullopt;
    if (!shown) {
        if (denied)
            *denied = true;
        return std::nullopt;
    }
    return file;
}

QString CloudFiles::newLinkId()
{
    QByteArray bytes(LinkIdBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    // The URL alphabet without padding lets the id stand in a link without escaping.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool CloudFiles::writeVersionBytes(qint64 fileId, qint64 version, const QByteArray &bytes, QString *error)
{
    const QString path = versionBytesPath(fileId, version);
    // Only the store's own folder: a link in its place is not followed to a folder of the user's, and is named.
    if (!os::makePrivateDir(QFileInfo(path).path())) {
        *error = QStringLiteral("the store's folder for %1 cannot be made").arg(fileId);
        return false;
    }
    // A version's bytes are the store's own: a link in their place is not written through, nor a pipe replaced.
    if (const os::WriteTarget target = os::writeTargetOf(path); !target || target.throughLink) {
        *error = QStringLiteral("the bytes of version %1 of %2 cannot be written: %3")
                     .arg(version)
                     .arg(fileId)
                     .arg(target ? QStringLiteral("a link is in their place") : target.refusal);
        return false;
    }
    // Written whole and renamed into place, so that a version's bytes are complete or absent.
    QSaveFile file(path);
    // A short write counts as a failure. If opening or writing fails, the QSaveFile is destroyed
    // without a commit, which drops its temporary file and leaves the path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !os::commitSaveFile(file)) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Returns the new file's id, or 0 with the reason in `error`, which must not be null and should
// come in empty: the store's own error is filled in only where no other text stands.
qint64 CloudFiles::put(qint64 accountId, const QString &path, const QString &group, bool secret, bool secControl,
                       QString *error)
{
    QByteArray bytes;
    // Read before the transaction, so that a slow disk does not hold the store.
    if (!readWhole(path, bytes, error))
        return 0;
    StoredFile file;
    file.accountId = accountId;
    file.name = QFileInfo(path).fileName();
    file.linkId = newLinkId();
    file.secret = secret;
    file.secControl = secControl;
    // Declared outside the transaction, so that the cleanup below knows which bytes to remove.
    qint64 id = 0;
    const bool done = m_store.transact([&] {
        file.groupId = m_store.fileGroup(accountId, group.isEmpty() ? QLatin1String(DefaultGroup) : group);
        id = file.groupId != 0 ? m_store.addFile(file) : 0;
        // The bytes need the id that addFile() gave, and they come before the version's row, so
        // that no row is kept whose bytes could not be written.
        if (id == 0 || !writeVersionBytes(id, 1, bytes, error))
            return false;
        return m_store.addVersion(id, {1, bytes.size(), QDateTime::currentSecsSinceEpoch(), accountId});
    });
    if (done)
        return id;
    if (id != 0)
        QFile::remove(versionBytesPath(id, 1));
    if (error->isEmpty())
        *error = m_store.lastError();
    return 0;
}

// Stores the bytes at `path` as the file's next version, unless they equal the latest or were made
// from an older one. `alsoWrite` and `alsoRefuse` run inside the same transaction, so what they
// record in the store stands or falls with the outcome.
CloudFiles::VersionResult CloudFiles::storeNextVersion(qint64 fileId, qint64 authorId, const QString &path,
                                                       QString *error,
                                                       const std::function<bool(qint64 version)> &alsoWrite,
                                                       qint64 madeFrom,
                                                       const std::function<bool(qint64 latest)> &alsoRefuse)
{
    QByteArray bytes;
    if (!readWhole(path, bytes, error))
        return VersionResult::Failed;
    VersionResult result = VersionResult::Failed;
    qint64 written = 0;
    const bool done = m_store.transact([&] {
        const std::optional<StoredFile> file = m_store.file(fileId);
        if (!file) {
            *error = QStringLiteral("the file %1 does not exist").arg(fileId);
            return false;
        }
        QFile current;
        // The sizes are compared first, which spares reading the old bytes when they differ. If
        // the old bytes cannot be opened, the new ones count as changed.
        if (os::openUserFile(current, versionBytesPath(fileId, file->version)) == os::UserFileState::Opened
            && current.size() == bytes.size() && current.readAll() == bytes) {
            // Decided before the check for an older base: a copy made from version 3 while 5 is
            // the latest is Unchanged, not Behind, if its bytes equal version 5.
            result = VersionResult::Unchanged;
            return !alsoWrite || alsoWrite(file->version);
        }
        // Checked in the transaction that stores, so that no version that another machine stores meanwhile slips in.
        if (madeFrom > 0 && madeFrom < file->version) {
            // With version 5 as the latest, a `madeFrom` of 3 ends here, while 5 goes on to store
            // version 6. A `madeFrom` of 0 skips the check.
            result = VersionResult::Behind;
            return alsoRefuse && alsoRefuse(file->version);
        }
        const qint64 version = file->version + 1;
        if (!writeVersionBytes(fileId, version, bytes, error))
            return false;
        // Set only once the bytes are written, so that the cleanup removes nothing that this call
        // did not write.
        written = version;
        if (!m_store.addVersion(fileId, {version, bytes.size(), QDateTime::currentSecsSinceEpoch(), authorId}))
            return false;
        result = VersionResult::Stored;
        // If `alsoWrite` returns false, the transaction fails although `result` already says
        // Stored; the code below then removes the bytes and returns Failed.
        return !alsoWrite || alsoWrite(version);
    });
    if (done)
        return result;
    // A refusal whose record was not written is a failure, which the caller tells as one.
    if (result == VersionResult::Behind && !alsoRefuse)
        return result;
    // Bytes without their row are no version; a later one takes their place.
    if (written != 0)
        QFile::remove(versionBytesPath(fileId, written));
    if (error->isEmpty())
        *error = m_store.lastError();
    return VersionResult::Failed;
}
