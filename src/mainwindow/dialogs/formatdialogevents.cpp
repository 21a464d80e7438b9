#include "formatdialogevents.h"

#include "dozovov/stats/zdcinfoc.h"

#include <QFileInfo>

namespace {

ZDcFields fileFields(const QString &filePath, const QString &realFormat)
{
    return {{"surface_filetype", QFileInfo(filePath).suffix().toLower()},
            {"real_filetype", realFormat.isEmpty() ? "unknown" : realFormat.toLower()}};
}

} // namespace

void postFormatDlgShowEvent(const QString &eventName, const QString &filePath, const QString &realFormat)
{
    dozovov::postEvent(eventName, fileFields(filePath, realFormat));
}

void postFormatDlgClickEvent(const QString &eventName, const QString &filePath, const QString &realFormat,
                             const QString &selectOption, const QString &buttonName)
{
    ZDcFields fields = fileFields(filePath, realFormat);
    if (!selectOption.isEmpty())
        fields.insert("select_option", selectOption);
    fields.insert("button_name", buttonName);
    dozovov::postEvent(eventName, fields);
}
