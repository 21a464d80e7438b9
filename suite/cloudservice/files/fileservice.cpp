#include "fileservice.h"

#include "channel/replies.h"
#include "cloud/service/cloudcalldeadline.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcrecords.h"
#include "files/browserpresence.h"
#include "idl/lumo_types.h"
#include "login/loginsession.h"
#include "os/opener.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "store/cloudstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <set>

using namespace ardo::lumo;
using replies::refusal;

namespace {

const std::string ResponseType = "ZRpcResponse";
const std::string TextListType = "StringListArg";
const std::string TextType = "std::string";
const QLatin1String WritePermission("write");
const QLatin1String ReadPermission("read");

LumoReply answer(FileService::Map values)
{
    ZRpcResponse response;
    response.values = std::move(values);
    return replies::answer(ResponseType, records::encode(response));
}

std::string text(const QString &value)
{
    return value.toStdString();
}

std::string number(qint64 value)
{
    return std::to_string(value);
}

QString value(const FileService::Map &map, const char *key)
{
    const auto found = map.find(key);
    return found == map.end() ? QString() : QString::fromStdString(found->second);
}

FileService::Map response(const QJsonObject &object)
{
    return {{"response", QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString()}};
}

qint64 fileIdOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// The texts of a call that carries a list of them, or one.
std::optional<std::vector<std::string>> textsOf(const std::string &typeName, const std::string &record)
{
    if (typeName == TextType)
        return std::vector<std::string>{record};
    StringListArg list;
    if (typeName == TextListType && records::decode(record, list))
        return list.values;
    return std::nullopt;
}

QString argumentAt(const std::vector<std::string> &arguments, size_t index)
{
    return index < arguments.size() ? QString::fromStdString(arguments[index]) : QString();
}

// What a state request's answer holds, while nobody is signed in, for a local document that an account stored in the
// cloud.
constexpr char SignedOutState[] = "signedOut";

// The path of a state request's entry, "<path>|false|false|<task id>"; a path may hold "|" itself.
QString entryPath(const QString &entry)
{
    int cut = entry.size();
    for (int i = 0; i < 3 && cut > 0; ++i)
        cut = entry.lastIndexOf(u'|', cut - 1);
    return cut > 0 ? entry.left(cut) : entry;
}

int subjectOfRange(const QString &range)
{
    if (range == QLatin1String("anyone"))
        return 1;
    if (range == QLatin1String("company"))
        return 2;
    return 3;
}

QString permissionWords(const QString &permission)
{
    static const QMap<QString, QString> Words = {
        {"read", " available to view"}, {"write", " editable"}, {"comment", " can comment"}, {"access", " accessible"}};
    return Words.value(permission);
}

// The type of the group that holds a file, as the callers word who can open its link. Every group here is its owner's
// own and has no members: it is neither a group shared with members ("normal") nor a company's ("corpnormal"), and a
// private folder is "secret".
QString groupTypeOf(const StoredFile &file)
{
    return file.secret ? QStringLiteral("secret") : QStringLiteral("special");
}

// What a save of a copy began from, when its sender tells it: the version that its changes were made on, or the newer
// one that the user chose to replace. Without it, the version that the copy held.
void takeBase(StoredCopy &copy, qint64 base, const StoredFile &file)
{
    if (base > 0)
        copy.version = std::min(base, file.version);
}

QString notStoredOverNewer(const QString &name)
{
    return QStringLiteral("%1 was not stored in the cloud: a newer version of it was stored elsewhere meanwhile. Save "
                          "it again to choose whether to replace that version.")
        .arg(name);
}

// Whether two files hold the same bytes; a file that cannot be read holds none.
bool sameBytes(const QString &one, const QString &other)
{
    // Only files are read, and without waiting: a pipe in the place of either would hold the service.
    QFile first;
    QFile second;
    if (os::openUserFile(first, one) != os::UserFileState::Opened
        || os::openUserFile(second, other) != os::UserFileState::Opened || first.size() != second.size())
        return false;
    return first.readAll() == second.readAll();
}

} // namespace

