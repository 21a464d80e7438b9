#pragma once

#include "store/cloudstore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

// One use of a statement: its values bound in order, run, its rows read. It is reset when the use ends, so that a kept
// statement holds no snapshot of the store and no lock on it.
class CloudStore::Statement
{
public:
    Statement(CloudStore &store, std::shared_ptr<QSqlQuery> query, bool prepared)
        : m_store(store)
        , m_query(std::move(query))
        , m_prepared(prepared)
    {
    }
    ~Statement() { m_query->finish(); }
    Q_DISABLE_COPY_MOVE(Statement)

    Statement &operator<<(const QVariant &value)
    {
        m_query->bindValue(m_bound++, value);
        return *this;
    }

    // A failed statement fails the transaction that it belongs to.
    bool exec()
    {
        if (m_prepared && m_query->exec())
            return true;
        m_store.m_error = m_query->lastError().text();
        m_store.m_statementFailed = true;
        return false;
    }

    bool next() { return m_query->next(); }
    QVariant value(int column) const { return m_query->value(column); }
    qint64 insertedId() const { return m_query->lastInsertId().toLongLong(); }
    int changedRows() const { return m_query->numRowsAffected(); }

private:
    CloudStore &m_store;
    const std::shared_ptr<QSqlQuery> m_query;
    const bool m_prepared;
    int m_bound = 0;
};
