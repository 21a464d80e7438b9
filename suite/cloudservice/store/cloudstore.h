#pragma once

#include "store/storedfiles.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlQuery;

/// An account's membership: its kinds as flags and its end in seconds since the epoch.
struct StoredVipMember
{
    int level = 0;
    qint64 expires = 0;
};

struct StoredAccount
{
    qint64 id = 0;
    QString name;
    QString passwordHash;
    QString roamingMode;
};

struct StoredMembership
{
    QString companyId;
    QString companyName;
    int role = 0;
    bool allowScreenshots = true;
};

struct StoredGroup
{
    QString groupId;
    QString companyId;
    QString type;
    QString name;
};

// A sign-in that has not ended. The session's keys are not kept: a login that is taken up again gets new ones.
struct StoredLogin
{
    qint64 id = 0;
    qint64 accountId = 0;
    // 1 temporary, 2 lasting.
    int mode = 0;
    QString source;
    QString workspace;
};

// How many of an account's messages are unread, and how many no list has shown yet.
struct StoredMessageCounts
{
    int unread = 0;
    int unshown = 0;
};

struct StoredMessage
{
    qint64 id = 0;
    QString category;
    QString text;
    qint64 time = 0;
    bool read = false;
};

// The service's SQLite store of accounts, companies and their memberships and groups, sign-ins and messages. Every
// change is made inside transact(), which commits before it returns, and a call that only reads does so inside read();
// once a write has failed, the store is taken to be unwritable and every later transaction fails too. Each statement
// is compiled at its first use and kept, since compiling one costs many times what running it does.
class CloudStore
{
public:
    CloudStore();
    ~CloudStore();
    Q_DISABLE_COPY_MOVE(CloudStore)

    // store.db in the cloud folder of the user's data.
    static QString defaultPath();

    // Creates the file and its tables where needed and proves that it can be written. False otherwise.
    bool open(const QString &path = defaultPath());
    bool isWritable() const { return m_open && !m_failed; }
    // Whether open() found the file damaged or of another shape, and so left it as it was; lastError() then says so in
    // words that name the file and how to recover.
    bool isDamaged() const { return m_damaged; }
    QString lastError() const { return m_error; }

    // Runs the work in one transaction, committed when it answers true and rolled back otherwise. False when the work
    // refused or the store failed, which lastError() then tells.
    bool transact(const std::function<bool()> &work);
    // The same for work that only reads: its statements see one state of the store, and it takes no write lock.
    bool read(const std::function<bool()> &work);

    // Reads and writes, to be called inside transact(), or inside read() when they only read. A failed statement
    // fails the transaction.
    std::optional<StoredAccount> accountByName(const QString &name);
    std::optional<StoredAccount> accountById(qint64 id);
    qint64 addAccount(const QString &name, const QString &passwordHash);
    bool removeAccount(qint64 id);
    bool setRoamingMode(qint64 accountId, const QString &mode);

    // Makes the company and its group, or renames it.
    bool putCompany(const QString &companyId, const QString &name);
    bool setScreenshotsAllowed(const QString &companyId, bool allowed);
    bool addMembership(qint64 accountId, const QString &companyId, int role);
    QList<StoredMembership> memberships(qint64 accountId);
    // A privilege of the account's membership; the list gives each as "ID,KIND,EXPIRY".
    bool addPrivilege(qint64 accountId, const QString &id, const QString &kind, const QString &expiry);
    QStringList privileges(qint64 accountId);
    bool setVipMember(qint64 accountId, int level, qint64 expires);
    /// None when the account has no membership.
    StoredVipMember vipMember(qint64 accountId);
    QList<StoredGroup> groups(const QString &companyId);

    qint64 startLogin(qint64 accountId, int mode, const QString &source, const QString &workspace);
    bool endLogin(qint64 loginId);
    bool setLoginWorkspace(qint64 loginId, const QString &workspace);
    // The latest sign-in that has not ended.
    std::optional<StoredLogin> openLogin();
    // The account of the latest sign-in that has ended.
    std::optional<qint64> lastSignedOutAccount();

