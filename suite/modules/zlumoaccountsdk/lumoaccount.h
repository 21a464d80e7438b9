#pragma once

#include "dozovov/account/accountsdk.h"
#include "dozovov/account/zlumoipclogincache.h"

// The account that the cloud service has signed in, as the shell last heard of it.
class LumoAccount : public zacctoutsdk::IAccount
{
public:
    /// Takes the login again from the shell's proxy.
    void update();

    bool isLogined() const override { return m_login.isLogined; }
    bool isInfoReady() const override { return m_login.isLogined; }
    int statusFlags() const override;
    QString accountId() const override { return m_login.userID; }
    QString userId() const override { return m_login.userID; }
    QString companyId() const override { return m_login.companyID; }
    zacctoutsdk::IItemService *itemService() const override { return nullptr; }
    int accountType() const override;
    QString accountTypeText() const override;
    int loginMode() const override { return m_login.isLogined ? int(m_login.loginMode) : UnknownLogin; }
    QString avatarPath() const override { return m_login.isLogined ? m_login.thumbnailLocalPath : QString(); }
    int queryPrivileges(QDateTime &readAt, QMap<QString, zacctoutsdk::ZPrivilegeInfo> &privileges) const override;
    QString workspaceId() const override;
    void refresh(int kind, const QString &reason, int flags) override;

    QString userName() const { return m_login.userName; }

private:
    bool isCompanyAccount() const;

    ZLumoIpcLoginCache m_login;
};
