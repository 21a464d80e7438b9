#include "zbackupcenterhelper.h"

#include "os/damagedfile.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/sha256.h"
#include "os/userfile.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace {

const QLatin1String FolderKey("Backup/AutoRecoverFilePath");
const QLatin1String EnabledKey("Backup/EnableBackup");
const QLatin1String TimeFormat("yyyyMMddHHmmss");
constexpr int IdDigits = 32;

// The times that backups' names are read in: this version writes the first, others of the suite the second.
struct TimeForm
{
    int digits;
    QLatin1String format;
};
const TimeForm TimeForms[] = {{14, TimeFormat}, {17, QLatin1String("yyyyMMddHHmmsszzz")}};

// ".<id>.<time>" at the end of a backup's name, before its suffix.
constexpr int tagLength(const TimeForm &form)
{
    return 1 + IdDigits + 1 + form.digits;
}

// One for all backups of a document; empty for a path that is no backup's.
QString originFilePath(const QString &backupPath)
{
    ZBackupCenterHelper::BKFileInfo_tag info;
    if (!ZBackupCenterHelper::decodeBackupFileName(backupPath, info))
        return {};
    return info.folder + "/." + info.documentId + ".origin";
}

// Removes the record at \a path when it is a file: a link in its place is not the record's.
void removeOwnRecord(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode))
        QFile::remove(path);
}

// Why the note of a backup's document could not be written; empty once it is.
QString writeOriginRecord(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(bytes);
    if (!os::commitSaveFile(file))
        return file.errorString();
    return {};
}

// The ids of the documents that have a backup in the folder.
QSet<QString> documentsBackedUpIn(const QString &folder)
{
    QSet<QString> ids;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        ZBackupCenterHelper::BKFileInfo_tag info;
        if (ZBackupCenterHelper::decodeBackupFileName(name, info))
            ids.insert(info.documentId);
    }
    return ids;
}

std::function<void()> &beforeOriginForgotten()
{
    static std::function<void()> step;
    return step;
}

} // namespace

QString ZBackupCenterHelper::defaultBackupPath()
{
    return zrt::dirs::backup();
}

QString ZBackupCenterHelper::backupPath()
{
    const QString chosen = zrt::ZCommonSettings().value(FolderKey).toString();
    return chosen.isEmpty() ? defaultBackupPath() : zrt::path::fromNSHomePath(chosen);
}

bool ZBackupCenterHelper::enableBackup()
{
    // The suite's programs store a number, and -1, which an unset value reads as too, leaves backups on.
    constexpr int Unset = -1;
    const int stored = zrt::ZCommonSettings().value(EnabledKey, Unset).toInt();
    return stored == Unset || stored > 0;
}

void ZBackupCenterHelper::setEnableBackup(bool enable)
{
    zrt::ZCommonSettings().setValue(EnabledKey, enable);
}

QString ZBackupCenterHelper::encodeBackupFileName(const QString &documentPath, const QDateTime &time)
{
    // A name without its time would read as no backup's, and the changes that it holds would never come back.
    if (!time.isValid())
        return {};
    const QFileInfo document(documentPath);
    const QByteArray digest = QCryptographicHash::hash(os::pathKey(documentPath).toUtf8(), QCryptographicHash::Sha256);
    QStringList parts{document.completeBaseName(), QString::fromLatin1(digest.toHex().left(IdDigits).toUpper()),
                      QLocale::c().toString(time, TimeFormat)};
    if (!document.suffix().isEmpty())
        parts << document.suffix();
    return parts.join('.');
}

