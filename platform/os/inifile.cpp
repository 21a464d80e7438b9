#include "inifile.h"

#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <unistd.h>

namespace os {
namespace {

QString descriptorName(const Descriptor &file)
{
    return QStringLiteral("/proc/self/fd/%1").arg(file.get());
}

// The toolkit keeps what it read of a file by the file's name, and gives it again for a file of that name whose size
// and time are the same: under a descriptor's name, which the next file opened may bear, it would give that file the
// values of another. A reading of nothing under the name makes it forget them.
void forgetReading(Descriptor &file)
{
    const Descriptor nothing(retryOnInterrupt([] { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }));
    if (!nothing || ::dup3(nothing.get(), file.get(), O_CLOEXEC) < 0)
        return;
    const QSettings empty(descriptorName(file), QSettings::IniFormat);
}

// The toolkit reads one of the program's resources by its name, and never waits there: they are compiled in, and
// each name holds the same bytes for the whole run.
IniValues readResource(const QString &path, const char *codec)
{
    IniValues ini;
    if (!QFileInfo(path).isFile())
        return ini;
    ini.state = UserFileState::Opened;
    QSettings settings(path, QSettings::IniFormat);
    if (codec)
        settings.setIniCodec(codec);
    for (const QString &key : settings.allKeys())
        ini.values.insert(key, settings.value(key));
    ini.formatError = settings.status() == QSettings::FormatError;
    return ini;
}

} // namespace

IniValues readIniFile(const QString &path, const char *codec)
{
    if (path.startsWith(u':'))
        return readResource(path, codec);
    IniValues ini;
    UserFile file = openUserFile(path);
    ini.state = file.state;
    ini.unreadable = file.unreadable;
    if (!file)
        return ini;
    ini.identity = identityOf(file.descriptor.get());
    // The toolkit reads the file that is open here by the name that the system gives its descriptor: the same file,
    // whatever has come into its place since, and never a pipe. It takes no lock to read.
    {
        QSettings settings(descriptorName(file.descriptor), QSettings::IniFormat);
        if (codec)
            settings.setIniCodec(codec);
        for (const QString &key : settings.allKeys())
            ini.values.insert(key, settings.value(key));
        if (settings.status() == QSettings::AccessError) {
            ini.state = UserFileState::Unreadable;
            ini.unreadable = QStringLiteral("it cannot be read again where it is open");
            ini.values.clear();
            ini.identity = {};
        }
        ini.formatError = settings.status() == QSettings::FormatError;
    }
    forgetReading(file.descriptor);
    return ini;
}

} // namespace os
