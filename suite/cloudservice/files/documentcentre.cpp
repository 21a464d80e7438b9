/*
 * Answers the document centre's calls for the signed-in account. A call is picked by its method
 * name, its bytes are decoded into the record that the method takes, the store is read or written,
 * and the result goes back encoded with its type name. The three calls that change records need an
 * account and, once the store has really changed, broadcast an event so that clients can read the
 * list again. A call that cannot be understood or carried out gets a refusal instead of a result.
 */
#include "documentcentre.h"

#include "channel/replies.h"
#include "dozovov/ipc/zipcrecords.h"
#include "dozovov/recent/zdcrecords.h"
#include "idl/lumo_types.h"
#include "login/loginsession.h"
#include "store/cloudstore.h"

#include <map>

using ardo::lumo::LumoReply;
using replies::refusal;

namespace {

// The state of a result while nobody is signed in.
constexpr int32_t NotSignedIn = 1;

// The document centre's records travel in the binary protocol, as its callers read them.
template <typename Result>
LumoReply answer(const Result &result, const char *typeName)
{
    return replies::answer(typeName, zdc::encodeBinary(result));
}

// The record of a call, when it is of the type named and can be read.
template <typename Record>
std::optional<Record> argument(const std::string &typeName, const char *expected, const std::string &bytes)
{
    // The handlers pass the same name twice, as call has already matched the client's type name
    // against its table.
    if (typeName != expected)
        return std::nullopt;
    // A decoding that throws may leave the record half filled, so it is dropped whole and the
    // caller sees only an empty optional.
    Record record;
    try {
        zdc::decodeBinary(bytes, record);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return record;
}

// Strings of the records are read as UTF-8, which is what fromStdString expects.
QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

} // namespace

DocumentCentre::DocumentCentre(CloudStore &store, LoginSession &session, Broadcast broadcast)
    : m_store(store)
    , m_session(session)
    , m_broadcast(std::move(broadcast))
{
}

// 0 stands for nobody signed in; the handlers test for it before they touch an account's rows.
qint64 DocumentCentre::accountId() const
{
    return m_session.current() ? m_session.current()->account.id : 0;
}

bool DocumentCentre::answers(const std::string &method) const
{
    // The same five names are the keys of the table in call: a new method has to be added to both,
    // or it is either never claimed here or refused there.
    return method == "getRecentRecordList" || method == "addRecentRecord" || method == "removeLocalRecord"
           || method == "removeRemoteRecord" || method == "checkLocalEdit";
}

LumoReply DocumentCentre::call(const std::string &method, const std::string &typeName, const std::string &record)
{
    using Answer = LumoReply (DocumentCentre::*)(const std::string &);
    // Each method goes with the one type name that its argument may have, so bytes of another
    // record are refused before they are decoded.
    static const std::map<std::string, std::pair<const char *, Answer>> Answers = {
        {"getRecentRecordList", {"GetRecentRecordListArg", &DocumentCentre::getRecentRecordList}},
        {"addRecentRecord", {"AddRecentRecordArg", &DocumentCentre::addRecentRecord}},
        {"removeLocalRecord", {"RemoveLocalRecordArg", &DocumentCentre::removeLocalRecord}},
        {"removeRemoteRecord", {"RemoveRemoteRecordArg", &DocumentCentre::removeRemoteRecord}},
        {"checkLocalEdit", {"ZdcIpcArg", &DocumentCentre::checkLocalEdit}},
    };
    const auto found = Answers.find(method);
    if (found == Answers.end() || typeName != found->second.first)
        return refusal();
    return (this->*found->second.second)(record);
}

// Being signed out is an answer here, not a refusal: the state is 1 and the list empty. The
// changing calls refuse instead.
LumoReply DocumentCentre::getRecentRecordList(const std::string &record)
{
    if (!argument<zdc::GetRecentRecordListArg>("GetRecentRecordListArg", "GetRecentRecordListArg", record))
        return refusal();
    zdc::GetRecentRecordListResult result;
    result.state = NotSignedIn;
    if (const qint64 account = accountId()) {
        QList<StoredRecentRecord> stored;
        if (!m_store.read([&] {
                stored = m_store.recentRecords(account, PageSize);
                return true;
            }))
            return refusal();
        result.state = 0;
        for (const StoredRecentRecord &each : stored) {
            zdc::RecentFileItem item;
            try {
                zdc::decodeBinary(each.item.toStdString(), item);
            } catch (const std::exception &) {
                // One stored item that no longer decodes is left out, so that it does not cost the
                // reader the rest of the list.
                continue;
            }
            result.recordList.push_back(std::move(item));
        }
    }
    return answer(result, "GetRecentRecordListResult");
}

LumoReply DocumentCentre::addRecentRecord(const std::string &record)
{
    const std::optional<zdc::AddRecentRecordArg> add =
        argument<zdc::AddRecentRecordArg>("AddRecentRecordArg", "AddRecentRecordArg", record);
    const qint64 account = accountId();
    if (!add || account == 0)
        return refusal();
    const zdc::RecentFileItem &item = add->record;
    // A record without its key could only be matched by accident: it is not kept.
    if (!item.recordId.empty()) {
        // The whole item is kept encoded, for getRecentRecordList to decode again; its id, file id
        // and path are also stored apart, as the removals match on those columns.
        const StoredRecentRecord stored{text(item.recordId), text(item.fileId), text(item.fileAbsPath),
                                        item.fileAccessTime, QByteArray::fromStdString(zdc::encodeBinary(item))};
        if (!m_store.transact([&] { return m_store.putRecentRecord(account, stored); }))
            return refusal();
        // Announced only after the transaction has succeeded: a client that asks again on the
        // event finds the new record.
        announceChange();
    }
    zdc::ZdcIpcResult result;
    return answer(result, "ZdcIpcResult");
}

LumoReply DocumentCentre::removeLocalRecord(const std::string &record)
{
    const std::optional<zdc::RemoveLocalRecordArg> removal =
        argument<zdc::RemoveLocalRecordArg>("RemoveLocalRecordArg", "RemoveLocalRecordArg", record);
    const qint64 account = accountId();
    if (!removal || account == 0)
        return refusal();
    const QString key = text(removal->deletionKey);
    int removed = 0;
    // The key may be a record id, a path or a file id, so all three columns are tried in one
    // transaction. With the key "17", one record whose id is 17 and another whose file id is 17
    // give 1 + 0 + 1 = 2 removed. A negative count is a failure and ends the transaction with
    // false. An empty key removes nothing and is still answered as done.
    if (!key.isEmpty() && !m_store.transact([&] {
            for (const char *column : {"record_id", "path", "file_id"}) {
                const int count = m_store.removeRecentRecords(account, QLatin1String(column), key);
                if (count < 0)
                    return false;
                removed += count;
            }
            return true;
        }))
        return refusal();
    if (removed > 0)
        announceChange();
    return answer(zdc::ZdcIpcResult(), "ZdcIpcResult");
}

LumoReply DocumentCentre::removeRemoteRecord(const std::string &record)
{
    const std::optional<zdc::RemoveRemoteRecordArg> removal =
        argument<zdc::RemoveRemoteRecordArg>("RemoveRemoteRecordArg", "RemoveRemoteRecordArg", record);
    const qint64 account = accountId();
    if (!removal || account == 0)
        return refusal();
    int removed = 0;
    // Only the file id counts here. An empty one is kept from the store, because addRecentRecord
    // accepts records that have no file id and those could match it.
    if (!removal->fileId.empty() && !m_store.transact([&] {
            removed = m_store.removeRecentRecords(account, QStringLiteral("file_id"), text(removal->fileId));
            return removed >= 0;
        }))
        return refusal();
    if (removed > 0)
        announceChange();
    return answer(zdc::ZdcIpcResult(), "ZdcIpcResult");
}

LumoReply DocumentCentre::checkLocalEdit(const std::string &record)
{
    const std::optional<zdc::ZdcIpcArg> check = argument<zdc::ZdcIpcArg>("ZdcIpcArg", "ZdcIpcArg", record);
    if (!check)
        return refusal();
    const auto found = check->argMap.find("fileId");
    // A missing "fileId" becomes an empty string, which fails the conversion below and so never
    // reaches the store.
    const std::string fileId = found == check->argMap.end() ? std::string() : found->second;
    bool ok = false;
    const qint64 id = text(fileId).toLongLong(&ok);
    std::optional<StoredFile> file;
    if (ok && id > 0)
        m_store.read([&] {
            file = m_store.file(id);
            return true;
        });
    zdc::ZdcIpcResult result;
    result.state = 0;
    // The id goes back just as it was sent. "1" needs a file that was found with its control on;
    // every other case gives "0".
    result.resultMap = {{"fileId", fileId}, {"isSecControlOpen", file && file->secControl ? "1" : "0"}};
    return answer(result, "ZdcIpcResult");
}

// Called only by handlers that have found an account, so the id sent is not 0. The event reaches
// every client, and the user id tells them whose records changed. Its payload is encoded by
// records::encode, unlike the zdc results.
void DocumentCentre::announceChange()
{
    ardo::lumo::StringMapArg notice;
    notice.values = {{"userId", std::to_string(accountId())}};
    m_broadcast("signalRecentRecordsChanged", "StringMapArg", records::encode(notice));
}
