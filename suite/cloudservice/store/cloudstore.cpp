#include "cloudstore.h"

#include "os/paths.h"
#include "os/userfile.h"
#include "store/cloudstorestatement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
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
    "CREATE TABLE IF NOT EXISTS vip_members (account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE "
    "CASCADE, level INTEGER NOT NULL, expires INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS privileges (account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
    "id TEXT NOT NULL, kind TEXT NOT NULL, expiry TEXT NOT NULL, PRIMARY KEY (account_id, id))",
    "CREATE TABLE IF NOT EXISTS file_groups (id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL "
    "REFERENCES accounts(id) ON DELETE CASCADE, name TEXT NOT NULL, UNIQUE (account_id, name))",
    "CREATE TABLE IF NOT EXISTS files (id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL "
    "REFERENCES accounts(id) ON DELETE CASCADE, group_id INTEGER NOT NULL REFERENCES file_groups(id), name TEXT NOT "
    "NULL, link_id TEXT NOT NULL UNIQUE, secret INTEGER NOT NULL, sec_control INTEGER NOT NULL, share_on INTEGER NOT "
    "NULL DEFAULT 0, share_range TEXT NOT NULL DEFAULT 'anyone', share_permission TEXT NOT NULL DEFAULT 'read', "
    "created INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS file_versions (file_id INTEGER NOT NULL REFERENCES files(id) ON DELETE CASCADE, "
    "version INTEGER NOT NULL, size INTEGER NOT NULL, time INTEGER NOT NULL, author_id INTEGER NOT NULL, "
    "PRIMARY KEY (file_id, version))",
    "CREATE TABLE IF NOT EXISTS recent_records (account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE "
    "CASCADE, record_id TEXT NOT NULL, file_id TEXT NOT NULL, path TEXT NOT NULL, access_time INTEGER NOT NULL, "
    "item BLOB NOT NULL, PRIMARY KEY (account_id, record_id))",
    "CREATE TABLE IF NOT EXISTS data_sets (account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
    "name TEXT NOT NULL, version TEXT NOT NULL, data TEXT NOT NULL, PRIMARY KEY (account_id, name))",
    "CREATE TABLE IF NOT EXISTS cache_copies (path TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES "
    "accounts(id) ON DELETE CASCADE, file_id INTEGER NOT NULL REFERENCES files(id) ON DELETE CASCADE, version INTEGER "
    "NOT NULL, unsent INTEGER NOT NULL DEFAULT 0, failure_code TEXT NOT NULL DEFAULT '', failure TEXT NOT NULL "
    "DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS local_uploads (account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
    "path TEXT NOT NULL, file_id INTEGER NOT NULL REFERENCES files(id) ON DELETE CASCADE, version INTEGER NOT NULL, "
    "PRIMARY KEY (account_id, path))",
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
    // The statements go before their connection does.
    m_statements.clear();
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
    // Only the user's own folder holds the store: a link in its place, which may lead to a folder of theirs, is left as
    // it is and named.
    if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder)) {
        m_error = QStringLiteral("the folder %1 cannot be used").arg(folder);
        return false;
    }
    // What is there and is not a file that can be read, as a folder, a pipe or a link to nothing, is refused as a
    // damaged store is: the database would wait at a pipe, or make a new store at the end of the link.
    if (const os::UserFile found = os::openUserFile(path); found.state == os::UserFileState::Unreadable) {
        m_damaged = true;
        m_failed = true;
        m_error = refusalFor(path, found.unreadable);
        return false;
    }
    // The database opens its journal and the files of its log as it finds them, beside the file that a link in the
    // store's place leads to: it would wait at a pipe there, and fail at what else is no file, or at one that it may
    // not open, in words that name none. None of them can be done without while it is there: the journal and the log
    // hold changes that the store lacks, and the log's index may be in use by another process of the user's.
    const QString base = os::writeTargetOf(path).path;
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString beside = base + QLatin1String(suffix);
        const QString why = whyUnusableBeside(beside);
        if (!why.isEmpty()) {
            m_damaged = true;
            m_failed = true;
            m_error = refusalBeside(path, beside, why);
            return false;
        }
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    m_open = true;
    // Nothing is written to a store that is not sound: it holds the user's accounts and files.
    const QString damage = damageOf(db);
    if (!damage.isEmpty()) {
        m_damaged = true;
        m_failed = true;
        m_error = refusalFor(path, damage);
        return false;
    }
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

