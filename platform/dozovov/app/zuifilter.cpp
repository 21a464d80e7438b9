/*
 * Compares a switch's state with the wanted value, then inverts the outcome for NotEqual: a switch
 * that is on, compared with "false" as NotEqual, gives (true == false) == false, so the condition
 * holds.
 */
#include "zuifilter.h"

#include "zrt/zcmc.h"

#include <QVariant>

bool ZUiFilter::handleCondition(const QString &name, const QString &value, CONDITION_TYPE type) const
{
    const bool state = name == QLatin1String("officialIndependentComponent") ? getIsOfficialIndepentComponent()
                                                                             : zrt::zcmc::support(name);
    return (state == QVariant(value).toBool()) == (type == Equal);
}
