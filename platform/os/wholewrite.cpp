#include "wholewrite.h"

#include <QFile>

namespace os {

bool writeWhole(QFile &file, const QByteArray &data)
{
    for (qint64 written = 0; written < data.size();) {
        const qint64 now = file.write(data.constData() + written, data.size() - written);
        if (now <= 0)
            return false;
        written += now;
    }
    return true;
}

} // namespace os
