#pragma once

#include "idl/lumo.h"

class CloudService;

// The calls of one connection, handed to the service with the connection's id. Each is answered at once.
class LumoHandler : public ardo::lumo::lumoCobSvIf
{
public:
    LumoHandler(CloudService &service, quint32 client);

    void call(std::function<void(const ardo::lumo::LumoReply &)> cob, const std::string &method,
              const std::string &typeName, const std::string &record) override;
    void post(std::function<void()> cob, const std::string &method, const std::string &typeName,
              const std::string &record) override;
    void status(std::function<void(const ardo::lumo::LumoStatus &)> cob, const std::string &name,
                const ardo::lumo::StringMap &params) override;
    void signIn(std::function<void(const int32_t &)> cob, const std::string &account, const std::string &password,
                bool lasting, const std::string &source) override;
    void currentLogin(std::function<void(const ardo::lumo::LoginState &)> cob) override;
    void signOut(std::function<void()> cob, const std::string &source, const int64_t loginId) override;

private:
    CloudService &m_service;
    const quint32 m_client;
    // The login that the last sign-in on this connection made; 0 for none.
    qint64 m_signedInLogin = 0;
};
