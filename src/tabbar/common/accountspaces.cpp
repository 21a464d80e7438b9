#include "accountspaces.h"

#include "tabbarutil.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovutils.h"

namespace {

constexpr char GovResourceItem[] = "gov_resource_repository";

} // namespace

bool isGovAffairsSpaceAllowed()
{
    return isAccountLoggedIn() && hasAccountItemInfo({GovResourceItem}) && ZDrovUtils::govAffairsAutoOpenTabEnabled();
}

bool isCuravelSpaceAllowed()
{
    return isAccountLoggedIn() && isCompanyAccount();
}
