#include "zdrovstartupcounter.h"

#include "util/unimplemented.h"

ZDrovStartupCounter *ZDrovStartupCounter::instance()
{
    static ZDrovStartupCounter counter;
    return &counter;
}

void ZDrovStartupCounter::recordStartPageBegin()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartupCounter::recordStartPageEnd()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartupCounter::recordStartupBegin()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartupCounter::recordSplashShowTimeCost(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartupCounter::commit()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartupCounter::recordStartupEnd()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartupCounter::recordPreReadTimeCost(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartupCounter::recordAsNewInstWaitTimeCost(qint64)
{
    DROV_UNIMPLEMENTED();
}
