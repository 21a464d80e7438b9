// Records some stubs and prints the times that are kept for them. The settings are read once per process.

#include "diagnostics/trace/zdrovperfutil.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const ZCoreApplication application(argc, argv);
    for (int i = 0; i < 2; ++i) {
        const ZDrovScopeStubPerfUtil stub("Init", "tag", true);
    }
    ZDrovPerfUtil::perfLogStubEnd("Unknown", "tag", true);
    ZDrovPerfUtil::updateCustomPerfData("Kept", 5'000'000'000);
    ZDrovPerfUtil::updateCustomPerfData("Kept", 1);
    ZDrovPerfUtil::updateCustomPerfData("Replaced");
    ZDrovPerfUtil::updateCustomPerfData("Replaced", 2, true);
    application.getDcInfo()->flush();

    std::printf("%lld %lld\n%s\n%s\n", ZDrovPerfUtil::getCustomPrefDataTime("Kept"),
                ZDrovPerfUtil::getCustomPrefDataTime("Replaced"), qPrintable(ZxLoggerLite::filePath()),
                qPrintable(application.getDcInfo()->filePath()));
}