QString CloudStore::whyUnusableBeside(const QString &beside)
{
    if (const os::WriteTarget found = os::writeTargetOf(beside); !found)
        return found.refusal;
    const os::UserFile file = os::openUserFile(beside);
    if (file.state == os::UserFileState::Unreadable)
        return file.unreadable;
    if (file && !QFileInfo(beside).isWritable())
        return QStringLiteral("it cannot be written, as its mode closes it");
    return {};
}

QString CloudStore::refusalFor(const QString &path, const QString &damage)
{
    const QString folder = QFileInfo(path).absolutePath();
    return QStringLiteral(
               "The store %1 cannot be used (%2) and is left as it is: it holds the accounts and their files, "
               "whose contents are in %3. To recover, put back a sound copy of it from a backup, or, to "
               "start anew with no accounts, move the whole folder %4 elsewhere.")
        .arg(path, damage, QDir(folder).filePath(QStringLiteral("store")), folder);
}

QString CloudStore::refusalBeside(const QString &path, const QString &beside, const QString &why)
{
    const QString folder = QFileInfo(path).absolutePath();
    return QStringLiteral(
               "The store %1 cannot be used (%2 beside it cannot be used: %3) and is left as it is: it holds the "
               "accounts and their files, whose contents are in %4. To recover, move %2 elsewhere; or put back a "
               "sound copy of the store from a backup, or, to start anew with no accounts, move the whole folder %5 "
               "elsewhere.")
        .arg(path, beside, why, QDir(folder).filePath(QStringLiteral("store")), folder);
}

QString CloudStore::damageOf(const QSqlDatabase &db)
{
    // A file that is not a database fails at its first statement; one that is cut short, or damaged within, fails the
    // check of its pages.
    QSqlQuery check(db);
    check.setForwardOnly(true);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return check.lastError().databaseText();
    QStringList problems;
    while (check.next())
        problems << check.value(0).toString();
    if (check.lastError().isValid())
        return check.lastError().databaseText();
    check.finish();
    if (problems != QStringList{QStringLiteral("ok")})
        return problems.mid(0, 3).join(QStringLiteral("; "));

    // A new store has no tables yet. One that has them must be of this version and have every column that this one
    // uses: CREATE TABLE IF NOT EXISTS leaves a table of another shape as it is.
    QSqlQuery tables(db);
    tables.setForwardOnly(true);
    if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !tables.next())
        return tables.lastError().databaseText();
    if (tables.value(0).toInt() == 0)
        return {};
    tables.finish();
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return version.lastError().databaseText();
    if (version.value(0).toInt() != SchemaVersion)
        return QStringLiteral("it is not a store of this service's version %1, but of version %2")
            .arg(SchemaVersion)
            .arg(version.value(0).toInt());
    version.finish();
    for (auto table = expectedColumns().cbegin(); table != expectedColumns().cend(); ++table) {
        QSqlQuery columns(db);
        columns.setForwardOnly(true);
        if (!columns.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table.key())))
            return columns.lastError().databaseText();
        QStringList present;
        while (columns.next())
            present << columns.value(1).toString();
        // A table that is missing is made; one that is there must be whole.
        if (present.isEmpty())
            continue;
        for (const QString &column : table.value()) {
            if (!present.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("its table %1 has no column %2").arg(table.key(), column);
        }
    }
    return {};
}