bool ZBackupCenterHelper::decodeBackupFileName(const QString &path, BKFileInfo_tag &info)
{
    // "<name>.<id>.<time>" or "<name>.<id>.<time>.<suffix>", read without a pattern: every document that opens passes
    // through here, and a pattern would page in the expression library. The id is 32 letters or digits, as the suite's
    // older versions write it too, and the time either of the suite's forms.
    const QFileInfo file(path);
    const QString name = file.fileName();
    struct Tag
    {
        int start = -1;
        QDateTime time;
    };
    const auto tagAt = [&](int end) {
        for (const TimeForm &form : TimeForms) {
            const int start = end - tagLength(form);
            if (start < 0 || name[start] != '.' || name[start + 1 + IdDigits] != '.')
                continue;
            const auto id = QStringView(name).mid(start + 1, IdDigits);
            const auto time = QStringView(name).mid(start + 2 + IdDigits, form.digits);
            if (!std::all_of(id.begin(), id.end(), [](QChar c) { return c.isLetterOrNumber(); })
                || !std::all_of(time.begin(), time.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
                continue;
            const QDateTime read = QDateTime::fromString(time.toString(), form.format);
            if (read.isValid())
                return Tag{start, read};
        }
        return Tag{};
    };
    // The name with no suffix is the longer match, and so the one taken when both fit.
    int end = name.size();
    QString suffix;
    Tag tag = tagAt(end);
    if (tag.start < 0) {
        end = name.lastIndexOf('.');
        if (end < 0 || end + 1 == name.size())
            return false;
        tag = tagAt(end);
        if (tag.start < 0)
            return false;
        suffix = name.mid(end + 1);
    }
    info = {file.path(), name.left(tag.start), name.mid(tag.start + 1, IdDigits), suffix, tag.time};
    return true;
}

QDateTime ZBackupCenterHelper::backupTime(const QString &path)
{
    const QFileInfo file(path);
    const QDateTime written = file.isFile() ? file.lastModified() : QDateTime();
    BKFileInfo_tag info;
    if (!decodeBackupFileName(path, info))
        return written;
    // A backup whose own second another backup's name held is named by a later one; what was typed in between is not
    // in it.
    return written.isValid() && written < info.backupTime ? written : info.backupTime;
}

QString ZBackupCenterHelper::backupTimeText(const QDateTime &time)
{
    const QLocale locale;
    const QString clock = locale.toString(time.time(), QStringLiteral("HH:mm:ss"));
    if (time.date() == QDate::currentDate())
        return clock;
    return locale.toString(time.date(), QLocale::ShortFormat) + ' ' + clock;
}

bool ZBackupCenterHelper::isBackupFileName(const QString &path)
{
    BKFileInfo_tag info;
    return decodeBackupFileName(path, info);
}

bool ZBackupCenterHelper::recordOriginalFilePath(const QString &backupPath, const QString &documentPath)
{
    const QString path = originFilePath(backupPath);
    if (path.isEmpty())
        return false;
    const auto refuse = [&path](const QString &why) {
        os::announceUnwritableOnce(path, QStringLiteral("the record of a backup's document"), why);
        return false;
    };
    // The record is the backup's own: a link in its place, which may lead to a file of the user's, is not written
    // through, and it stays, as does whatever else that is not a file is there.
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target || target.throughLink)
        return refuse(QStringLiteral("%1, which is left as it is")
                          .arg(target ? QStringLiteral("it is a link to %1").arg(target.path) : target.refusal));
    // One that its mode closes to writing stays closed, for root too, who could write it all the same.
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !(info.st_mode & S_IWUSR))
        return refuse(QStringLiteral("its mode closes it to writing, and it is left as it is"));
    if (const QString why = writeOriginRecord(path, zrt::path::toNSHomePath(documentPath).toUtf8()); !why.isEmpty())
        return refuse(why);
    return true;
}

void ZBackupCenterHelper::forgetOriginalFilePath(const QString &backupPath)
{
    BKFileInfo_tag info;
    if (!decodeBackupFileName(backupPath, info))
        return;
    const auto anotherBackup = [&info] {
        const QStringList names =
            QDir(info.folder).entryList({"*." + info.documentId + ".*"}, QDir::Files | QDir::Hidden);
        return std::any_of(names.begin(), names.end(), isBackupFileName);
    };
    if (anotherBackup())
        return;
    const QString path = originFilePath(backupPath);
    const os::UserFileContents note = os::readUserFile(path);
    if (beforeOriginForgotten())
        beforeOriginForgotten()();
    removeOwnRecord(path);
    // A process that writes a backup of the document notes its path before its file and looks again after: the file
    // of one that looked before this removal and wrote after the listing above is found now, and its note put back.
    if (note.state == os::UserFileState::Opened && anotherBackup() && !QFileInfo(path).exists()
        && !QFileInfo(path).isSymLink())
        writeOriginRecord(path, note.bytes);
}

