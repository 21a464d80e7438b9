#include "hardening.h"

#include "os/memoryprotection.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

namespace {

constexpr quint64 DefaultStandbySize = 200 << 20;
constexpr quint64 MaxStandbySize = quint64(2) << 30;
constexpr quint64 DefaultReserveTimeoutMs = 5000;
constexpr quint64 MaxReserveTimeoutMs = 60000;

/// Only the suite's main shell process is protected, and only when it was started as such or for a recovery.
bool isOomMitigationApplicable()
{
    const QStringList otherHosts = {"didividavadizur", "ardomain", "slydmain", "calqmain",
                                    "marrelmain",      "ofdmain",  "ardobox"};
    const QString commandLine = os::processArguments(QCoreApplication::applicationPid()).join(' ');
    // The command line first: it rules out most starts, and looking for the libraries walks all that are loaded.
    return (commandLine.contains("/drovane") || commandLine.contains("recover"))
           && os::executablePath() == os::programPath(os::Program::Launcher)
           && std::none_of(otherHosts.begin(), otherHosts.end(), os::isLibraryLoaded)
           && os::isLibraryLoaded("zdrovane");
}

quint64 settingInRange(const char *key, quint64 maximum, quint64 fallback)
{
    const quint64 value = zrt::ZPluginsSettings().value(key).toULongLong();
    return value == 0 || value > maximum ? fallback : value;
}

} // namespace

void installOomMitigation()
{
    if (!isOomMitigationApplicable())
        return;
    const quint64 threshold = zrt::ZPluginsSettings().value("zoomitig/threshold").toULongLong();
    if (threshold == 0 || os::availableCommit().value_or(threshold) >= threshold)
        return;

    const quint64 size = settingInRange("zoomitig/standby_size", MaxStandbySize, DefaultStandbySize);
    const QDeadlineTimer deadline(settingInRange("zoomitig/timeout", MaxReserveTimeoutMs, DefaultReserveTimeoutMs));
    while (!os::reserveStandbyMemory(size) && !deadline.hasExpired()) {
        // Another program may give memory back at any moment.
    }
}

void applyDepPolicy()
{
    constexpr char Setting[] = "bOpenDEP";
    zrt::ZCommonSettings settings;
    bool isSet = false;
    const int wanted = settings.value(Setting).toInt(&isSet);
    if (isSet ? wanted != 0 : zrt::zcmc::support("OpenDataExecutionPrevention"))
        os::enableDataExecutionPrevention();
    else if (!isSet)
        settings.setValue(Setting, 0);
}
