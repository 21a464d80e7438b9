#include "lumoaccount.h"

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"

namespace {

constexpr char PersonalWorkspace[] = "0";

ZCloudSvrProxy *cloudService()
{
    return zcoreApp ? zcoreApp->cloudService() : nullptr;
}

} // namespace

void LumoAccount::update()
{
    m_login = {};
    if (const ZCloudSvrProxy *cloud = cloudService())
        cloud->getUserLoginInfo(&m_login);
}

bool LumoAccount::isCompanyAccount() const
{
    return m_login.isLogined && (m_login.isCompanyAccount || m_login.companyID.toLongLong() > 0);
}

int LumoAccount::statusFlags() const
{
    return isCompanyAccount() ? CompanyAccount : 0;
}

int LumoAccount::accountType() const
{
    if (!m_login.isLogined)
        return 0;
    return isCompanyAccount() ? CompanyType : PersonalType;
}

QString LumoAccount::workspaceId() const
{
    if (!m_login.isLogined)
        return {};
    return isCompanyAccount() ? m_login.companyID : QString(PersonalWorkspace);
}

// The service sends the login again, and the shell's proxy reads it anew.
void LumoAccount::refresh(int kind, const QString &reason, int)
{
    ZxLoggerLite::writeInfo("zlumoaccountsdk", QStringLiteral("refresh %1 %2").arg(kind).arg(reason));
    if (ZCloudSvrProxy *cloud = cloudService())
        cloud->asynCallLumoIpc("notifyUpdateUserInfo", {}, QString());
    update();
}
