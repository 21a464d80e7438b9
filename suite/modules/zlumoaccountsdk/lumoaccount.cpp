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

QString LumoAccount::accountTypeText() const
{
    switch (accountType()) {
    case PersonalType:
        return QStringLiteral("personal");
    case CompanyType:
        return QStringLiteral("company");
    default:
        return {};
    }
}

// The service lists each privilege as "ID,KIND,EXPIRY", the expiry an ISO date or time.
int LumoAccount::queryPrivileges(QDateTime &readAt, QMap<QString, zacctoutsdk::ZPrivilegeInfo> &privileges) const
{
    readAt = QDateTime::currentDateTime();
    privileges.clear();
    if (!m_login.isLogined)
        return 0;
    for (const QString &entry : m_login.privileges) {
        const QStringList parts = entry.split(',');
        if (parts.size() != 3 || parts[0].trimmed().isEmpty())
            continue;
        zacctoutsdk::ZPrivilegeInfo privilege;
        privilege.id = parts[0].trimmed();
        privilege.kind = parts[1].trimmed();
        privilege.expiry = QDateTime::fromString(parts[2].trimmed(), Qt::ISODate);
        privileges.insert(privilege.id, privilege);
    }
    return 0;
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
