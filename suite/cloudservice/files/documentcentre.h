#pragma once

#include <functional>
#include <string>

class CloudStore;
class LoginSession;
namespace ardo::lumo {
class LumoReply;
}

// The document centre's calls on the cloud service's channel: the signed-in account's recent records and the check
// whether a cloud file is opened under security control. Their records are `zdc` records in the binary protocol, and
// each answer carries its result's type name and bytes.
class DocumentCentre
{
public:
    static constexpr int PageSize = 200;
    // Sends an event to every client: name, type name and payload.
    using Broadcast = std::function<void(const std::string &, const std::string &, const std::string &)>;

    DocumentCentre(CloudStore &store, LoginSession &session, Broadcast broadcast);

    bool answers(const std::string &method) const;
    ardo::lumo::LumoReply call(const std::string &method, const std::string &typeName, const std::string &record);

private:
    ardo::lumo::LumoReply getRecentRecordList(const std::string &record);
    ardo::lumo::LumoReply addRecentRecord(const std::string &record);
    ardo::lumo::LumoReply removeLocalRecord(const std::string &record);
    ardo::lumo::LumoReply removeRemoteRecord(const std::string &record);
    ardo::lumo::LumoReply checkLocalEdit(const std::string &record);
    // After a change of the account's records.
    void announceChange();
    qint64 accountId() const;

    CloudStore &m_store;
    LoginSession &m_session;
    Broadcast m_broadcast;
};
