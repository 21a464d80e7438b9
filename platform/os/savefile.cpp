#include "savefile.h"

#include "os/userfile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace os {

namespace {

// The file that QSaveFile replaces for \a path: it follows a link by its path, so that ".." in a link climbs from
// where the link's folder seems to be rather than from where it is.
QString toolkitTarget(const QString &path)
{
    // As many as the toolkit follows.
    constexpr int MostLinks = 128;
    QFileInfo info(path);
    for (int followed = 0; followed < MostLinks && info.isSymLink(); ++followed)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

} // namespace

bool commitSaveFile(QSaveFile &file, SaveFileMode mode)
{
    // QSaveFile writes through a link that leads nowhere and puts a file in the place of a pipe or a socket: both stay.
    WriteTarget target = writeTargetOf(file.fileName());
    // Nor does it replace another file than the one that the link leads to.
    if (target && target.throughLink && identityOf(toolkitTarget(file.fileName())) != identityOf(target.path))
        target.refusal = QStringLiteral("it is a link to %1, which a writer must name itself").arg(target.path);
    if (!target) {
        qWarning("%s is not written: %s", qUtf8Printable(file.fileName()), qUtf8Printable(target.refusal));
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (mode == SaveFileMode::OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    return file.flush() && file.commit();
}

} // namespace os
