/*
 * Reads crash settings kept per product version and application, and counts the writer's crashes
 * on opening a file. As the version is part of the group, another version starts its own count.
 */
#include "crashrecord.h"

#include "app/zdrovapplication.h"
#include "util/remote/cloudmoduleswitches.h"

namespace {
constexpr int NeverSuggestReinstall = -1;
constexpr char OpenFileCrashCount[] = "OpenFileCrashCnt";
} // namespace

CrashSettings::CrashSettings(const QString &appName)
{
    beginGroup(drovApp->productVersion() + '/' + appName + "/Application Settings");
}

QVariant CrashSettings::take(const QString &name)
{
    // Read before removal, so that each value is handed out only once.
    const QVariant taken = value(name);
    remove(name);
    return taken;
}

bool countOpenFileCrash(bool countThisCrash)
{
    const int threshold = openFileCrashReinstallThreshold();
    if (threshold == NeverSuggestReinstall) {
        // Clearing the count here means that a threshold set later starts from zero.
        resetOpenFileCrashCount();
        return false;
    }
    CrashSettings settings("ardo");
    int count = settings.value(OpenFileCrashCount, 0).toInt();
    if (countThisCrash)
        settings.setValue(OpenFileCrashCount, ++count);
    // Strictly greater: with a threshold of 3, the fourth counted crash is the first to return
    // true.
    return count > threshold;
}

void resetOpenFileCrashCount()
{
    CrashSettings("ardo").remove(OpenFileCrashCount);
}
