#include "recoveryrecord.h"

#include "dozovov/core/zxloggerlite.h"
#include "files/fileio.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using zrt::path::fromNSHomePath;
using zrt::path::toNSHomePath;

namespace {

const QString What = QStringLiteral("the list of your documents' backups");

// Each backup reads the record: why it cannot be read is logged and told when that first shows, and again once it has
// been readable in between.
void noteReadable(const QString &path, const QString &unreadable)
{
    static std::mutex mutex;
    static QHash<QString, QString> logged;
    const std::lock_guard guard(mutex);
    if (logged.value(path) == unreadable)
        return;
    logged.insert(path, unreadable);
    if (unreadable.isEmpty())
        return;
    ZxLoggerLite::writeWarning(QStringLiteral("zdocument"),
                               QStringLiteral("the list of your documents' backups %1 cannot be read (%2); it is left "
                                              "as it is, and no backup is recorded in it until it can be")
                                   .arg(path, unreadable));
    os::announceUnreadable(path, What, unreadable);
}

} // namespace

RecoveryRecord::RecoveryRecord(const QString &appName)
    : m_path(QString("%1/rcvr_%2.ini").arg(ZBackupCenterHelper::defaultBackupPath(), appName))
{
}

bool RecoveryRecord::setBackup(const QString &recoveryId, const QString &backupPath)
{
    // A process that was stopped while it held the lock must not keep the others from recording their backups.
    constexpr int LockTimeoutMs = 1000;
    os::NamedMutex mutex(m_path);
    mutex.tryLock(LockTimeoutMs);

    QString damage;
    os::FileIdentity identity;
    QString unreadable;
    Entries entries = load(&damage, &identity, &unreadable);
    // It may list the backups of other documents, which a new record would lose.
    if (!unreadable.isEmpty())
        return false;
    if (!damage.isEmpty() && !setAside(damage, identity, &entries))
        return false;
    if (entries.value(recoveryId) == backupPath)
        return true;
    if (backupPath.isEmpty())
        entries.remove(recoveryId);
    else
        entries.insert(recoveryId, backupPath);
    return store(entries);
}

RecoveryRecord::Entries RecoveryRecord::load(QString *damage, os::FileIdentity *identity, QString *unreadable) const
{
    Entries entries;
    QString notRead;
    QFile file;
    // Without blocking: a pipe put in its place would wait for a writer at the opening.
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info;
    if (descriptor < 0) {
        // None yet: no document has a backup.
        if (errno != ENOENT)
            notRead = QString::fromLocal8Bit(std::strerror(errno));
    } else if (!file.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(descriptor);
        notRead = file.errorString();
    } else if (::fstat(descriptor, &info) != 0) {
        notRead = QString::fromLocal8Bit(std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        notRead =
            S_ISDIR(info.st_mode) ? QStringLiteral("a folder is in its place") : QStringLiteral("it is not a file");
    }
    noteReadable(m_path, notRead);
    if (unreadable)
        *unreadable = notRead;
    if (!file.isOpen() || !notRead.isEmpty())
        return entries;
    if (identity)
        *identity = os::identityOf(descriptor);
    // The root's name is the writer's own: only a record that is no XML, or stops short, is damaged.
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("file"))
            continue;
        entries.insert(fromNSHomePath(xml.attributes().value("id").toString()),
                       fromNSHomePath(xml.attributes().value("backup").toString()));
    }
    if (xml.hasError() && damage)
        *damage = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return entries;
}

bool RecoveryRecord::setAside(const QString &damage, const os::FileIdentity &identity, Entries *entries) const
{
    // A record that does not read to its end is kept whole, with the backups that it names, rather than written over
    // with those that it yielded; the next store starts a new one.
    const os::DamagedFile damaged = os::setAsideDamaged(m_path, What, damage, identity);
    ZxLoggerLite::writeWarning(QStringLiteral("zdocument"), damaged.notice);
    if (damaged.keptAs.isEmpty() && os::identityOf(m_path) == identity)
        return false;
    QString again;
    QString unreadable;
    *entries = load(&again, nullptr, &unreadable);
    return again.isEmpty() && unreadable.isEmpty();
}

bool RecoveryRecord::store(const Entries &entries) const
{
    if (entries.isEmpty())
        return QFile::remove(m_path);

    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("recover");
    xml.writeStartElement("files");
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        xml.writeEmptyElement("file");
        xml.writeAttribute("id", toNSHomePath(entry.key()));
        xml.writeAttribute("backup", toNSHomePath(entry.value()));
    }
    xml.writeEndDocument();
    return os::makePrivateDir(QFileInfo(m_path).path()) && writePrivateFile(m_path, content);
}
