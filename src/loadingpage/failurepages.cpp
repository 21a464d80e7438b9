/*
 * Hands the library's name, its entry point and a readable name to onDemandCode().
 */
#include "failurepages.h"

#include "util/system/servicecode.h"

IZDrovFailurePages *failurePages()
{
    return onDemandCode<IZDrovFailurePages>(QLatin1String(ZDrovFailurePagesLibrary), ZDrovFailurePagesEntry,
                                            QStringLiteral("the failure pages"));
}
