#pragma once

#include "zappuibase.h"

#include <QHash>
#include <QStringList>

class ZCategory;

/// The root of the model: its categories, in order.
class ZAppUI : public ZAppUIBase
{
    Q_OBJECT

public:
    using ZAppUIBase::ZAppUIBase;

    void invalidate(IJSONValue *change) override;
    bool parse(const QJsonObject &object) override;
    bool parse(IJSONValue *object) override;
    /// False when no category or entry has the id.
    bool invalidateById(const QString &id, IJSONValue *change);

    /// A repeated id is listed again, and names the later category.
    void add(ZCategory *category);
    QStringList getCategoriesList() const { return m_categories; }
    ZCategory *getCategory(const QString &id) const { return m_categoryMap.value(id); }

protected slots:
    void onCategoryDestroyed(QObject *category);

private:
    QStringList m_categories;
    QHash<QString, ZCategory *> m_categoryMap;
};
