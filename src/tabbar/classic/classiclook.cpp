#include "classiclook.h"

#include "style/metrics/zdrovstyle.h"
#include "util/settings/zdrovutils.h"
#include "zrt/settings.h"

#include <QWidget>

bool isFatLayout()
{
    return ZDrovUtils::usingFatTabBar() && ZDrovUtils::tabBar202308PatchEnabled();
}

bool checksContentSize()
{
    static const bool on = zrt::ZCommonSettings().value("checkTabBarSyncContentSize", true).toBool();
    return on;
}

QRect tabBodyRect(const QWidget *tab)
{
    QRect body =
        tab->rect().marginsRemoved(ZDrovStyle::marginsMetric(tab->style(), ZDrovStyle::MM_DrovTabBar, nullptr, tab));
    const int height = ZDrovStyle::pixelMetric(tab->style(), ZDrovStyle::PM_DrovTabBodyHeight, nullptr, tab);
    body.setTop(body.top() + qMax(0, body.height() - height));
    return body;
}