const QMap<QString, QStringList> &CloudStore::expectedColumns()
{
    // Read from the schema itself, in a database of its own, so that the two cannot differ.
    static const QMap<QString, QStringList> columns = [] {
        QMap<QString, QStringList> found;
        const QString name = QStringLiteral("cloudstore-schema");
        {
            QSqlDatabase reference = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            reference.setDatabaseName(QStringLiteral(":memory:"));
            if (reference.open()) {
                QSqlQuery query(reference);
                for (const char *statement : Schema)
                    query.exec(QString::fromLatin1(statement));
                query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                          "'sqlite_%'"));
                QStringList tables;
                while (query.next())
                    tables << query.value(0).toString();
                for (const QString &table : tables) {
                    query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
                    while (query.next())
                        found[table] << query.value(1).toString();
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        return found;
    }();
    return columns;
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
    // BEGIN IMMEDIATE takes the write lock at once, so that a read inside the work sees what it then changes.
    return runTransaction(QStringLiteral("BEGIN IMMEDIATE"), work);
}

bool CloudStore::read(const std::function<bool()> &work)
{
    // A deferred transaction takes a read lock at its first statement and holds that state of the store to its end.
    return runTransaction(QStringLiteral("BEGIN"), work);
}

bool CloudStore::runTransaction(const QString &begin, const std::function<bool()> &work)
{
    if (!isWritable()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the store is not open");
        return false;
    }
    if (!execText(begin)) {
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

CloudStore::Statement CloudStore::statement(const QString &text)
{
    std::shared_ptr<QSqlQuery> &kept = m_statements[text];
    if (kept && kept.use_count() == 1)
        return Statement(*this, kept, true);
    if (kept)
        return oneOffStatement(text);
    auto query = newQuery();
    const bool prepared = query->prepare(text);
    if (prepared)
        kept = query;
    else
        m_statements.remove(text);
    return Statement(*this, std::move(query), prepared);
}

CloudStore::Statement CloudStore::oneOffStatement(const QString &text)
{
    auto query = newQuery();
    const bool prepared = query->prepare(text);
    return Statement(*this, std::move(query), prepared);
}

std::shared_ptr<QSqlQuery> CloudStore::newQuery() const
{
    auto query = std::make_shared<QSqlQuery>(database());
    // Rows are read once, in order: the driver then keeps none of them.
    query->setForwardOnly(true);
    return query;
}

bool CloudStore::execText(const QString &text)
{
    return statement(text).exec();
}

std::optional<StoredAccount> CloudStore::accountByName(const QString &name)
{
    Statement query = statement(QStringLiteral("SELECT id, name, password, roaming_mode FROM accounts WHERE name = ?"));
    query << name;
    if (!query.exec() || !query.next())
        return std::nullopt;
    return StoredAccount{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString()};
}

std::optional<StoredAccount> CloudStore::accountById(qint64 id)
{
    Statement query = statement(QStringLiteral("SELECT id, name, password, roaming_mode FROM accounts WHERE id = ?"));
    query << id;
    if (!query.exec() || !query.next())
        return std::nullopt;
    return StoredAccount{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString()};
}

qint64 CloudStore::addAccount(const QString &name, const QString &passwordHash)
{
    Statement query = statement(QStringLiteral("INSERT INTO accounts (name, password, created) VALUES (?, ?, ?)"));
    query << name << passwordHash << now();
    return query.exec() ? query.insertedId() : 0;
}

bool CloudStore::removeAccount(qint64 id)
{
    Statement query = statement(QStringLiteral("DELETE FROM accounts WHERE id = ?"));
    query << id;
    return query.exec() && query.changedRows() > 0;
}

bool CloudStore::setRoamingMode(qint64 accountId, const QString &mode)
{
    Statement query = statement(QStringLiteral("UPDATE accounts SET roaming_mode = ? WHERE id = ?"));
    query << mode << accountId;
    return query.exec();
}

bool CloudStore::putCompany(const QString &companyId, const QString &name)
{
    {
        Statement company = statement(QStringLiteral(
            "INSERT INTO companies (id, name) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET name = excluded.name"));
        company << companyId << name;
        if (!company.exec())
            return false;
    }
    int groups = 0;
    {
        Statement group = statement(QStringLiteral("SELECT count(*) FROM groups WHERE company_id = ? AND type = ?"));
        group << companyId << CompanyGroupType;
        if (!group.exec() || !group.next())
            return false;
        groups = group.value(0).toInt();
    }
    if (groups == 0) {
        Statement change = statement(QStringLiteral("INSERT INTO groups (company_id, type, name) VALUES (?, ?, ?)"));
        change << companyId << CompanyGroupType << name;
        return change.exec();
    }
    Statement change = statement(QStringLiteral("UPDATE groups SET name = ? WHERE company_id = ? AND type = ?"));
    change << name << companyId << CompanyGroupType;
    return change.exec();
}

bool CloudStore::setScreenshotsAllowed(const QString &companyId, bool allowed)
{
    Statement query = statement(QStringLiteral("UPDATE companies SET allow_screenshots = ? WHERE id = ?"));
    query << (allowed ? 1 : 0) << companyId;
    return query.exec();
}

bool CloudStore::addMembership(qint64 accountId, const QString &companyId, int role)
{
    Statement query =
        statement(QStringLiteral("INSERT OR REPLACE INTO memberships (account_id, company_id, role) VALUES (?, ?, ?)"));
    query << accountId << companyId << role;
    return query.exec();
}

bool CloudStore::addPrivilege(qint64 accountId, const QString &id, const QString &kind, const QString &expiry)
{
    Statement query = statement(
        QStringLiteral("INSERT OR REPLACE INTO privileges (account_id, id, kind, expiry) VALUES (?, ?, ?, ?)"));
    query << accountId << id << kind << expiry;
    return query.exec();
}

bool CloudStore::setVipMember(qint64 accountId, int level, qint64 expires)
{
    Statement query =
        statement(QStringLiteral("INSERT OR REPLACE INTO vip_members (account_id, level, expires) VALUES (?, ?, ?)"));
    query << accountId << level << expires;
    return query.exec();
}

StoredVipMember CloudStore::vipMember(qint64 accountId)
{
    Statement query = statement(QStringLiteral("SELECT level, expires FROM vip_members WHERE account_id = ?"));
    query << accountId;
    StoredVipMember member;
    if (query.exec() && query.next())
        member = {query.value(0).toInt(), query.value(1).toLongLong()};
    return member;
}

QStringList CloudStore::privileges(qint64 accountId)
{
    Statement query =
        statement(QStringLiteral("SELECT id, kind, expiry FROM privileges WHERE account_id = ? ORDER BY rowid"));
    query << accountId;
    QStringList found;
    if (!query.exec())
        return found;
    while (query.next())
        found.append(
            QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()}.join(','));
    return found;
}

QList<StoredMembership> CloudStore::memberships(qint64 accountId)
{
    Statement query = statement(QStringLiteral("SELECT c.id, c.name, m.role, c.allow_screenshots FROM memberships m "
                                               "JOIN companies c ON c.id = m.company_id WHERE m.account_id = ? "
                                               "ORDER BY m.rowid"));
    query << accountId;
    QList<StoredMembership> found;
    if (!query.exec())
        return found;
    while (query.next()) {
        found.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toInt(), query.value(3).toBool()});
    }
    return found;
}

