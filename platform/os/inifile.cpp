#include "inifile.h"

#include <QSettings>
#include <QTemporaryFile>

namespace os {

IniValues readIniFile(const QString &path, const char *codec)
{
    IniValues ini;
    const UserFileContents file = readUserFile(path);
    ini.state = file.state;
    ini.unreadable = file.unreadable;
    if (file.state != UserFileState::Opened || file.bytes.isEmpty())
        return ini;
    QTemporaryFile copy;
    if (!copy.open() || copy.write(file.bytes) != file.bytes.size() || !copy.flush()) {
        ini.state = UserFileState::Unreadable;
        ini.unreadable = QStringLiteral("it cannot be copied to be read: %1").arg(copy.errorString());
        return ini;
    }
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    if (codec)
        settings.setIniCodec(codec);
    for (const QString &key : settings.allKeys())
        ini.values.insert(key, settings.value(key));
    ini.formatError = settings.status() == QSettings::FormatError;
    return ini;
}

} // namespace os
