#pragma once

namespace zacctoutsdk {
class IAccount;
}

// The account that the options follow: the current account of the application's account SDK.
namespace optionaccount {

/// Null without an application, an SDK or an account.
zacctoutsdk::IAccount *current();
bool isLoggedIn();

} // namespace optionaccount
