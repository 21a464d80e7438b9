#include "lumohandler.h"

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
    cob(m_service.signIn(account, password, lasting, source));
}

void LumoHandler::currentLogin(std::function<void(const ardo::lumo::LoginState &)> cob)
{
    cob(m_service.currentLogin());
}

void LumoHandler::signOut(std::function<void()> cob, const std::string &source, const int64_t loginId)
{
    m_service.signOut(source, loginId);
    cob();
}
