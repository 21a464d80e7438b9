#include "cloudstore.h"

#include "os/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

constexpr int SchemaVersion = 1;
// Another process may hold the store for a moment: the command line works on it while no service runs.
constexpr int BusyTimeoutMs = 5000;
const QLatin1String CompanyGroupType("corpspecial");

const char *const Schema[] = {
    "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE COLLATE "
    "NOCASE, password TEXT NOT NULL, roaming_mode TEXT NOT NULL DEFAULT 'manual', created INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS companies (id TEXT PRIMARY KEY, name TEXT NOT NULL, allow_screenshots INTEGER NOT "
    "NULL DEFAULT 1)",
    "CREATE TABLE IF NOT EXISTS memberships (account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
    "company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE, role INTEGER NOT NULL, "
    "PRIMARY KEY (account_id, company_id))",
    "CREATE TABLE IF NOT EXISTS groups (id INTEGER PRIMARY KEY AUTOINCREMENT, company_id TEXT NOT NULL "
    "REFERENCES companies(id) ON DELETE CASCADE, type TEXT NOT NULL, name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS logins (id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL "
    "REFERENCES accounts(id) ON DELETE CASCADE, mode INTEGER NOT NULL, source TEXT NOT NULL, workspace TEXT NOT NULL, "
    "started INTEGER NOT NULL, ended INTEGER)",
    "CREATE TABLE IF NOT EXISTS messages (id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL "
    "REFERENCES accounts(id) ON DELETE CASCADE, category TEXT NOT NULL, text TEXT NOT NULL, time INTEGER NOT NULL, "
    "read INTEGER NOT NULL DEFAULT 0, shown INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS messages_by_account ON messages (account_id, id)",
};

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// A null text binds as NULL, which equals nothing, not even ''.
QString bindable(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString idList(const QList<qint64> &ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

} // namespace

CloudStore::CloudStore()
{
    static std::atomic<int> lastConnection{0};
    m_connection = QStringLiteral("cloudstore-%1").arg(++lastConnection);
}

CloudStore::~CloudStore()
{
    if (QSqlDatabase::contains(m_connection)) {
        database().close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QString CloudStore::defaultPath()
{
    return os::dataDir() + QStringLiteral("/cloud/store.db");
}

QSqlDatabase CloudStore::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool CloudStore::open(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists() && !os::makePrivateDir(folder)) {
        m_error = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    m_open = true;
    // The journal mode is a write, so it fails on a store that cannot be written, as the schema's version does.
    QSqlQuery journal(db);
    const bool wal = journal.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && journal.next()
                     && journal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    const QString problem = journal.lastError().text();
    // A statement that has not finished would keep every transaction from committing.
    journal.finish();
    if (!wal) {
        m_error = QStringLiteral("the store cannot be written: %1").arg(problem);
        m_failed = true;
        return false;
    }
    if (!execText(QStringLiteral("PRAGMA foreign_keys=ON")) || !transact([this] { return createSchema(); })) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CloudStore::createSchema()
{
    for (const char *statement : Schema) {
        if (!execText(QString::fromLatin1(statement)))
            return false;
    }
    return execText(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion));
}

bool CloudStore::transact(const std::function<bool()> &work)
{
    if (!isWritable()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the store is not open");
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock at once, so that a read inside the work sees what it then changes.
    if (!execText(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_failed = true;
        return false;
    }
    m_inTransaction = true;
    m_statementFailed = false;
    const bool done = work() && !m_statementFailed;
    m_inTransaction = false;
    if (done && execText(QStringLiteral("COMMIT")))
        return true;
    if (m_statementFailed || done)
        m_failed = true;
    execText(QStringLiteral("ROLLBACK"));
    return false;
}

bool CloudStore::exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    m_error = query.lastError().text();
    m_statementFailed = true;
    return false;
}

bool CloudStore::execText(const QString &statement)
{
    QSqlQuery query(database());
    if (query.exec(statement))
        return true;
    m_error = query.lastError().text();
    m_statementFailed = true;
    return false;
}

namespace {

StoredAccount accountFrom(const QSqlQuery &query)
{
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString()};
}

} // namespace

std::optional<StoredAccount> CloudStore::accountByName(const QString &name)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT id, name, password, roaming_mode FROM accounts WHERE name = ?"));
    query.addBindValue(name);
    if (!exec(query) || !query.next())
        return std::nullopt;
    return accountFrom(query);
}

std::optional<StoredAccount> CloudStore::accountById(qint64 id)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT id, name, password, roaming_mode FROM accounts WHERE id = ?"));
    query.addBindValue(id);
    if (!exec(query) || !query.next())
        return std::nullopt;
    return accountFrom(query);
}

qint64 CloudStore::addAccount(const QString &name, const QString &passwordHash)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT INTO accounts (name, password, created) VALUES (?, ?, ?)"));
    query.addBindValue(name);
    query.addBindValue(passwordHash);
    query.addBindValue(now());
    return exec(query) ? query.lastInsertId().toLongLong() : 0;
}