FileService::FileService(CloudStore &store, LoginSession &session, QString pagesOrigin, Broadcast broadcast,
                         QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_session(session)
    , m_files(store)
    , m_pagesOrigin(std::move(pagesOrigin))
    , m_broadcast(std::move(broadcast))
{
    BrowserPresence::instance().startAsking();
    removeLeftoverParts();
    // A service killed before a save of the account that it restores went up sends it now.
    uploadUnsentCopies();
}

FileService::~FileService() = default;

void FileService::setPagesOrigin(const QString &origin)
{
    m_pagesOrigin = origin;
}

void FileService::removeLeftoverParts()
{
    // No task runs yet, so every part is one that a killed service or client left. A file of the cache is a part only
    // when the copy that it is named after is the file's, whose folder it is in: a cloud file of such a name stays.
    const QString root = dozovov::cloudCacheRoot();
    const auto isPart = [&](const QString &path, const QString &copyName) {
        const QString relative = QDir(root).relativeFilePath(path);
        const qint64 userId = relative.section(u'/', 0, 0).toLongLong();
        const std::optional<CloudFiles::CacheCopy> copy =
            userId > 0 ? CloudFiles::cacheCopyOf(userId, QFileInfo(path).dir().filePath(copyName)) : std::nullopt;
        std::optional<StoredFile> file;
        if (copy)
            m_store.read([&] {
                file = m_store.file(copy->fileId);
                return true;
            });
        return file && file->name == copyName;
    };
    const int removed = Downloads::removeLeftoverParts(root, isPart);
    if (removed > 0)
        ZxLoggerLite::writeInfo(QStringLiteral("FileService"),
                                QStringLiteral("%1 partial downloads left by an earlier run deleted").arg(removed));
}

const ActiveLogin *FileService::login() const
{
    return m_session.current() ? &*m_session.current() : nullptr;
}

qint64 FileService::accountId() const
{
    return login() ? login()->account.id : 0;
}

bool FileService::answers(const std::string &method) const
{
    static const std::set<std::string> Methods = {
        "startFileDownTask",
        "getAllDowningFileProgress",
        "cancelTask",
        "delRoamingfile",
        "getFileState",
        "getRoamingFileState",
        "fileActionNotify",
        "wakupUpload",
        "notifyUploadRoamingDocument",
        "uploadFileToCloud",
        "remove",
        "showFileShareDlg",
        "showHistoryVersion",
    };
    return Methods.count(method) > 0;
}

LumoReply FileService::call(const std::string &method, const std::string &typeName, const std::string &record)
{
    static const std::map<std::string, Answer> ListCalls = {
        {"startFileDownTask", &FileService::startFileDownTask},
        {"getAllDowningFileProgress", &FileService::getAllDowningFileProgress},
        {"cancelTask", &FileService::cancelTask},
        {"delRoamingfile", &FileService::delRoamingfile},
        {"getFileState", &FileService::getFileState},
        {"getRoamingFileState", &FileService::getRoamingFileState},
        {"fileActionNotify", &FileService::fileActionNotify},
        {"wakupUpload", &FileService::wakupUpload},
        {"notifyUploadRoamingDocument", &FileService::notifyUploadRoamingDocument},
    };
    if (method == "uploadFileToCloud")
        return typeName == "UploadFileArg" ? uploadFileToCloud(record) : refusal();
    if (method == "remove")
        return typeName == "RemoveArg" ? remove(record) : refusal();
    if (method == "showFileShareDlg")
        return typeName == "ShowFileShareDlgArg" ? showFileShareDlg(record) : refusal();
    if (method == "showHistoryVersion")
        return typeName == "ShowHistoryVersionArg" ? showHistoryVersion(record) : refusal();
    const auto found = ListCalls.find(method);
    const std::optional<std::vector<std::string>> arguments = textsOf(typeName, record);
    if (found == ListCalls.end() || !arguments)
        return refusal();
    return (this->*found->second)(*arguments);
}

bool FileService::answersLumoIpc(const std::string &method) const
{
    return method == "getFileInfoV5" || method == "getShareInfoByIdV5" || method == "getCompanyFilePermission"
           || method == "removeRecentRecords";
}

FileService::Map FileService::lumoIpc(const std::string &method, const Map &arguments)
{
    static const std::map<std::string, LumoIpcAnswer> Answers = {
        {"getFileInfoV5", &FileService::getFileInfoV5},
        {"getShareInfoByIdV5", &FileService::getShareInfoByIdV5},
        {"getCompanyFilePermission", &FileService::getCompanyFilePermission},
        {"removeRecentRecords", &FileService::removeRecentRecords},
    };
    const auto found = Answers.find(method);
    return found == Answers.end() ? Map() : (this->*found->second)(arguments);
}

void FileService::loginChanged()
{
    // The downloads of the account that was signed in are not the next one's to have.
    m_downloads.cancelAllBut(accountId(), accountId() == 0
                                              ? QStringLiteral("The download stopped as the account signed out of "
                                                               "the cloud service: sign in and retry.")
                                              : QStringLiteral("The download stopped as another account signed in to "
                                                               "the cloud service: retry to download it as that "
                                                               "account."));
    // The store keeps, across sign-outs and restarts, which copies hold a save that the cloud has not taken: each is
    // its own user's, and goes up when that user is back.
    uploadUnsentCopies();
}

void FileService::uploadUnsentCopies()
{
    if (!login())
        return;
    QList<StoredCopy> unsent;
    m_store.read([&] {
        unsent = m_store.unsentCopies(accountId());
        return true;
    });
    for (const StoredCopy &copy : qAsConst(unsent)) {
        ZxLoggerLite::writeInfo(QStringLiteral("FileService"),
                                QStringLiteral("the save that %1 holds goes to the cloud now that its account is "
                                               "signed in")
                                    .arg(copy.path));
        uploadCopy(copy.path);
    }
}

std::optional<std::pair<qint64, qint64>> FileService::currentCopyOf(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    const qint64 userId = QDir(dozovov::cloudCacheRoot()).relativeFilePath(clean).section(u'/', 0, 0).toLongLong();
    const std::optional<CloudFiles::CacheCopy> copy =
        userId > 0 ? CloudFiles::cacheCopyOf(userId, clean) : std::nullopt;
    if (!copy || copy->version > 0)
        return std::nullopt;
    return std::make_pair(userId, copy->fileId);
}

std::optional<StoredCopy> FileService::storedCopy(const QString &path)
{
    std::optional<StoredCopy> copy;
    m_store.read([&] {
        copy = m_store.cacheCopy(QDir::cleanPath(path));
        return true;
    });
    return copy;
}

bool FileService::writeCopy(const StoredCopy &copy, bool inTransaction)
{
    // A copy of an account or a file that has gone has no record: the store would refuse it.
    const auto write = [&] {
        return m_store.accountById(copy.accountId) && m_store.file(copy.fileId) && m_store.putCacheCopy(copy);
    };
    return inTransaction ? write() : m_store.transact(write);
}

std::optional<StoredFile> FileService::readableFile(qint64 fileId, bool *denied)
{
    return CloudFiles::visibleFile(m_store, accountId(), fileId, {}, denied);
}

LumoReply FileService::startFileDownTask(const std::vector<std::string> &arguments)
{
    if (!login())
        return refusal();
    // "<file id>:<group id>:<task id>", the process, the name, the history id, the roaming id and four switches.
    const qint64 fileId = fileIdOf(argumentAt(arguments, 0).section(u':', 0, 0));
    const QString history = argumentAt(arguments, 3);
    bool denied = false;
    std::optional<StoredFile> file = readableFile(fileId, &denied);
    if (denied)
        return answer({{"error_code", "8"}, {"error_description", ""}});
    // The version asked for: the current one, unless the history names one, which may be the current one too.
    const auto askedVersion = [&history](const StoredFile &stored) {
        if (history.isEmpty())
            return stored.version;
        const qint64 asked = fileIdOf(history);
        return asked > 0 && asked <= stored.version ? asked : qint64(0);
    };
    // A copy that holds a save that the cloud has not taken is never replaced, whether the file or its current
    // version is asked for: its account is signed in, so the save goes up first, and a copy whose save still cannot
    // go up is what the download brings, as it is.
    std::optional<StoredCopy> kept;
    if (file && askedVersion(*file) == file->version) {
        const QString current = CloudFiles::cachePath(accountId(), fileId, file->name);
        kept = storedCopy(current);
        if (kept && kept->unsent) {
            uploadCopy(current);
            file = readableFile(fileId, &denied);
            kept = storedCopy(current);
        }
        if (!kept || !kept->unsent || !QFileInfo(current).isFile())
            kept.reset();
    }
    qint64 version = file ? askedVersion(*file) : 0;
    if (!file || version == 0)
        return answer({{"error_strcode", "fileNotExists"}, {"error_description", "The file does not exist"}});
    if (kept)
        version = std::min(kept->version, file->version);

    StoredVersion stored;
    QString mender;
    m_store.read([&] {
        for (const StoredVersion &each : m_store.versions(fileId)) {
            if (each.version == version)
                stored = each;
        }
        if (const std::optional<StoredAccount> author = m_store.accountById(stored.authorId))
            mender = author->name;
        return true;
    });
    const bool older = !kept && version < file->version;
    const QString target = CloudFiles::cachePath(accountId(), fileId, file->name, older ? version : 0);
    QString source = CloudFiles::versionBytesPath(fileId, version);
    if (kept) {
        ZxLoggerLite::writeWarning(QStringLiteral("FileService"),
                                   QStringLiteral("%1 holds a save that the cloud has not taken (%2): the copy opens "
                                                  "as it is")
                                       .arg(target, kept->failure));
        source = target;
    } else if (!older) {
        writeCopy({QDir::cleanPath(target), accountId(), fileId, version, false, {}, {}});
    }
    const QString taskId =
        m_downloads.start(accountId(), source, target, QFileInfo(source).size(), argumentAt(arguments, 1).toLongLong());
    const bool shared = file->accountId != accountId();
    return answer({{"taskid", text(taskId)},
                   {"fileCachePath", text(target)},
                   {"filename", text(file->name)},
                   {"size", number(stored.size)},
                   {"mtime", number(stored.time)},
                   {"fver", number(version)},
                   {"permission", text(shared || older ? ReadPermission : WritePermission)},
                   {"mender", text(mender)},
                   {"error_code", "0"}});
}

LumoReply FileService::getAllDowningFileProgress(const std::vector<std::string> &arguments)
{
    Map values;
    for (const std::string &id : arguments) {
        const std::optional<Downloads::Progress> progress = m_downloads.take(QString::fromStdString(id));
        const bool failed = !progress || progress->failed;
        values[id] = number(progress ? progress->percent : -1);
        values[id + "_error_code"] = failed ? "-1" : "0";
        if (failed)
            values[id + "_error_description"] =
                progress ? text(progress->error)
                         : std::string("The cloud service no longer has this download: retry to download the file.");
        values[id + "_speed"] = number(progress ? progress->bytesPerSecond : 0);
    }
    return answer(std::move(values));
}

LumoReply FileService::cancelTask(const std::vector<std::string> &arguments)
{
    for (const std::string &id : arguments)
        m_downloads.cancel(QString::fromStdString(id));
    return answer({});
}

LumoReply FileService::delRoamingfile(const std::vector<std::string> &)
{
    // There is no roaming here, and so no roaming record to delete.
    return answer({});
}

LumoReply FileService::getFileState(const std::vector<std::string> &arguments)
{
    if (!login()) {
        // A local document that an account of this store kept in the cloud is named as such, so that the document
        // tells the user why its save stays on this computer until somebody signs in.
        Map values = {{"logined", "false"}};
        for (size_t i = 1; i < arguments.size(); ++i) {
            const QString path = entryPath(QString::fromStdString(arguments[i]));
            bool kept = false;
            m_store.read([&] {
                kept = m_store.hasLocalUpload(QDir::cleanPath(path));
                return true;
            });
            if (kept)
                values[text(path)] = SignedOutState;
        }
        return answer(std::move(values));
    }
    Map values = {{"logined", "true"}};
    for (size_t i = 1; i < arguments.size(); ++i) {
        const QString path = entryPath(QString::fromStdString(arguments[i]));
        // A local document that this account stored in the cloud has the state of its file's copy.
        std::optional<CloudFiles::CacheCopy> copy = CloudFiles::cacheCopyOf(accountId(), path);
        if (!copy)
            copy = localUploadOf(path);
        bool denied = false;
        const std::optional<StoredFile> file = copy ? readableFile(copy->fileId, &denied) : std::nullopt;
        if (file)
            values[text(path)] = text(stateText(path, *copy, *file));
    }
    return answer(std::move(values));
}

LumoReply FileService::getRoamingFileState(const std::vector<std::string> &)
{
    // Documents do not roam here: the answer names none of them.
    return answer({{"logined", login() ? "true" : "false"}});
}

QString FileService::stateText(const QString &path, const CloudFiles::CacheCopy &copy, const StoredFile &file)
{
    const std::optional<StoredCopy> stored = copy.version > 0 ? std::nullopt : storedCopy(path);
    const qint64 held = copy.version > 0 ? copy.version : stored ? stored->version : file.version;
    const bool old = held < file.version;
    QString modifier;
    m_store.read([&] {
        if (const std::optional<StoredAccount> author = m_store.accountById(file.authorId))
            modifier = author->name;
        return true;
    });
    const bool failed = stored && !stored->failure.isEmpty();
    const QStringList fields = {
        failed ? QStringLiteral("2") : QStringLiteral("1"),
        failed ? QStringLiteral("0") : QStringLiteral("100"),
        CloudFiles::virtualPath(file, accountId()),
        QString(),
        old ? QStringLiteral("true") : QStringLiteral("false"),
        modifier,
        failed ? stored->failureCode : QString(),
        failed ? stored->failure : QString(),
        failed ? QStringLiteral("true") : QStringLiteral("false"),
        QStringLiteral("false"),
        QStringLiteral("true"),
        copy.version > 0 ? QString::number(copy.version) : QString(),
        QString::number(file.version),
        QString(),
        QString::number(file.id),
        QString::number(file.groupId),
        QStringLiteral("0"),
        failed ? stored->failureCode : QStringLiteral("0"),
        QStringLiteral("0"),
        path,
        QString::number(file.size),
        QString::number(file.time),
        QString(),
        old ? QString::number(held) : QString(),
        QString::number(file.time),
    };
    return fields.join(u'|');
}

void FileService::copySaved(const QString &path, qint64 base)
{
    const std::optional<std::pair<qint64, qint64>> current = currentCopyOf(path);
    // An older version's copy is read-only.
    if (!current)
        return;
    const qint64 userId = current->first;
    const qint64 fileId = current->second;
    if (userId == accountId())
        return uploadCopy(path, base);
    // Its account is not signed in: the save waits for it, whoever comes meanwhile, and whatever becomes of this
    // service. A copy that its account could not store anyway is left as it is.
    const QString key = QDir::cleanPath(path);
    bool kept = false;
    m_store.transact([&] {
        const std::optional<StoredFile> file = m_store.file(fileId);
        if (!file || (file->accountId != userId && file->sharePermission != WritePermission))
            return false;
        std::optional<StoredCopy> copy = m_store.cacheCopy(key);
        if (!copy)
            copy = StoredCopy{key, userId, fileId, file->version, false, {}, {}};
        const qint64 held = copy->version;
        takeBase(*copy, base, *file);
        const bool unsent = !sameBytes(path, CloudFiles::versionBytesPath(fileId, copy->version));
        if (unsent == copy->unsent && copy->version == held)
            return false;
        copy->unsent = unsent;
        kept = writeCopy(*copy, true) && unsent;
        return kept || !unsent;
    });
    if (kept)
        ZxLoggerLite::writeInfo(QStringLiteral("FileService"),
                                QStringLiteral("the save of %1 waits for its account to sign in").arg(key));
}

void FileService::uploadCopy(const QString &path, qint64 base)
{
    const std::optional<std::pair<qint64, qint64>> current = currentCopyOf(path);
    if (!login() || !current || current->first != accountId())
        return;
    const qint64 fileId = current->second;
    bool denied = false;
    const std::optional<StoredFile> file = readableFile(fileId, &denied);
    if (!file)
        return;
    const QString key = QDir::cleanPath(path);
    StoredCopy copy = storedCopy(key).value_or(StoredCopy{key, accountId(), fileId, file->version, false, {}, {}});
    const qint64 held = copy.version;
    takeBase(copy, base, *file);
    if (!QFileInfo(path).isFile()) {
        // A copy that has gone holds nothing to send.
        if (copy.unsent) {
            copy.unsent = false;
            writeCopy(copy);
        }
        return;
    }
    if (file->accountId != accountId() && file->sharePermission != WritePermission) {
        // Changes that the account may not store are no upload: the copy's state says so, not that it is uploaded.
        const bool unchanged = sameBytes(path, CloudFiles::versionBytesPath(file->id, file->version));
        copy.failureCode = unchanged ? QString() : QStringLiteral("-1");
        copy.failure =
            unchanged ? QString()
                      : QStringLiteral("%1 cannot be stored in the cloud: it is shared for reading").arg(file->name);
        copy.unsent = false;
        writeCopy(copy);
        return;
    }
    // Bytes that are the version that the copy holds are no save, as when a save that went up is woken again or its
    // changes were undone: sent, they would go over a later version unasked.
    if (sameBytes(path, CloudFiles::versionBytesPath(fileId, held))) {
        if (copy.unsent || !copy.failure.isEmpty())
            writeCopy({key, copy.accountId, fileId, held, false, {}, {}});
        return;
    }
    // The save is the store's to keep before it goes up, so that a service killed meanwhile sends it at its next
    // sign-in.
    if (!copy.unsent) {
        copy.unsent = true;
        writeCopy(copy);
    }
    QString error;
    const auto taken = [&](qint64 version) {
        StoredCopy sent = copy;
        sent.version = version;
        sent.unsent = false;
        sent.failureCode = sent.failure = QString();
        return writeCopy(sent, true);
    };
    // Another machine, or another account that may write the file, has stored a version since the one that the save
    // began from: stored as the next version, the save would put its text over that one unasked. The copy keeps it as
    // a save that the cloud has not taken, which no download replaces, and its state says why, until a save that may
    // replace that version comes. That is written with the refusal, so that no state says otherwise meanwhile.
    const auto refused = [&](qint64) {
        StoredCopy kept = copy;
        kept.unsent = true;
        kept.failureCode = QStringLiteral("-1");
        kept.failure = notStoredOverNewer(file->name);
        return writeCopy(kept, true);
    };
    switch (m_files.storeNextVersion(file->id, accountId(), path, &error, taken, copy.version, refused)) {
    case CloudFiles::VersionResult::Stored:
    case CloudFiles::VersionResult::Unchanged:
        return;
    case CloudFiles::VersionResult::Behind:
        ZxLoggerLite::writeInfo(
            QStringLiteral("FileService"),
            QStringLiteral("the save of %1 began from version %2 and is not stored over a later one")
                .arg(key)
                .arg(copy.version));
        return;
    case CloudFiles::VersionResult::Failed:
        copy.failureCode = QStringLiteral("-1");
        copy.failure = QStringLiteral("%1 cannot be stored in the cloud: %2").arg(file->name, error);
        break;
    }
    writeCopy(copy);
}

// Each request about a saved copy may add, after its own texts, the version that the save began from: a sender that
// names none, as an older one, has it go by the version that the copy holds.
LumoReply FileService::fileActionNotify(const std::vector<std::string> &arguments)
{
    if (argumentAt(arguments, 1) == QLatin1String("saved"))
        copySaved(argumentAt(arguments, 0), fileIdOf(argumentAt(arguments, 2)));
    return answer({});
}

LumoReply FileService::wakupUpload(const std::vector<std::string> &arguments)
{
    copySaved(argumentAt(arguments, 0), fileIdOf(argumentAt(arguments, 2)));
    return answer({});
}

LumoReply FileService::notifyUploadRoamingDocument(const std::vector<std::string> &arguments)
{
    copySaved(argumentAt(arguments, 0), fileIdOf(argumentAt(arguments, 3)));
    return answer({});
}

LumoReply FileService::uploadFileToCloud(const std::string &record)
{
    UploadFileArg upload;
    if (!login() || !records::decode(record, upload))
        return refusal();
    const QString path = QString::fromStdString(upload.filePath);
    QString error;
    qint64 fileId = fileIdOf(QString::fromStdString(upload.fileId));
    if (fileId != 0) {
        bool denied = false;
        const std::optional<StoredFile> file = readableFile(fileId, &denied);
        if (!file || file->accountId != accountId())
            return answer({{"error_code", "-1"}, {"error_message", text(error)}});
        // The version that the saved changes began from, when the sender tells it.
        const qint64 madeFrom = fileIdOf(QString::fromStdString(upload.fileVersion));
        // Bytes that are that version are no save, as when an upload that went up already is asked again: sent, they
        // would go over a later version unasked.
        if (madeFrom > 0 && sameBytes(path, CloudFiles::versionBytesPath(fileId, madeFrom))) {
            keepLocalUpload(path, fileId, madeFrom);
            return answer({{"fileId", number(fileId)},
                           {"groupId", number(file->groupId)},
                           {"fileVersion", number(madeFrom)},
                           {"error_code", "0"}});
        }
        // The latest version as the transaction that refuses finds it.
        qint64 latest = 0;
        const CloudFiles::VersionResult result =
            m_files.storeNextVersion(fileId, accountId(), path, &error, {}, madeFrom, [&latest](qint64 found) {
                latest = found;
                return true;
            });
        if (result == CloudFiles::VersionResult::Behind)
            return answer({{"error_code", "-1"},
                           {"error_message", text(notStoredOverNewer(file->name))},
                           {"fileId", number(fileId)},
                           {"fileVersion", number(latest)}});
        if (result == CloudFiles::VersionResult::Failed)
            return answer({{"error_code", "-1"}, {"error_message", text(error)}});
    } else {
        fileId = m_files.put(accountId(), path, {}, false, false, &error);
        if (fileId == 0)
            return answer({{"error_code", "-1"}, {"error_message", text(error)}});
    }
    bool denied = false;
    const std::optional<StoredFile> stored = readableFile(fileId, &denied);
    if (!stored)
        return answer({{"error_code", "-1"}});
    keepLocalUpload(path, stored->id, stored->version);
    return answer({{"fileId", number(stored->id)},
                   {"groupId", number(stored->groupId)},
                   {"fileVersion", number(stored->version)},
                   {"error_code", "0"}});
}

void FileService::keepLocalUpload(const QString &path, qint64 fileId, qint64 version)
{
    const QString key = QDir::cleanPath(path);
    if (!m_store.transact([&] { return m_store.putLocalUpload(accountId(), key, fileId, version); }))
        ZxLoggerLite::writeWarning(QStringLiteral("FileService"),
                                   QStringLiteral("%1 is stored in the cloud as file %2, which another opening of it "
                                                  "will not find: %3")
                                       .arg(key)
                                       .arg(fileId)
                                       .arg(m_store.lastError()));
}

std::optional<CloudFiles::CacheCopy> FileService::localUploadOf(const QString &path)
{
    std::optional<std::pair<qint64, qint64>> upload;
    m_store.read([&] {
        upload = m_store.localUpload(accountId(), QDir::cleanPath(path));
        return true;
    });
    if (!upload)
        return std::nullopt;
    CloudFiles::CacheCopy copy;
    copy.fileId = upload->first;
    copy.version = upload->second;
    return copy;
}

LumoReply FileService::remove(const std::string &record)
{
    RemoveArg removal;
    if (!login() || !records::decode(record, removal))
        return refusal();
    const qint64 fileId = fileIdOf(QString::fromStdString(removal.fileId));
    bool removed = false;
    if (fileId != 0)
        m_store.transact([&] {
            const std::optional<StoredFile> file = m_store.file(fileId);
            if (!file || file->accountId != accountId())
                return false;
            removed = m_store.removeFile(fileId);
            return removed;
        });
    // Where a link in the place of the store or of the file's folder leads, nothing goes.
    if (const QString folder = QStringLiteral("%1/%2").arg(CloudFiles::bytesFolder()).arg(fileId);
        removed && os::isPrivateDir(folder))
        os::removeOwnFolder(folder);
    return answer({});
}

LumoReply FileService::showFileShareDlg(const std::string &record)
{
    ShowFileShareDlgArg request;
    const bool decoded = records::decode(record, request);
    return showFilePage(decoded, request.fileId, request.extraParam, QStringLiteral("share"));
}

LumoReply FileService::showHistoryVersion(const std::string &record)
{
    ShowHistoryVersionArg request;
    const bool decoded = records::decode(record, request);
    return showFilePage(decoded, request.fileId, request.extraParam, QStringLiteral("history"));
}

LumoReply FileService::showFilePage(bool decoded, const std::string &fileId, const Map &extra, const QString &page)
{
    if (!login() || !decoded || m_pagesOrigin.isEmpty())
        return refusal();
    // Asked for before this service was held up, past the time that the user waited for it: the user has been told
    // that it did not come, and it does not come now.
    const auto deadline = extra.find(cloudanswer::DeadlineKey);
    if (deadline != extra.end() && cloudanswer::isPastDeadline(deadline->second)) {
        ZxLoggerLite::writeInfo(QStringLiteral("CloudService"),
                                QStringLiteral("the %1 page of file %2 was asked for too long ago to be shown")
                                    .arg(page, QString::fromStdString(fileId)));
        return refusal();
    }
    const qint64 id = fileIdOf(QString::fromStdString(fileId));
    if (id == 0)
        return refusal();
    const QUrl address(QStringLiteral("%1/%2/%3").arg(m_pagesOrigin, page).arg(id));
    // A desktop without a web browser would take the address and show nothing: the shell shows the page itself.
    if (!BrowserPresence::instance().canOpenWebAddresses())
        return answer({{"address", text(address.toString())}});
    return os::openUrl(address) ? answer({}) : refusal();
}

QString FileService::linkUrl(const StoredFile &file) const
{
    // Without its pages the service has no address that opens a file. While sharing is off the share link opens for
    // nobody, so the link is then the file's own page, which shows the file to its owner alone until sharing is on.
    if (m_pagesOrigin.isEmpty())
        return {};
    if (file.shareOn)
        return m_pagesOrigin + QStringLiteral("/l/") + file.linkId;
    return m_pagesOrigin + QStringLiteral("/p/") + QString::number(file.id);
}

FileService::Map FileService::getFileInfoV5(const Map &arguments)
{
    bool denied = false;
    const std::optional<StoredFile> file = readableFile(fileIdOf(value(arguments, "fileId")), &denied);
    if (!file)
        return response({{"result", denied ? "permissionDenied" : "fileNotExists"}});
    const bool owner = file->accountId == accountId();
    QJsonObject linkInfo;
    if (file->shareOn)
        linkInfo = {{"link_url", linkUrl(*file)},
                    {"ranges", file->shareRange},
                    {"link_permission", file->sharePermission},
                    {"status", "open"}};
    return response({
        {"fileinfo", QJsonObject{{"fileid", QString::number(file->id)},
                                 {"groupid", QString::number(file->groupId)},
                                 {"fname", file->name},
                                 {"fver", QString::number(file->version)},
                                 {"link_url", linkUrl(*file)},
                                 {"creator", QJsonObject{{"id", QString::number(file->accountId)}}}}},
        {"groupinfo", QJsonObject{{"type", groupTypeOf(*file)}, {"corpid", "0"}}},
        {"user_acl", QJsonObject{{"share", owner ? 1 : 0}, {"manage_link", owner ? 1 : 0}}},
        {"linkinfo", linkInfo},
    });
}

FileService::Map FileService::getShareInfoByIdV5(const Map &arguments)
{
    bool denied = false;
    const std::optional<StoredFile> file = readableFile(fileIdOf(value(arguments, "id")), &denied);
    if (!file)
        return response({{"result", denied ? "permissionDenied" : "fileNotExists"}});
    return response({
        {"fileinfo", QJsonObject{{"fname", file->name}}},
        {"clink", QJsonObject{{"link_url", linkUrl(*file)},
                              {"ranges", file->shareRange},
                              {"link_permission", file->sharePermission},
                              {"status", file->shareOn ? "open" : "close"}}},
    });
}

FileService::Map FileService::getCompanyFilePermission(const Map &arguments)
{
    bool denied = false;
    const std::optional<StoredFile> file = readableFile(fileIdOf(value(arguments, "fileId")), &denied);
    if (!file)
        return response({{"exist", false}});
    return response({{"exist", file->shareOn},
                     {"perm", QJsonObject{{"subject_id", subjectOfRange(file->shareRange)},
                                          {"compound_name", permissionWords(file->sharePermission)}}}});
}

FileService::Map FileService::removeRecentRecords(const Map &arguments)
{
    const QString key = value(arguments, "removeKeys");
    if (login() && !key.isEmpty())
        m_store.transact([&] {
            return m_store.removeRecentRecords(accountId(), QStringLiteral("record_id"), key) >= 0
                   && m_store.removeRecentRecords(accountId(), QStringLiteral("path"), key) >= 0;
        });
    return response({});
}

void FileService::announceMoved(const QString &localPath)
{
    StringMapArg notice;
    notice.values = {{"type", "deleteFileAfterToCloud"}, {"localPath", text(localPath)}};
    m_broadcast("signal_notifyActionsMapDefault", "StringMapArg", records::encode(notice));
}
