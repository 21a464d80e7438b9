#include "info.h"

#include "installlayout.h"
#include "os/paths.h"
#include "os/systeminfo.h"
#include "os/userfile.h"
#include "zrt/settings.h"

#include <QFile>
#include <QLocale>
#include <QSysInfo>

namespace zrt::info {

QString version()
{
    // An installation says which version it is in the file beside its manifest, which installing writes; a build
    // that was not installed has none.
    static const QString installed = [] {
        QFile file;
        const QString text =
            os::openUserFile(file, os::installDir() + QLatin1String("/version")) == os::UserFileState::Opened
                ? QString::fromLatin1(file.read(64)).trimmed()
                : QString();
        return install::isVersionText(text) ? text : QStringLiteral(DROV_VERSION);
    }();
    return installed;
}

QString lowerVersion()
{
    return ZCommonSettings().value("updateinfo/LastOldVersion").toString();
}

QString buildId()
{
    return version().section('.', -1);
}

QString buildCpuArch()
{
    return QSysInfo::buildCpuArchitecture();
}

QString platform()
{
    return QSysInfo::kernelType();
}

QString osName()
{
    return QSysInfo::prettyProductName();
}

QString osVersion()
{
    return QSysInfo::kernelVersion();
}

QString osArch()
{
    return QSysInfo::currentCpuArchitecture();
}

QString osLocale()
{
    return QLocale::system().name();
}

} // namespace zrt::info

bool zrt::sysinfo::GetMemoryInfo(quint64 *availableMb, quint64 *totalMb)
{
    constexpr quint64 Megabyte = 1024 * 1024;
    const os::MemoryStatus memory = os::memoryStatus();
    if (memory.totalPhysical == 0)
        return false;
    if (availableMb)
        *availableMb = memory.availablePhysical / Megabyte;
    if (totalMb)
        *totalMb = memory.totalPhysical / Megabyte;
    return true;
}
