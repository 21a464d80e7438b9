#include "cloudstore.h"

#include "store/cloudstorestatement.h"

bool CloudStore::putDataSet(qint64 accountId, const QString &name, const QString &version, const QString &data)
{
    Statement query = statement(QStringLiteral(
        "INSERT INTO data_sets (account_id, name, version, data) VALUES (?, ?, ?, ?) ON CONFLICT(account_id, name) "
        "DO UPDATE SET version = excluded.version, data = excluded.data"));
    query << accountId << name << (version.isNull() ? QStringLiteral("") : version)
          << (data.isNull() ? QStringLiteral("") : data);
    return query.exec();
}

std::optional<QString> CloudStore::dataSet(qint64 accountId, const QString &name)
{
    Statement query = statement(QStringLiteral("SELECT data FROM data_sets WHERE account_id = ? AND name = ?"));
    query << accountId << name;
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}