QList<StoredGroup> CloudStore::groups(const QString &companyId)
{
    Statement query =
        statement(QStringLiteral("SELECT id, company_id, type, name FROM groups WHERE company_id = ? ORDER BY id"));
    query << companyId;
    QList<StoredGroup> found;
    if (!query.exec())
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
    {
        Statement end = statement(QStringLiteral("UPDATE logins SET ended = ? WHERE ended IS NULL"));
        end << now();
        if (!end.exec())
            return 0;
    }
    Statement query = statement(
        QStringLiteral("INSERT INTO logins (account_id, mode, source, workspace, started) VALUES (?, ?, ?, ?, ?)"));
    query << accountId << mode << source << workspace << now();
    return query.exec() ? query.insertedId() : 0;
}

bool CloudStore::endLogin(qint64 loginId)
{
    Statement query = statement(QStringLiteral("UPDATE logins SET ended = ? WHERE id = ? AND ended IS NULL"));
    query << now() << loginId;
    return query.exec();
}

bool CloudStore::setLoginWorkspace(qint64 loginId, const QString &workspace)
{
    Statement query = statement(QStringLiteral("UPDATE logins SET workspace = ? WHERE id = ?"));
    query << workspace << loginId;
    return query.exec();
}

std::optional<StoredLogin> CloudStore::openLogin()
{
    Statement query = statement(QStringLiteral("SELECT id, account_id, mode, source, workspace FROM logins WHERE "
                                               "ended IS NULL ORDER BY id DESC LIMIT 1"));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return StoredLogin{query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toInt(),
                       query.value(3).toString(), query.value(4).toString()};
}

