#include "backupmigrationservice.h"

#include "os/paths.h"
#include "os/userfile.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace ZBackupMigration {

namespace {

constexpr char PendingKey[] = "Backup/MigrationPendingPath";
constexpr char CommittedKey[] = "Backup/MigrationCommittedPath";
constexpr qint64 ChunkSize = 1 << 20;

struct Move
{
    QString from;
    QString to;
    qint64 size = 0;
    bool stays = false;
};

QString withPlainSlashes(QString path)
{
    return path.replace(u'\\', u'/').replace(QRegularExpression("/{2,}"), "/");
}

bool isBelow(const QString &path, const QString &folder)
{
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// With canonical paths: an old folder may be a link to the target, hold it, or lie in another old folder.
QList<Move> listMoves(const QStringList &sources, const QString &target, const MigrationContext &context)
{
    const QString recordFolder = QFileInfo(context.recordFolder).canonicalFilePath();
    QList<Move> moves;
    QSet<QString> listed;
    for (const QString &source : sources) {
        const QString root = QFileInfo(source).canonicalFilePath();
        if (root.isEmpty())
            continue;
        for (QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
            const QString path = files.next();
            const QFileInfo file = files.fileInfo();
            if (!context.concerns(file))
                continue;
            const bool arrived = isBelow(path, target) && !isBelow(root, target);
            const bool record = file.path() == recordFolder && QDir::match(context.recordNames, file.fileName());
            moves << Move{path, target + '/' + QDir(root).relativeFilePath(path), file.size(),
                          arrived || record || listed.contains(path)};
            listed << path;
        }
    }
    return moves;
}

bool haveSameContents(const QString &first, const QString &second)
{
    // Only files are read, and without waiting: a pipe in the place of either would hold the move.
    QFile one;
    QFile other;
    if (os::openUserFile(one, first) != os::UserFileState::Opened
        || os::openUserFile(other, second) != os::UserFileState::Opened || one.size() != other.size())
        return false;
    while (!one.atEnd()) {
        const QByteArray chunk = one.read(ChunkSize);
        if (chunk.isEmpty() || chunk != other.read(ChunkSize))
            return false;
    }
    return true;
}

// Before the first dot, so that a backup's name stays one.
QString numbered(const QString &path, int number)
{
    const int dot = path.indexOf(u'.', path.lastIndexOf(u'/') + 2);
    return QString(path).insert(dot < 0 ? path.size() : dot, QStringLiteral(" (%1)").arg(number));
}

/// Makes the copies of one transaction, and can take them back.
class Copier
{
public:
    Copier(const QList<Move> &moves, const std::atomic_bool &cancelled)
        : m_cancelled(cancelled)
    {
        for (const Move &move : moves) {
            if (!move.stays)
                m_originals << move.from;
        }
    }

    bool place(const Move &move)
    {
        QFileInfo place(move.to);
        for (int number = 2; place.exists() || place.isSymLink(); ++number) {
            // A link or another original is no copy: it may be gone afterwards.
            const bool lasting =
                place.isFile() && !place.isSymLink() && !m_originals.contains(place.canonicalFilePath());
            if (lasting && haveSameContents(move.from, place.filePath()))
                return true;
            place.setFile(numbered(move.to, number));
        }
        return makeFolder(place.path()) && copy(move.from, place.filePath());
    }

    void removeOriginals() const
    {
        for (const QString &file : m_originals)
            QFile::remove(file);
    }

    void rollBack() const
    {
        for (const QString &file : m_copies)
            QFile::remove(file);
        for (const QString &folder : m_newFolders)
            QDir().rmdir(folder);
    }

private:
    // Only folders of the backups' own: a link in the place of one, which may lead to a folder of the user's, is left
    // as it is and named, and no copy is put where it leads.
    bool makeFolder(const QString &path)
    {
        if (os::isPrivateDir(path))
            return true;
        const QFileInfo place(path);
        if (place.exists() || place.isSymLink())
            return os::makePrivateDir(path);
        if (!makeFolder(place.path()) || !os::makePrivateDir(path))
            return false;
        m_newFolders.prepend(path);
        return true;
    }

    bool copy(const QString &from, const QString &to)
    {
        QFile original;
        QSaveFile copied(to);
        if (os::openUserFile(original, from) != os::UserFileState::Opened || !copied.open(QIODevice::WriteOnly))
            return false;
        const QFileInfo source(from);
        copied.setPermissions(source.permissions());
        while (!original.atEnd()) {
            const QByteArray chunk = original.read(ChunkSize);
            if (m_cancelled || chunk.isEmpty() || copied.write(chunk) != chunk.size())
                return false;
        }
        if (!copied.flush())
            return false;
        // Recovery compares a backup's time with its document's.
        copied.setFileTime(source.lastModified(), QFile::FileModificationTime);
        if (!copied.commit())
            return false;
        m_copies << to;
        return true;
    }

    const std::atomic_bool &m_cancelled;
    QSet<QString> m_originals;
    QStringList m_copies;
    /// Innermost first.
    QStringList m_newFolders;
};

} // namespace

QStringList oldBackupFolders()
{
    const zrt::ZCommonSettings settings;
    QStringList candidates = settings.value("Backup/AutoRecoverFilePathHis").toStringList();
    for (const char *app : {"Ardo", "Slyd", "Calq"})
        candidates << settings.value(QStringLiteral("Backup/%1OldAutoRecoverFilePath").arg(app)).toString();
    for (const char *app : {"ardo", "slyd", "calq", "pdf"})
        candidates << zrt::ZVersionSettings()
                          .value(QStringLiteral("%1/Application Settings/AutoRecoverFilePath").arg(app))
                          .toString();

    QStringList folders;
    QStringList seen{os::pathKey(withPlainSlashes(ZBackupCenterHelper::backupPath()))};
    for (const QString &candidate : qAsConst(candidates)) {
        const QString folder = withPlainSlashes(candidate);
        if (!folder.isEmpty() && !seen.contains(os::pathKey(folder))) {
            seen << os::pathKey(folder);
            folders << folder;
        }
    }
    return folders;
}

bool isBackupFile(const QFileInfo &file)
{
    return !file.isSymLink()
           && (ZBackupCenterHelper::isBackupFileName(file.filePath()) || QDir::match(".*.origin", file.fileName()));
}

BackupMigrationService *BackupMigrationService::instance()
{
    static BackupMigrationService service;
    return &service;
}

BackupMigrationPlan BackupMigrationService::buildShellMigrationPlan() const
{
    return {oldBackupFolders(), ZBackupCenterHelper::backupPath()};
}

MigrationContext BackupMigrationService::defaultShellMigrationContext() const
{
    return {ZBackupCenterHelper::defaultBackupPath(), {"rcvr_*.ini*", "*.bk"}};
}

BackupTransactionResult BackupMigrationService::executeBackupTransaction(const BackupMigrationPlan &plan,
                                                                         const MigrationContext &context)
{
    m_cancelled = false;
    if (!isBackupPathCommitted(plan.target))
        zrt::ZCommonSettings().setValue(PendingKey, plan.target);
    if (plan.target.isEmpty() || (!os::isPrivateDir(plan.target) && !os::makePrivateDir(plan.target)))
        return {BackupTransactionResult::Failed};

    const QList<Move> moves = listMoves(plan.sources, QFileInfo(plan.target).canonicalFilePath(), context);
    qint64 byteCount = 0;
    for (const Move &move : moves)
        byteCount += move.size;

    Copier copier(moves, m_cancelled);
    int filesDone = 0;
    qint64 bytesDone = 0;
    for (const Move &move : moves) {
        if (m_cancelled || !(move.stays || copier.place(move))) {
            copier.rollBack();
            return {m_cancelled ? BackupTransactionResult::Cancelled : BackupTransactionResult::Failed};
        }
        emit progressChanged(++filesDone, moves.size(), bytesDone += move.size, byteCount);
    }
    copier.removeOriginals();
    return {BackupTransactionResult::Succeeded};
}

bool BackupMigrationService::isBackupPathCommitted(const QString &path) const
{
    const QString committed = zrt::ZCommonSettings().value(CommittedKey).toString();
    return !committed.isEmpty() && os::isSamePath(committed, path);
}

void BackupMigrationService::commitShellBackupRegistry(const BackupMigrationPlan &plan)
{
    zrt::ZCommonSettings settings;
    settings.setValue(CommittedKey, plan.target);
    settings.remove(PendingKey);
}

void BackupMigrationService::abortShellBackupRegistry()
{
    zrt::ZCommonSettings().remove(PendingKey);
}

} // namespace ZBackupMigration
