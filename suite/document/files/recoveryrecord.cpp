#include "recoveryrecord.h"

#include "dozovov/core/zxloggerlite.h"
#include "files/fileio.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>
#include <QXmlStreamReader>

using zrt::path::fromNSHomePath;
using zrt::path::toNSHomePath;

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
    Entries entries = load(&damage, &identity);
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

RecoveryRecord::Entries RecoveryRecord::load(QString *damage, os::FileIdentity *identity) const
{
    Entries entries;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    if (identity)
        *identity = os::identityOf(file.handle());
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
    const os::DamagedFile damaged =
        os::setAsideDamaged(m_path, QStringLiteral("the list of your documents' backups"), damage, identity);
    ZxLoggerLite::writeWarning(QStringLiteral("zdocument"), damaged.notice);
    if (damaged.keptAs.isEmpty() && os::identityOf(m_path) == identity)
        return false;
    QString again;
    *entries = load(&again);
    return again.isEmpty();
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
