#include "zcoldstartupcheck.h"

#include "os/systeminfo.h"
#include "util/settings/zdrovsettings.h"

#include <QDateTime>

#include <utility>

namespace {

const QLatin1String LastColdStartKey("Application Settings/coldStartup");
constexpr qint64 Never = -1;

} // namespace

bool ZColdStartupCheck::isColdStartup()
{
    static const bool cold = _isColdStartup();
    return cold;
}

void ZColdStartupCheck::updateColdStartupReg()
{
    static bool updated = false;
    if (!std::exchange(updated, true) && isColdStartup())
        ZDrovSettings().setValue(LastColdStartKey, QDateTime::currentMSecsSinceEpoch());
}

bool ZColdStartupCheck::_isColdStartup()
{
    const qint64 lastColdStart = ZDrovSettings().value(LastColdStartKey, Never).toLongLong();
    if (lastColdStart == Never)
        return true;
    const qint64 bootTime = QDateTime::currentMSecsSinceEpoch() - os::tickCount();
    return lastColdStart >= 0 && lastColdStart <= bootTime;
}