std::optional<qint64> CloudStore::lastSignedOutAccount()
{
    Statement query =
        statement(QStringLiteral("SELECT account_id FROM logins WHERE ended IS NOT NULL ORDER BY id DESC LIMIT 1"));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

qint64 CloudStore::addMessage(qint64 accountId, const QString &category, const QString &text)
{
    Statement query =
        statement(QStringLiteral("INSERT INTO messages (account_id, category, text, time) VALUES (?, ?, ?, ?)"));
    query << accountId << category << text << now();
    return query.exec() ? query.insertedId() : 0;
}

QList<StoredMessage> CloudStore::messages(qint64 accountId, const QString &category, bool unreadOnly, int offset,
                                          int count)
{
    Statement query = statement(QStringLiteral("SELECT id, category, text, time, read FROM messages WHERE account_id "
                                               "= ? AND (? = '' OR category = ?) AND (? = 0 OR read = 0) ORDER BY id "
                                               "DESC LIMIT ? OFFSET ?"));
    query << accountId << bindable(category) << bindable(category) << (unreadOnly ? 1 : 0) << count << offset;
    QList<StoredMessage> found;
    if (!query.exec())
        return found;
    while (query.next()) {
        found.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toLongLong(), query.value(4).toBool()});
    }
    return found;
}

int CloudStore::messageCount(qint64 accountId, const QString &category, bool unreadOnly)
{
    Statement query = statement(QStringLiteral("SELECT count(*) FROM messages WHERE account_id = ? AND (? = '' OR "
                                               "category = ?) AND (? = 0 OR read = 0)"));
    query << accountId << bindable(category) << bindable(category) << (unreadOnly ? 1 : 0);
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

int CloudStore::unshownCount(qint64 accountId)
{
    Statement query = statement(QStringLiteral("SELECT count(*) FROM messages WHERE account_id = ? AND shown = 0"));
    query << accountId;
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

StoredMessageCounts CloudStore::messageCounts(qint64 accountId)
{
    Statement query = statement(QStringLiteral("SELECT coalesce(sum(read = 0), 0), coalesce(sum(shown = 0), 0) FROM "
                                               "messages WHERE account_id = ?"));
    query << accountId;
    if (!query.exec() || !query.next())
        return {};
    return {query.value(0).toInt(), query.value(1).toInt()};
}

int CloudStore::changeMessages(const QString &statement, qint64 accountId, const QList<qint64> &messageIds)
{
    if (messageIds.isEmpty())
        return 0;
    // The ids are numbers that this process wrote out itself. Each list makes a text of its own, so none is kept.
    Statement query = oneOffStatement(statement.arg(idList(messageIds)));
    query << accountId;
    return query.exec() ? query.changedRows() : -1;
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
