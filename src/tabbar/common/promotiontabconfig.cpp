/*
 * Reads a promotion tab's settings from a variant map, derives its width limit from the bar's
 * style and builds the records of clicks and closes.
 */
#include "promotiontabconfig.h"

#include "style/metrics/zdrovstyle.h"

#include <QWidget>

PromotionTabConfig PromotionTabConfig::fromMap(const QVariantMap &config)
{
    PromotionTabConfig result;
    result.title = config.value("titleText").toString();
    result.url = config.value("url").toString();
    result.id = config.value("id").toString();
    // A missing key means true, so the map has to switch this off explicitly.
    result.autoActive = config.value("autoActive", true).toBool();
    return result;
}

int PromotionTabConfig::maximumWidth(const QWidget *bar)
{
    const QMargins margins = ZDrovStyle::marginsMetric(bar->style(), ZDrovStyle::MM_DrovTabBar);
    return ZDrovStyle::pixelMetric(bar->style(), ZDrovStyle::PM_DrovTabMaxWidth) + margins.left() + margins.right();
}

QVariantMap PromotionTabConfig::clickRecord(const QString &id)
{
    return {{"id", id}, {"action", "click"}};
}

QVariantMap PromotionTabConfig::closeRecord(const QString &id)
{
    return {{"id", id}, {"action", "close"}};
}

QVariantMap PromotionTabConfig::openedTabCloseRecord(const QString &id)
{
    // The action is the same as in closeRecord(); only "alreadyActivate" tells the two records
    // apart.
    return {{"id", id}, {"action", "close"}, {"alreadyActivate", true}};
}
