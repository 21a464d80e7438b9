#include "recoveryrecord.h"

#include "files/fileio.h"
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

    Entries entries = load();
    if (entries.value(recoveryId) == backupPath)
        return true;
    if (backupPath.isEmpty())
        entries.remove(recoveryId);
    else
        entries.insert(recoveryId, backupPath);
    return store(entries);
}

RecoveryRecord::Entries RecoveryRecord::load() const
{
    Entries entries;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (QXmlStreamReader xml(&file); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("file"))
            continue;
        entries.insert(fromNSHomePath(xml.attributes().value("id").toString()),
                       fromNSHomePath(xml.attributes().value("backup").toString()));
    }
    return entries;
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
