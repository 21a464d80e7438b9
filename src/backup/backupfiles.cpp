#include "backupfiles.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr int IdLength = 32;
constexpr int SecondsTimeLength = 14;
constexpr int MillisecondsTimeLength = 17;

// Counted from the end of a name that is split at its dots.
enum NamePart { IdPart = -3, TimePart = -2 };

QString partOf(const QString &name, NamePart part)
{
    return name.section(u'.', part, part);
}

bool consistsOf(const QString &text, bool (QChar::*test)() const)
{
    return std::all_of(text.begin(), text.end(), [test](QChar character) { return (character.*test)(); });
}

bool hasTimeLength(const QString &text)
{
    return text.size() == SecondsTimeLength || text.size() == MillisecondsTimeLength;
}

QDateTime readTime(const QString &text)
{
    return QDateTime::fromString(text, text.size() == SecondsTimeLength ? "yyyyMMddhhmmss" : "yyyyMMddhhmmsszzz");
}

} // namespace

bool isBackupCacheFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.count(u'.') < 2)
        return false;
    const QString id = partOf(name, IdPart);
    const QString time = partOf(name, TimePart);
    return id.size() == IdLength && consistsOf(id, &QChar::isLetterOrNumber) && hasTimeLength(time)
           && readTime(time).isValid();
}

bool parseBackupFileName(const QString &path, QString &name, QString &id, QString &time)
{
    // Only the file's own name counts: whether a backup is one must not hang on a dot in the name of its folder.
    const QString fileName = QFileInfo(path).fileName();
    if (fileName.count(u'.') < 3)
        return false;
    if (const QString part = partOf(fileName, IdPart); part.size() == IdLength)
        id = part;
    if (const QString part = partOf(fileName, TimePart); hasTimeLength(part) && consistsOf(part, &QChar::isDigit))
        time = part;
    name = path.left(path.size() - fileName.size()) + fileName.section(u'.', 0, IdPart - 1);
    return true;
}

QString backupFileKey(const QString &path, BackupEntry &entry)
{
    QString name, id, time;
    if (!isBackupCacheFile(path) || !parseBackupFileName(path, name, id, time))
        return {};
    entry = {path, time};
    return id;
}

QDateTime backupFileTime(const BackupEntry &entry)
{
    return hasTimeLength(entry.time) ? readTime(entry.time) : QDate(1900, 1, 1).startOfDay();
}

QMap<QString, QVector<BackupEntry>> collectBackupFiles(const QString &folder, const QStringList &nameFilters)
{
    QMap<QString, QVector<BackupEntry>> groups;
    for (const QFileInfo &file : QDir(folder).entryInfoList(nameFilters, QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        BackupEntry entry;
        if (const QString id = backupFileKey(file.absoluteFilePath(), entry); !id.isEmpty())
            groups[id] << entry;
    }
    return groups;
}
