#include "savefile.h"

#include <QSaveFile>

namespace os {

bool commitSaveFile(QSaveFile &file)
{
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && file.flush() && file.commit();
}

} // namespace os
