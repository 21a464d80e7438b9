#include "promotiontabconfig.h"

PromotionTabConfig PromotionTabConfig::fromMap(const QVariantMap &config)
{
    PromotionTabConfig result;
    result.title = config.value("titleText").toString();
    result.url = config.value("url").toString();
    result.id = config.value("id").toString();
    result.autoActive = config.value("autoActive", true).toBool();
    return result;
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
    return {{"id", id}, {"action", "close"}, {"alreadyActivate", true}};
}
