/*
 * Copies the current login and the `lastUser` account into the record that the channel sends.
 * state() is the way in: it has record() fill the login part, then adds the source, the id and the
 * company. Whatever is absent keeps the record's defaults, and nothing is kept between calls.
 */
#include "loginrecords.h"

#include "idl/lumo_types.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::string text(const QString &value)
{
    return value.toStdString();
}

ardo::lumo::LoginRecord record(const ActiveLogin &login)
{
    // Null for a login without a company: the record then names the personal workspace as its
    // company and its role is not set.
    const StoredMembership *company = login.company();
    ardo::lumo::LoginRecord record;
    record.userID = text(login.userId());
    record.userName = text(login.account.name);
    record.ardoKey = text(login.ardoKey);
    record.encryptArdoSid = text(login.encryptedSid);
    record.cacheRootPath = text(login.cacheRoot);
    // The account's picture, which `account add --picture` leaves beside the login cache.
    const QString picture =
        login.cacheRoot.isEmpty() ? QString() : QDir(login.cacheRoot).filePath("thumbnail_" + login.userId());
    // The path is given only when the picture is there, so a reader never gets the name of a file
    // that was missing at this moment.
    if (!picture.isEmpty() && QFileInfo::exists(picture))
        record.thumbnailLocalPath = text(picture);
    record.isLogined = true;
    record.roamingMode = text(login.account.roamingMode);
    record.companyID = company ? text(company->companyId) : LoginSession::PersonalWorkspace.toStdString();
    if (company)
        record.role = {std::to_string(company->role)};
    record.loginMode = login.login.mode;
    record.isRoamingEnabled = login.isRoamingEnabled();
    record.isCompanyAccount = login.isCompanyAccount();
    // This flag and the two below are the same for every login.
    record.isMultiAccount = false;
    record.isAccountValid = true;
    record.isCloudEnabled = true;
    record.needWorkspaceRequest = login.isCompanyAccount();
    for (const QString &privilege : login.privileges)
        record.privileges.push_back(text(privilege));
    // The level and the expiry travel as decimal text: a level of 3 becomes "3".
    record.vipLevel = std::to_string(login.vip.level);
    record.vipExpireTime = std::to_string(login.vip.expires);
    return record;
}

} // namespace

namespace loginrecords {

ardo::lumo::LoginState state(const std::optional<ActiveLogin> &login, const std::optional<StoredAccount> &lastUser)
{
    ardo::lumo::LoginState state;
    if (login) {
        state.login = record(*login);
        state.loginSource = text(login->login.source);
        state.loginId = login->login.id;
        if (const StoredMembership *company = login->company()) {
            state.company.companyName = text(company->companyName);
            state.company.companyId = text(company->companyId);
            state.company.roleId = std::to_string(company->role);
        }
    }
    // Independent of the login: either part may be filled without the other.
    if (lastUser) {
        state.lastUser.userID = std::to_string(lastUser->id);
        state.lastUser.userName = text(lastUser->name);
    }
    return state;
}

} // namespace loginrecords
