#include "zbackupcenterhelper.h"

#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

const QLatin1String FolderKey("Backup/AutoRecoverFilePath");
const QLatin1String EnabledKey("Backup/EnableBackup");
const QLatin1String TimeFormat("yyyyMMddHHmmss");
constexpr int IdDigits = 32;

// One for all backups of a document; empty for a path that is no backup's.
QString originFilePath(const QString &backupPath)
{
    ZBackupCenterHelper::BKFileInfo_tag info;
    if (!ZBackupCenterHelper::decodeBackupFileName(backupPath, info))
        return {};
    return info.folder + "/." + info.documentId + ".origin";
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
    static const QRegularExpression pattern(R"(^(.*)\.([0-9A-F]{32})\.(\d{14})(?:\.([^.]+))?$)");
    const QFileInfo file(path);
    const QRegularExpressionMatch match = pattern.match(file.fileName());
    if (!match.hasMatch())
        return false;
    const QDateTime time = QDateTime::fromString(match.captured(3), TimeFormat);
    if (!time.isValid())
        return false;
    info = {file.path(), match.captured(1), match.captured(2), match.captured(4), time};
    return true;
}

QDateTime ZBackupCenterHelper::backupTime(const QString &path)
{
    BKFileInfo_tag info;
    if (decodeBackupFileName(path, info))
        return info.backupTime;
    const QFileInfo file(path);
    return file.isFile() ? file.lastModified() : QDateTime();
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
    QSaveFile file(originFilePath(backupPath));
    if (file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write(zrt::path::toNSHomePath(documentPath).toUtf8());
    return os::commitSaveFile(file);
}

void ZBackupCenterHelper::forgetOriginalFilePath(const QString &backupPath)
{
    BKFileInfo_tag info;
    if (!decodeBackupFileName(backupPath, info))
        return;
    const QStringList names = QDir(info.folder).entryList({"*." + info.documentId + ".*"}, QDir::Files | QDir::Hidden);
    if (std::none_of(names.begin(), names.end(), isBackupFileName))
        QFile::remove(originFilePath(backupPath));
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
