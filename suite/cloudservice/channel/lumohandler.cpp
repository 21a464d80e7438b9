/*
 * Passes the calls of one connection to the service and answers through the callback before
 * returning. The only state that changes here is the id of the login that this connection's last
 * sign-in made: signIn() sets it and signOut() reads it.
 */
#include "lumohandler.h"

#include "idl/lumocode.h"
#include "service/cloudservice.h"

LumoHandler::LumoHandler(CloudService &service, quint32 client)
    : m_service(service)
    , m_client(client)
{
}

void LumoHandler::call(std::function<void(const ardo::lumo::LumoReply &)> cob, const std::string &method,
                       const std::string &typeName, const std::string &record)
{
    cob(m_service.call(m_client, method, typeName, record));
}

void LumoHandler::post(std::function<void()> cob, const std::string &method, const std::string &typeName,
                       const std::string &record)
{
    m_service.post(m_client, method, typeName, record);
    cob();
}

void LumoHandler::status(std::function<void(const ardo::lumo::LumoStatus &)> cob, const std::string &name,
                         const ardo::lumo::StringMap &params)
{
    cob(m_service.status(name, params));
}

void LumoHandler::signIn(std::function<void(const int32_t &)> cob, const std::string &account,
                         const std::string &password, bool lasting, const std::string &source)
{
    const int32_t result = m_service.signIn(account, password, lasting, source);
    // A sign-in that fails sets the id back to 0, so it also forgets the login of an earlier one.
    // The id is stored before the answer goes out.
    m_signedInLogin = result == int32_t(LoginSession::SignInResult::SignedIn) ? m_service.currentLogin().loginId : 0;
    cob(result);
}

void LumoHandler::currentLogin(std::function<void(const ardo::lumo::LoginState &)> cob)
{
    cob(m_service.currentLogin());
}

void LumoHandler::signOut(std::function<void()> cob, const std::string &source, const int64_t loginId)
{
    // A shell that gave its sign-in up ends the login that the sign-in made, not one that another shell has made since.
    const qint64 ended = loginId == LumoOwnSignInLogin ? m_signedInLogin : loginId;
    // With LumoOwnSignInLogin and no sign-in remembered, nothing is ended. Any other id, 0
    // included, goes to the service as it came.
    if (loginId != LumoOwnSignInLogin || ended != 0)
        m_service.signOut(source, ended);
    cob();
}