void ZBackupCenterHelper::setBeforeOriginForgotten(std::function<void()> step)
{
    beforeOriginForgotten() = std::move(step);
}

QString ZBackupCenterHelper::getPdfOriginalFilePath(const QString &backupPath)
{
    // Read without waiting: a pipe in its place would hold the reader at the opening.
    const QString path = originFilePath(backupPath);
    if (path.isEmpty())
        return {};
    const os::UserFileContents note = os::readUserFile(path);
    if (note.state != os::UserFileState::Opened)
        return {};
    return zrt::path::fromNSHomePath(QString::fromUtf8(note.bytes));
}

QString ZBackupCenterHelper::baseNotePath(const QString &backupPath)
{
    // Named by a digest of the backup's name, which may be as long as a name can be.
    constexpr int NameDigestBytes = 16;
    const QFileInfo file(backupPath);
    const QByteArray digest = os::sha256(file.fileName().toUtf8()).left(NameDigestBytes).toHex();
    return file.path() + QStringLiteral("/.") + QString::fromLatin1(digest) + QStringLiteral(".base");
}

bool ZBackupCenterHelper::isListedBackupFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    if (isBackupFileName(path))
        return true;
    // A file of the backup folder's own that a list names holds a document's changes whatever its name; a link may lead
    // anywhere.
    const QFileInfo folder(file.absolutePath());
    return !file.isSymLink() && (folder == QFileInfo(backupPath()) || folder == QFileInfo(defaultBackupPath()));
}

bool ZBackupCenterHelper::removeBackup(const QString &backupPath)
{
    // A file under a name that does not read as a backup's may hold a document's changes all the same: it stays.
    if (!isBackupFileName(backupPath) || !QFile::remove(backupPath))
        return false;
    removeBackupNotes(backupPath);
    return true;
}

QStringList ZBackupCenterHelper::removeBackups(const QStringList &backupPaths)
{
    QStringList removed;
    // The documents whose last backup may have gone, by folder: the note of each path.
    QHash<QString, QHash<QString, QString>> documents;
    for (const QString &backupPath : backupPaths) {
        if (!isBackupFileName(backupPath) || !QFile::remove(backupPath))
            continue;
        removed << backupPath;
        removeOwnRecord(baseNotePath(backupPath));
        BKFileInfo_tag info;
        if (decodeBackupFileName(backupPath, info))
            documents[info.folder].insert(info.documentId, originFilePath(backupPath));
    }
    for (auto folder = documents.cbegin(); folder != documents.cend(); ++folder) {
        QHash<QString, os::UserFileContents> forgotten;
        const QSet<QString> backedUp = documentsBackedUpIn(folder.key());
        for (auto document = folder->cbegin(); document != folder->cend(); ++document) {
            if (backedUp.contains(document.key()))
                continue;
            forgotten.insert(document.key(), os::readUserFile(document.value()));
            if (beforeOriginForgotten())
                beforeOriginForgotten()();
            removeOwnRecord(document.value());
        }
        if (forgotten.isEmpty())
            continue;
        // As forgetOriginalFilePath() does: a backup that another process wrote meanwhile gets its note back.
        const QSet<QString> backedUpNow = documentsBackedUpIn(folder.key());
        for (auto note = forgotten.cbegin(); note != forgotten.cend(); ++note) {
            const QString path = folder->value(note.key());
            if (note->state == os::UserFileState::Opened && backedUpNow.contains(note.key())
                && !QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
                writeOriginRecord(path, note->bytes);
        }
    }
    return removed;
}

void ZBackupCenterHelper::removeBackupNotes(const QString &backupPath)
{
    removeOwnRecord(baseNotePath(backupPath));
    forgetOriginalFilePath(backupPath);
}
