#pragma once

#include "app/zdrovapplication.h"
#include "support/shell/fakeaccount.h"

#include <memory>

namespace test {

/// The account that the application's account module tells of, attached at the first call.
inline FakeAccount &avatarAccount()
{
    static FakeAccount *const made = [] {
        auto *fake = new FakeAccount;
        drovApp->getAccountSDK()->attach(std::make_unique<FakeAccountSdk>(fake));
        return fake;
    }();
    return *made;
}

/// Tells the avatars that the login changed, as the account module does.
inline void announceLogin()
{
    static_cast<zacctoutsdk::IAccountSdkNotifier *>(drovApp->getAccountSDK())->notifyLoginInfoChanged();
}

} // namespace test
