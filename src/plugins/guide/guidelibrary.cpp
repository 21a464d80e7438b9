/*
 * Hands the guide library's name and entry symbol to the on-demand loader.
 */
#include "guidelibrary.h"

#include "util/system/servicecode.h"

IZDrovNewUserGuide *newUserGuide()
{
    return onDemandCode<IZDrovNewUserGuide>(QLatin1String(ZDrovNewUserGuideLibrary), ZDrovNewUserGuideEntry,
                                            QStringLiteral("the new user's guide"));
}
