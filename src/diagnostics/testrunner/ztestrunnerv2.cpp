#include "ztestrunnerv2.h"

#include "util/unimplemented.h"

#include <QCoreApplication>

ZTestRunnerV2 *ZTestRunnerV2::instance()
{
    static auto *const runner = new ZTestRunnerV2(qApp);
    return runner;
}

void ZTestRunnerV2::init()
{
    DROV_UNIMPLEMENTED();
}