bool CloudStore::removeAccount(qint64 id)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM accounts WHERE id = ?"));
    query.addBindValue(id);
    return exec(query) && query.numRowsAffected() > 0;
}

bool CloudStore::setRoamingMode(qint64 accountId, const QString &mode)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE accounts SET roaming_mode = ? WHERE id = ?"));
    query.addBindValue(mode);
    query.addBindValue(accountId);
    return exec(query);
}

bool CloudStore::putCompany(const QString &companyId, const QString &name)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT INTO companies (id, name) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET "
                                 "name = excluded.name"));
    query.addBindValue(companyId);
    query.addBindValue(name);
    if (!exec(query))
        return false;

    QSqlQuery group(database());
    group.prepare(QStringLiteral("SELECT count(*) FROM groups WHERE company_id = ? AND type = ?"));
    group.addBindValue(companyId);
    group.addBindValue(CompanyGroupType);
    if (!exec(group) || !group.next())
        return false;
    QSqlQuery change(database());
    if (group.value(0).toInt() == 0) {
        change.prepare(QStringLiteral("INSERT INTO groups (company_id, type, name) VALUES (?, ?, ?)"));
        change.addBindValue(companyId);
        change.addBindValue(CompanyGroupType);
        change.addBindValue(name);
    } else {
        change.prepare(QStringLiteral("UPDATE groups SET name = ? WHERE company_id = ? AND type = ?"));
        change.addBindValue(name);
        change.addBindValue(companyId);
        change.addBindValue(CompanyGroupType);
    }
    return exec(change);
}

bool CloudStore::setScreenshotsAllowed(const QString &companyId, bool allowed)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE companies SET allow_screenshots = ? WHERE id = ?"));
    query.addBindValue(allowed ? 1 : 0);
    query.addBindValue(companyId);
    return exec(query);
}

bool CloudStore::addMembership(qint64 accountId, const QString &companyId, int role)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO memberships (account_id, company_id, role) VALUES (?, ?, ?)"));
    query.addBindValue(accountId);
    query.addBindValue(companyId);
    query.addBindValue(role);
    return exec(query);
}

QList<StoredMembership> CloudStore::memberships(qint64 accountId)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT c.id, c.name, m.role, c.allow_screenshots FROM memberships m JOIN companies c "
                                 "ON c.id = m.company_id WHERE m.account_id = ? ORDER BY m.rowid"));
    query.addBindValue(accountId);
    QList<StoredMembership> found;
    if (!exec(query))
        return found;
    while (query.next()) {
        found.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toInt(), query.value(3).toBool()});
    }
    return found;
}

QList<StoredGroup> CloudStore::groups(const QString &companyId)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT id, company_id, type, name FROM groups WHERE company_id = ? ORDER BY id"));
    query.addBindValue(companyId);
    QList<StoredGroup> found;
    if (!exec(query))
        return found;
    while (query.next()) {
        found.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString()});
    }
    return found;
}

qint64 CloudStore::startLogin(qint64 accountId, int mode, const QString &source, const QString &workspace)
{
    // One login at a time: a new one ends whatever was open.
    QSqlQuery end(database());
    end.prepare(QStringLiteral("UPDATE logins SET ended = ? WHERE ended IS NULL"));
    end.addBindValue(now());
    if (!exec(end))
        return 0;
    QSqlQuery query(database());
    query.prepare(
        QStringLiteral("INSERT INTO logins (account_id, mode, source, workspace, started) VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(accountId);
    query.addBindValue(mode);
    query.addBindValue(source);
    query.addBindValue(workspace);
    query.addBindValue(now());
    return exec(query) ? query.lastInsertId().toLongLong() : 0;
}

bool CloudStore::endLogin(qint64 loginId)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE logins SET ended = ? WHERE id = ? AND ended IS NULL"));
    query.addBindValue(now());
    query.addBindValue(loginId);
    return exec(query);
}

bool CloudStore::setLoginWorkspace(qint64 loginId, const QString &workspace)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE logins SET workspace = ? WHERE id = ?"));
    query.addBindValue(workspace);
    query.addBindValue(loginId);
    return exec(query);
}

