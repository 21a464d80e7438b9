#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Where backups of documents lie and how their files are named:
// "<base name>.<id>.<yyyyMMddHHmmss>.<suffix>", the id being 32 hexadecimal digits that tell apart
// documents of one name. Names that the suite's other versions wrote are read too: an id of 32 letters or digits, and a
// time of "yyyyMMddHHmmsszzz".
class ZBackupCenterHelper
{
public:
    struct BKFileInfo_tag
    {
        QString folder;
        QString baseName;
        QString documentId;
        QString suffix;
        QDateTime backupTime;
    };

    static QString defaultBackupPath();
    // The folder that the user has chosen, else the default one.
    static QString backupPath();

    static bool enableBackup();
    static void setEnableBackup(bool enable);

    // The file name, without a folder, of a backup of the document made at that time; empty for an invalid time.
    static QString encodeBackupFileName(const QString &documentPath, const QDateTime &time);
    // Leaves info as it is when the name is not that of a backup.
    static bool decodeBackupFileName(const QString &path, BKFileInfo_tag &info);
    static bool isBackupFileName(const QString &path);
    // Whether a file that a list of backups names holds the listed document's changes: one under a backup's name, or
    // any file of its own directly in a backup folder, as one whose name was cut or made by hand.
    static bool isListedBackupFile(const QString &path);
    // When the backup was made: the time in its name, or when its file was written where that is earlier; invalid for
    // neither.
    static QDateTime backupTime(const QString &path);
    // A backup's time as its user reads it: to the second, since a backup trails the typing by a second or two, and
    // with the date unless it is today.
    static QString backupTimeText(const QDateTime &time);

    // A backup's name does not hold its document's folder, so whoever makes one notes the document's path beside it.
    static bool recordOriginalFilePath(const QString &backupPath, const QString &documentPath);
    // For a backup that has been removed. The note stays while the folder holds another backup of the document, also
    // one whose file another process writes meanwhile.
    static void forgetOriginalFilePath(const QString &backupPath);
    // Run when the note of a document is about to go, for tests of another process that writes meanwhile.
    static void setBeforeOriginForgotten(std::function<void()> step);
    // Empty when no path was noted for this backup.
    static QString getPdfOriginalFilePath(const QString &backupPath);

    // The note beside a backup of what its document's file was when the backup's changes began.
    static QString baseNotePath(const QString &backupPath);
    // Deletes a backup with its notes: the note of what it was made from, and the note of its document once the folder
    // holds no other backup of it. Only notes that are files go; a link in a note's place may lead to a file of the
    // user's. False when the backup could not be deleted, which then keeps its notes, and for a file whose name does
    // not read as a backup's, which stays.
    static bool removeBackup(const QString &backupPath);
    // Deletes backups as removeBackup() does each, looking through their folder once for all of them, not once for
    // each: a clearing of thousands would otherwise take seconds. The paths of those deleted.
    static QStringList removeBackups(const QStringList &backupPaths);
    // The notes of a backup that was not written after all, as removeBackup() deletes them.
    static void removeBackupNotes(const QString &backupPath);
};