    qint64 addMessage(qint64 accountId, const QString &category, const QString &text);
    // Newest first; only the unread when asked.
    QList<StoredMessage> messages(qint64 accountId, const QString &category, bool unreadOnly, int offset, int count);
    int messageCount(qint64 accountId, const QString &category, bool unreadOnly);
    int unshownCount(qint64 accountId);
    // Both counts of all the account's messages, in one pass over them.
    StoredMessageCounts messageCounts(qint64 accountId);
    bool markShown(qint64 accountId, const QList<qint64> &messageIds);
    // Each gives how many messages changed, or -1.
    int markRead(qint64 accountId, const QList<qint64> &messageIds);
    int deleteMessages(qint64 accountId, const QList<qint64> &messageIds);

    // Files (cloudstore_files.cpp). A version's row is written after its bytes, in the transaction of the call.
    qint64 fileGroup(qint64 accountId, const QString &name);
    qint64 addFile(const StoredFile &file);
    std::optional<StoredFile> file(qint64 fileId);
    std::optional<StoredFile> fileByLink(const QString &linkId);
    bool addVersion(qint64 fileId, const StoredVersion &version);
    QList<StoredVersion> versions(qint64 fileId);
    bool setSharing(qint64 fileId, bool on, const QString &range, const QString &permission);
    bool removeFile(qint64 fileId);
    QList<StoredFile> files(qint64 accountId);
    // The users' local copies of current versions, by path: the version that each holds and whether it holds a save
    // that the cloud has not taken yet, which no download may replace.
    std::optional<StoredCopy> cacheCopy(const QString &path);
    bool putCacheCopy(const StoredCopy &copy);
    QList<StoredCopy> unsentCopies(qint64 accountId);
    // The local documents that an account stored in the cloud, by path: the file that each is kept as and the version
    // that its last upload stored, so that every process that opens it again finds its cloud file.
    std::optional<std::pair<qint64, qint64>> localUpload(qint64 accountId, const QString &path);
    bool putLocalUpload(qint64 accountId, const QString &path, qint64 fileId, qint64 version);
    // Whether any account stored the local document at \a path in the cloud.
    bool hasLocalUpload(const QString &path);

    // The document centre's recent records, newest first.
    bool putRecentRecord(qint64 accountId, const StoredRecentRecord &record);
    QList<StoredRecentRecord> recentRecords(qint64 accountId, int count);
    // Each gives how many records went, or -1.
    int removeRecentRecords(qint64 accountId, const QString &column, const QString &key);

    // An account's data sets by name (cloudstore_datasets.cpp): their JSON text, or nothing for a set never stored.
    bool putDataSet(qint64 accountId, const QString &name, const QString &version, const QString &data);
    std::optional<QString> dataSet(qint64 accountId, const QString &name);

private:
    class Statement;

    // The kept statement of that text, or a statement of its own while the kept one is in use.
    Statement statement(const QString &text);
    // A statement that is not kept, for a text that is made anew for each use.
    Statement oneOffStatement(const QString &text);
    std::shared_ptr<QSqlQuery> newQuery() const;
    bool execText(const QString &text);
    bool runTransaction(const QString &begin, const std::function<bool()> &work);
    bool createSchema();
    static QString refusalFor(const QString &path, const QString &damage);
    // The same for what is no file, \a why, in the place of the database's own file \a beside the store.
    static QString refusalBeside(const QString &path, const QString &beside, const QString &why);
    // Why the database could not open its own file \a beside the store as it stands; empty when it can, or when
    // nothing is there.
    static QString whyUnusableBeside(const QString &beside);
    // What is wrong with the store, read without writing it; empty for one that is sound or new.
    static QString damageOf(const QSqlDatabase &db);
    // Each table's columns, as the schema makes them.
    static const QMap<QString, QStringList> &expectedColumns();
    int changeMessages(const QString &statement, qint64 accountId, const QList<qint64> &messageIds);
    QSqlDatabase database() const;

    QString m_connection;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    bool m_open = false;
    bool m_failed = false;
    bool m_damaged = false;
    bool m_inTransaction = false;
    bool m_statementFailed = false;
    QString m_error;
};
