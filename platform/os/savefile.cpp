#include "savefile.h"

#include <QSaveFile>

namespace os {

bool commitSaveFile(QSaveFile &file)
{
    return file.flush() && file.commit();
}

} // namespace os
