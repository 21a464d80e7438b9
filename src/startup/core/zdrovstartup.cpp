#include "zdrovstartup_p.h"

#include "util/unimplemented.h"

ZDrovStartup::ZDrovStartup(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZDrovStartupPrivate>())
{
    DROV_UNIMPLEMENTED();
}

ZDrovStartup::~ZDrovStartup() = default;
