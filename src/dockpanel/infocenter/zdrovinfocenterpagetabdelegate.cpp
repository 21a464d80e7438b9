#include "zdrovinfocenterpagetabdelegate.h"

#include "dozovov/theme/zdrawhelper.h"
#include "util/settings/zdrovutils.h"

QIcon ZDrovInfoCenterPageTabDelegate::getIcon(const QString &fileName)
{
    const QIcon icon = ZDrovTabDelegate::getIcon(fileName);
    if (ZDrovUtils::isTabBar2024Enabled() && icon.isNull())
        return ZDrawHelper::loadFileIconByType("other", false, true);
    return icon;
}
