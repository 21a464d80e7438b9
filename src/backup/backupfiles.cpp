#include "backupfiles.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace {

constexpr int IdLength = 32;
constexpr int SecondsTimeLength = 14;
constexpr int MillisecondsTimeLength = 17;

// Where the id and the time stand in a name that is split at its dots, counted from its end. A backup's suffix is its
// document's, and a document without one, as a new document, gives a backup without one.
struct NameLayout
{
    int idPart;
    int timePart;
};
constexpr NameLayout WithSuffix{-3, -2};
constexpr NameLayout WithoutSuffix{-2, -1};

QString partOf(const QString &name, int part)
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

bool fits(const QString &name, NameLayout layout)
{
    const QString id = partOf(name, layout.idPart);
    const QString time = partOf(name, layout.timePart);
    return name.count(u'.') >= 2 && id.size() == IdLength && consistsOf(id, &QChar::isLetterOrNumber)
           && hasTimeLength(time) && readTime(time).isValid();
}

std::optional<NameLayout> layoutOf(const QString &name)
{
    // Neither fits where the other does: the part after a backup's id is its time, of digits only.
    for (const NameLayout layout : {WithSuffix, WithoutSuffix}) {
        if (fits(name, layout))
            return layout;
    }
    return std::nullopt;
}

} // namespace

bool isBackupCacheFile(const QString &path)
{
    return layoutOf(QFileInfo(path).fileName()).has_value();
}

bool parseBackupFileName(const QString &path, QString &name, QString &id, QString &time)
{
    // Only the file's own name counts: whether a backup is one must not hang on a dot in the name of its folder.
    const QString fileName = QFileInfo(path).fileName();
    const NameLayout layout = layoutOf(fileName).value_or(WithSuffix);
    if (fileName.count(u'.') < -layout.idPart)
        return false;
    if (const QString part = partOf(fileName, layout.idPart); part.size() == IdLength)
        id = part;
    if (const QString part = partOf(fileName, layout.timePart);
        hasTimeLength(part) && consistsOf(part, &QChar::isDigit))
        time = part;
    name = path.left(path.size() - fileName.size()) + fileName.section(u'.', 0, layout.idPart - 1);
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
