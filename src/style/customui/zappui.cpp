#include "zappui.h"

#include "zcategory.h"

void ZAppUI::invalidate(IJSONValue *change)
{
    for (ZCategory *category : m_categoryMap.values())
        category->invalidate(change);
}

bool ZAppUI::parse(const QJsonObject &object)
{
    return parseItems<ZCategory>(this, object, "category");
}

bool ZAppUI::parse(IJSONValue *object)
{
    return parseItems<ZCategory>(this, object, "category");
}

bool ZAppUI::invalidateById(const QString &id, IJSONValue *change)
{
    const QList<ZCategory *> categories = m_categoryMap.values();
    return std::any_of(categories.begin(), categories.end(),
                       [&](ZCategory *category) { return category->invalidateById(id, change); });
}

void ZAppUI::add(ZCategory *category)
{
    m_categoryMap.insert(category->id(), category);
    m_categories << category->id();
    connect(category, &QObject::destroyed, this, &ZAppUI::onCategoryDestroyed);
}

void ZAppUI::onCategoryDestroyed(QObject *category)
{
    for (const QString &id : m_categoryMap.keys()) {
        if (m_categoryMap.value(id) == category) {
            m_categoryMap.remove(id);
            m_categories.removeAll(id);
        }
    }
}
