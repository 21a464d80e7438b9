#include "savefile.h"

#include "os/userfile.h"

#include <QSaveFile>

namespace os {

bool commitSaveFile(QSaveFile &file)
{
    // QSaveFile writes through a link that leads nowhere and puts a file in the place of a pipe or a socket: both stay.
    const WriteTarget target = writeTargetOf(file.fileName());
    if (!target) {
        qWarning("%s is not written: %s", qUtf8Printable(file.fileName()), qUtf8Printable(target.refusal));
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && file.flush() && file.commit();
}

} // namespace os
