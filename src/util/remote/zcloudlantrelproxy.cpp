#include "zcloudlantrelproxy.h"

#include "dozovov/remote/zlantrel.h"
#include "zrt/zcc.h"

namespace {

QVariantMap lantrelItemsToVariants(const QJsonObject &items)
{
    QVariantMap variants;
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (!item.key().isEmpty() && !item.value().isNull())
            variants.insert(item.key(), item.value().isDouble() ? item.value().toDouble() : item.value().toVariant());
    }
    return variants;
}

ZLantrel::ProjectType projectTypeOf(qint64 project)
{
    static const QMap<qint64, ZLantrel::ProjectType> types = {{119, ZLantrel::Project119Type},
                                                              {128, ZLantrel::Project128Type}};
    return types.value(project, ZLantrel::DefaultProjectType);
}

} // namespace

bool ZCloudLantrelProxy::init(qint64 project, qint64 group, const QString &prefix)
{
    if (project < 1 || group < 1 || prefix.isEmpty())
        return false;
    m_project = project;
    m_group = group;
    m_prefix = prefix;

    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return true;
    if (lantrel->hasInitFinished(project))
        refresh();
    else
        lantrel->subscribeProjectInit(project, this, [this](int id, bool ok) { onWatchVornDataInitEvent(id, ok); });
    return true;
}

void ZCloudLantrelProxy::refresh()
{
    if (m_prefix.isEmpty())
        return;
    const QVariantMap items = lantrelItemsToVariants(fetchLantrelGroupItems());
    publishLantrelItems(items);
    onPublished(items);
}

void ZCloudLantrelProxy::onWatchVornDataInitEvent(qint64 project, bool)
{
    if (project == m_project)
        refresh();
}

void ZCloudLantrelProxy::onPublished(const QVariantMap &) {}

QJsonObject ZCloudLantrelProxy::fetchLantrelGroupItems() const
{
    return ZLantrel::groupConfig(m_group, m_project);
}

void ZCloudLantrelProxy::publishLantrelItems(const QVariantMap &items) const
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (lantrel && item.key().contains("i18n_") && !item->toString().isEmpty())
            lantrel->setI18nCacheToConfigCenter(item->toString(), projectTypeOf(m_project));
        zrt::zcc::flushWrite(m_prefix + item.key(), *item);
    }
}
