/*
 * Combines login, account and settings checks into two yes-or-no rules; nothing is stored here, so
 * each call evaluates them afresh.
 */
#include "spaceaccountrules.h"

#include "tabbarutil.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovutils.h"

namespace spaceaccountrules {

bool showsGovAffairs()
{
    return isAccountLoggedIn() && hasAccountItemInfo({"gov_resource_repository"})
           && ZDrovUtils::govAffairsAutoOpenTabEnabled();
}

bool showsCuravel()
{
    return isAccountLoggedIn() && isCompanyAccount();
}

} // namespace spaceaccountrules
