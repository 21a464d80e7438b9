#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

QAbstractAnimation::State ZDrovTabBar2024::morphState(MorphKind) const
{
    DROV_UNIMPLEMENTED();
    return QAbstractAnimation::Stopped;
}

double ZDrovTabBar2024::morphValue(MorphKind) const
{
    DROV_UNIMPLEMENTED();
    return 1.0;
}

void ZDrovTabBar2024Private::startDelayResizing()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateForMorphing(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::morphStartEvent(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::morphEndEvent(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}
