/*
 * Keeps the place a record stands for, the place it started from and whether the latest one
 * matches the one before. New fields are compared with the old place first and only then replace
 * it; an update ends by handing the record's text form to its recorder.
 */
#include "lastrecords.h"

#include "os/paths.h"
#include "zlastrecordmgr.h"

#include <QFileInfo>

namespace {

QString folderOf(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

bool isSameLastSegment(const QString &a, const QString &b)
{
    // Only the part after the last backslash counts: "a\b\c" and "x\C" are the same.
    return a.section('\\', -1).compare(b.section('\\', -1), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ZBaseRecord::equals(const ZBaseRecord *other) const
{
    // The text includes the type's name, so a local and a cloud record are never equal.
    return other && toString() == other->toString();
}

QString ZBaseRecord::toString() const
{
    return QString::fromLatin1((QStringList(typeName()) + place()).join('|').toUtf8().toBase64());
}

bool ZLocalRecord::update(const Fields &fields)
{
    const QString folder = folderOf(fields["filePath"]);
    if (folder.isEmpty())
        return false;
    if (m_originalFolder.isEmpty())
        m_originalFolder = folder;
    // Compared before m_folder is replaced. Once true it stays true, whatever folders follow.
    m_sameAsPrevious |= os::pathKey(folder) == os::pathKey(m_folder);
    m_folder = folder;
    return save();
}

bool ZLocalRecord::fromMap(const Fields &fields)
{
    if (fields["recordPath"].isEmpty())
        return false;
    m_folder = m_originalFolder = fields["recordPath"];
    m_sameAsPrevious = true;
    return true;
}

bool ZLocalRecord::isAtOriginalLocation() const
{
    return os::pathKey(m_folder) == os::pathKey(m_originalFolder);
}

bool ZCloudRecord::fromMap(const Fields &fields)
{
    if (fields.isEmpty())
        return false;
    // Must come before m_pathId is overwritten, or the new path would be compared with itself.
    m_sameAsPrevious = isSameLastSegment(fields["recordPathId"], m_pathId);
    m_pathId = fields["recordPathId"];
    m_folderName = fields["recordFolderName"];
    // The first path that is not empty stays the original through later updates.
    if (m_originalPathId.isEmpty())
        m_originalPathId = m_pathId;
    m_driveFolder = folderOf(fields["drivePath"]);
    return true;
}

bool ZCloudRecord::isAtOriginalLocation() const
{
    return isSameLastSegment(m_pathId, m_originalPathId);
}

QStringList ZCloudRecord::place() const
{
    return isSupportDriveLastRecordWrite() ? QStringList{m_driveFolder} : QStringList{m_pathId, m_folderName};
}
