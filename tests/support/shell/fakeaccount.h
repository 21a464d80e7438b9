#pragma once

#include "dozovov/account/zaccountsdkproxy.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace test {

/// The account that the account module reports, as the test sets it.
class FakeAccount : public zacctoutsdk::IAccount
{
public:
    QString user;
    /// Unset, the account is signed in while it names a user.
    std::optional<bool> logined;
    QString company = "0";
    QString workspace = "0";
    int type = PersonalType;
    /// The text of the type, as "personal" or "company".
    QString typeText;
    QString picture;
    QMap<QString, zacctoutsdk::ZPrivilegeInfo> privileges;
    /// Each refresh asked for, as "kind:reason".
    QStringList refreshes;

    bool isLogined() const override { return logined.value_or(!user.isEmpty()); }
    bool isInfoReady() const override { return isLogined(); }
    int statusFlags() const override { return 0; }
    QString accountId() const override { return user; }
    QString userId() const override { return user; }
    QString companyId() const override { return company; }
    zacctoutsdk::IItemService *itemService() const override { return nullptr; }
    int accountType() const override { return isLogined() ? type : 0; }
    QString accountTypeText() const override { return isLogined() ? typeText : QString(); }
    QString avatarPath() const override { return isLogined() ? picture : QString(); }
    int queryPrivileges(QDateTime &readAt, QMap<QString, zacctoutsdk::ZPrivilegeInfo> &held) const override
    {
        readAt = QDateTime::currentDateTime();
        held = privileges;
        return 0;
    }
    QString workspaceId() const override { return workspace; }
    void refresh(int kind, const QString &reason, int) override { refreshes << QString("%1:%2").arg(kind).arg(reason); }
};

/// The account module, which reports the test's account and has the capabilities named enabled.
class FakeAccountSdk : public zacctoutsdk::IAccountSdk
{
public:
    explicit FakeAccountSdk(FakeAccount *account, QStringList enabled = {})
        : m_account(account)
        , m_enabled(std::move(enabled))
    {
    }

    zacctoutsdk::IAccount *getAccount(const QString &) override { return m_account; }
    zacctoutsdk::IAccountService *getAccountService() override { return nullptr; }
    bool isEnable(const QString &capability) const override { return m_enabled.contains(capability); }
    bool isSwitching() const override { return false; }
    QVariant query(const QString &, const QVariant &defaultValue) const override { return defaultValue; }
    void setAccountProperty(const QString &, const QVariant &) override {}
    bool login(const QVariantMap &) override { return false; }
    void logout(const QVariantMap &) override {}

private:
    FakeAccount *m_account;
    QStringList m_enabled;
};

} // namespace test