std::optional<StoredLogin> CloudStore::openLogin()
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT id, account_id, mode, source, workspace FROM logins WHERE ended IS NULL "
                                   "ORDER BY id DESC LIMIT 1"))) {
        m_error = query.lastError().text();
        m_statementFailed = true;
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return StoredLogin{query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toInt(),
                       query.value(3).toString(), query.value(4).toString()};
}

std::optional<qint64> CloudStore::lastSignedOutAccount()
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT account_id FROM logins WHERE ended IS NOT NULL ORDER BY id DESC LIMIT 1"))) {
        m_error = query.lastError().text();
        m_statementFailed = true;
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

qint64 CloudStore::addMessage(qint64 accountId, const QString &category, const QString &text)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT INTO messages (account_id, category, text, time) VALUES (?, ?, ?, ?)"));
    query.addBindValue(accountId);
    query.addBindValue(category);
    query.addBindValue(text);
    query.addBindValue(now());
    return exec(query) ? query.lastInsertId().toLongLong() : 0;
}

QList<StoredMessage> CloudStore::messages(qint64 accountId, const QString &category, bool unreadOnly, int offset,
                                          int count)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT id, category, text, time, read FROM messages WHERE account_id = ? AND "
                                 "(? = '' OR category = ?) AND (? = 0 OR read = 0) ORDER BY id DESC LIMIT ? OFFSET ?"));
    query.addBindValue(accountId);
    query.addBindValue(bindable(category));
    query.addBindValue(bindable(category));
    query.addBindValue(unreadOnly ? 1 : 0);
    query.addBindValue(count);
    query.addBindValue(offset);
    QList<StoredMessage> found;
    if (!exec(query))
        return found;
    while (query.next()) {
        found.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toLongLong(), query.value(4).toBool()});
    }
    return found;
}

int CloudStore::messageCount(qint64 accountId, const QString &category, bool unreadOnly)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT count(*) FROM messages WHERE account_id = ? AND (? = '' OR category = ?) AND "
                                 "(? = 0 OR read = 0)"));
    query.addBindValue(accountId);
    query.addBindValue(bindable(category));
    query.addBindValue(bindable(category));
    query.addBindValue(unreadOnly ? 1 : 0);
    return exec(query) && query.next() ? query.value(0).toInt() : 0;
}

int CloudStore::unshownCount(qint64 accountId)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT count(*) FROM messages WHERE account_id = ? AND shown = 0"));
    query.addBindValue(accountId);
    return exec(query) && query.next() ? query.value(0).toInt() : 0;
}

int CloudStore::changeMessages(const QString &statement, qint64 accountId, const QList<qint64> &messageIds)
{
    if (messageIds.isEmpty())
        return 0;
    // The ids are numbers that this process wrote out itself.
    QSqlQuery query(database());
    query.prepare(statement.arg(idList(messageIds)));
    query.addBindValue(accountId);
    return exec(query) ? query.numRowsAffected() : -1;
}

bool CloudStore::markShown(qint64 accountId, const QList<qint64> &messageIds)
{
    return changeMessages(
               QStringLiteral("UPDATE messages SET shown = 1 WHERE account_id = ? AND shown = 0 AND id IN (%1)"),
               accountId, messageIds)
           >= 0;
}

int CloudStore::markRead(qint64 accountId, const QList<qint64> &messageIds)
{
    return changeMessages(
        QStringLiteral("UPDATE messages SET read = 1, shown = 1 WHERE account_id = ? AND read = 0 AND id IN (%1)"),
        accountId, messageIds);
}

int CloudStore::deleteMessages(qint64 accountId, const QList<qint64> &messageIds)
{
    return changeMessages(QStringLiteral("DELETE FROM messages WHERE account_id = ? AND id IN (%1)"), accountId,
                          messageIds);
}
