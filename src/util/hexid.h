#pragma once

#include <QString>

// Whether the text ends with the id in lower-case hexadecimal, behind a minus sign when it is negative.
inline bool endsWithHexId(const QString &text, qint64 id)
{
    return text.endsWith(QLatin1String(id < 0 ? "-" : "") + QString::number(qAbs(id), 16));
}
