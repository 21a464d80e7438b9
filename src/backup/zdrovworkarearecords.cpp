#include "zdrovworkarearecords.h"

#include "util/unimplemented.h"

#include <algorithm>

bool operator==(const ZDrovWorkAreaData &left, const ZDrovWorkAreaData &right)
{
    // The last two texts, every second value and the last flag do not belong to a work area's identity.
    return left.workAreaId == right.workAreaId && left.name == right.name
           && std::equal(left.pluginTexts.begin(), left.pluginTexts.end() - 2, right.pluginTexts.begin())
           && left.pluginValues[0] == right.pluginValues[0] && left.pluginValues[2] == right.pluginValues[2]
           && std::equal(left.pluginFlags.begin(), left.pluginFlags.end() - 1, right.pluginFlags.begin());
}

QString ZDrovWorkAreaRecoverItem::fileId() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovWorkAreaRecoverItem::relativeWorkAreaId() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QJsonObject ZDrovWorkAreaRecoverItem::toJsonObject(const QString &, const QByteArray &, const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}
