#pragma once

/// Which accounts see the government-affairs and medical spaces, in both tab bars. A bar asks again at each change of
/// login, account or privileges.
namespace spaceaccountrules {

/// Logged in, with the account's government resources, and the space's tab not switched off.
bool showsGovAffairs();
/// Logged in with a company account.
bool showsCuravel();

} // namespace spaceaccountrules
