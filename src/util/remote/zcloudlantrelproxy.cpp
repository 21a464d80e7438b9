/*
 * Turns a remote group's JSON items into variants and writes each under the prefix followed by its
 * name. An accepted init() leads to refresh(), at once or when the project's initialisation is
 * reported; refresh() fetches, publishes and then calls onPublished(). An update event repeats
 * just the fetching and publishing. The service is looked up again at each step, as it may be
 * absent.
 */
#include "zcloudlantrelproxy.h"

#include "dozovov/remote/zlantrel.h"
#include "zrt/zcc.h"

#include <QCoreApplication>

namespace {

QVariantMap lantrelItemsToVariants(const QJsonObject &items)
{
    QVariantMap variants;
    for (auto item = items.begin(); item != items.end(); ++item) {
        // Items without a name and JSON nulls are left out. A number goes in as a double, whole or
        // not.
        if (!item.key().isEmpty() && !item.value().isNull())
            variants.insert(item.key(), item.value().isDouble() ? item.value().toDouble() : item.value().toVariant());
    }
    return variants;
}

ZLantrel::ProjectType projectTypeOf(qint64 project)
{
    static const QMap<qint64, ZLantrel::ProjectType> types = {{119, ZLantrel::Project119Type},
                                                              {128, ZLantrel::Project128Type}};
    // Only 119 and 128 have a type of their own; project 5, say, gets the default one.
    return types.value(project, ZLantrel::DefaultProjectType);
}

} // namespace

ZCloudLantrelProxy::ZCloudLantrelProxy(QObject *parent)
    : QObject(parent)
{
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ZCloudLantrelProxy::onAppQuit);
}

bool ZCloudLantrelProxy::init(qint64 project, qint64 group, const QString &prefix)
{
    if (project < 1 || group < 1 || prefix.isEmpty())
        return false;
    // Stored before the service is asked, because refresh() and the callbacks work from these
    // members.
    m_project = project;
    m_group = group;
    m_prefix = prefix;

    ZLantrel *lantrel = ZLantrel::getInstance();
    // The arguments are accepted even so, but nothing is subscribed: publishing then needs a later
    // refresh() from outside.
    if (!lantrel)
        return true;
    if (lantrel->hasInitFinished(project)) {
        refresh();
        return true;
    }
    // The subscription calls back once and then ends, so no connection is left to take down.
    lantrel->subscribeProjectInit(project, this, [this](int id, bool ok) { onWatchVornDataInitEvent(id, ok); });
    return true;
}

void ZCloudLantrelProxy::refresh()
{
    if (m_prefix.isEmpty())
        return;
    QJsonObject found;
    fetchLantrelGroupItems(m_group, found);
    const QVariantMap items = lantrelItemsToVariants(found);
    publishLantrelItems(items);
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (m_watchChanges && lantrel)
        lantrel->addWatch(m_project, m_group, this, &ZCloudLantrelProxy::onWatchVornDataUpdateEvent);
    // Runs after the values are written, and also when the group had no data; the map is then
    // empty.
    onPublished(items);
}

void ZCloudLantrelProxy::onAppQuit()
{
    if (ZLantrel *lantrel = ZLantrel::getInstance())
        lantrel->removeWatch(m_project, m_group, this);
}

void ZCloudLantrelProxy::onWatchVornDataInitEvent(qint64 project, bool)
{
    // The success flag is not looked at: after a failed initialisation refresh() publishes
    // whatever valid data the service has, or nothing.
    if (project == m_project && ZLantrel::getInstance())
        refresh();
}

void ZCloudLantrelProxy::onWatchVornDataUpdateEvent(qint64, qint64 group)
{
    QJsonObject items;
    // Without valid data the values published earlier stay. So does the value of an item that has
    // left the group, since nothing here removes a key.
    if (fetchLantrelGroupItems(group, items))
        publishLantrelItems(lantrelItemsToVariants(items));
}

void ZCloudLantrelProxy::onPublished(const QVariantMap &) {}

bool ZCloudLantrelProxy::fetchLantrelGroupItems(qint64 group, QJsonObject &items) const
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    const ZLantrelDataPtr data = lantrel ? lantrel->getData(m_project, group) : nullptr;
    if (!data || !data->isValid())
        return false;
    items = data->items();
    return true;
}

void ZCloudLantrelProxy::publishLantrelItems(const QVariantMap &items) const
{
    if (m_prefix.isEmpty())
        return;
    const ZLantrel *lantrel = ZLantrel::getInstance();
    for (auto item = items.begin(); item != items.end(); ++item) {
        // Texts whose key contains "i18n_" are also handed to the service's translation cache,
        // before the value itself is published.
        if (lantrel && item.key().contains("i18n_") && !item->toString().isEmpty())
            lantrel->setI18nCacheToConfigCenter(item->toString(), projectTypeOf(m_project));
        zrt::zcc::flushWrite(m_prefix + item.key(), *item);
    }
}
