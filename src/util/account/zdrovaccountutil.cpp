/*
 * Answers the program's questions about accounts and forced login from the account SDK, the
 * cloud-service proxy and the settings. The helpers at the top turn a missing application, SDK or
 * account into null or false, so the functions that use them need no checks of their own for each
 * step. Some switches are held in function statics and keep their first answer for the life of the
 * process, while the others are asked anew at each call. Apart from setFloginRegValue, only
 * setVisitorMode asks for a change.
 */
#include "zdrovaccountutil.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/namedmutex.h"
#include "os/systeminfo.h"
#include "util/account/cloudfolders.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <algorithm>

using namespace zacctoutsdk;

namespace {

const QLatin1String ForcedLoginGroup("halvern/flogin/");

ZAccountSdkProxy *accountSdk()
{
    return drovApp ? drovApp->getAccountSDK() : nullptr;
}

IAccount *currentAccount()
{
    return accountSdk() ? accountSdk()->getAccount() : nullptr;
}

IAccount *loggedInAccount()
{
    IAccount *account = currentAccount();
    // Null also when an account exists but is not logged in, so callers cover both cases with one
    // test.
    return account && account->isLogined() ? account : nullptr;
}

bool sdkFlag(const QString &key, const QVariant &defaultValue = {})
{
    // Without an SDK the answer is false whatever defaultValue says; the default is only handed to
    // the query.
    return accountSdk() && accountSdk()->query(key, defaultValue).toBool();
}

bool forcedLoginFlag(const QString &key, const QString &fallbackSwitch)
{
    const QVariant stored = ZDrovAccountUtil::getFloginRegValue(key);
    // A stored false still wins over the product switch, since isValid tells it from a missing
    // value. This needs getFloginRegValue to be called without a default.
    return stored.isValid() ? stored.toBool() : zrt::zcmc::support(fallbackSwitch);
}

bool logged(const QString &pattern, bool flag)
{
    ZxLoggerLite::writeInfo("ZDrovAccountUtil", pattern.arg(flag));
    return flag;
}

} // namespace

QVariant ZDrovAccountUtil::getFloginRegValue(const QString &key, const QVariant &defaultValue)
{
    return ZDrovPluginSettings().value(ForcedLoginGroup + key, defaultValue);
}

void ZDrovAccountUtil::setFloginRegValue(const QString &key, const QVariant &value)
{
    ZDrovPluginSettings().setValue(ForcedLoginGroup + key, value);
}

bool ZDrovAccountUtil::enableGuideLoginStyle()
{
    // Read once: a value that setFloginRegValue stores after the first call has no effect on this
    // process.
    static const bool on = forcedLoginFlag("enableGuideLoginStyle_2019", "GuideLoginStyle_2019");
    return on;
}

bool ZDrovAccountUtil::enableGuideLoginV2()
{
    static const bool on = forcedLoginFlag("enableGuideLoginV2", "GuideLoginV2");
    return logged("ZDrovAccountUtil::enableGuideLoginV2:%1", on);
}

bool ZDrovAccountUtil::enableOpenFileGuideLogin()
{
    static const bool on = forcedLoginFlag("enableOpenFileGuideLogin", "OpenFileGuideLogin");
    return logged("ZDrovAccountUtil::enableOpenFileGuideLogin:%1", on);
}

bool ZDrovAccountUtil::enableOpenFileWithoutForceLogin()
{
    static const bool on = forcedLoginFlag("openFileWithoutForceLogin", "OpenFileWithoutForceLogin");
    return on;
}

bool ZDrovAccountUtil::enable2019ForceLoginStyle()
{
    // May come to differ from queryEnableForceLogin, which asks each time. A first call made
    // before the SDK exists fixes false until the process ends.
    static const bool on = queryEnableForceLogin();
    return on;
}

bool ZDrovAccountUtil::isForceLoginMode()
{
    static const bool on = sdkFlag("isNeedShowForceLoginWin");
    return on;
}

bool ZDrovAccountUtil::queryEnableForceLogin()
{
    return sdkFlag("enableForceLogin", false);
}

bool ZDrovAccountUtil::isMeetGuideLogin()
{
    return sdkFlag("isMeetGuideLogin");
}

bool ZDrovAccountUtil::isMeetLoginInfoExistGuideLogin()
{
    return sdkFlag("isMeetLoginInfoExistGuideLogin");
}

bool ZDrovAccountUtil::isBetweenSkipVistorModeTime()
{
    return sdkFlag("isBetweenSkipVistorModeTime", false);
}

bool ZDrovAccountUtil::isTempLogin(const QString &userId)
{
    // An empty id is refused first, as it would give the key
    // "usercenter//authorized_device/temporary", which belongs to no user.
    return !userId.isEmpty()
           && zrt::ZArdoCloudSettings().value("usercenter/" + userId + "/authorized_device/temporary", false).toBool();
}

bool ZDrovAccountUtil::isVisitorMode()
{
    const ZDrovCloudSvrProxy *service = currentCloudService();
    return service && service->isVistorMode();
}

bool ZDrovAccountUtil::isPCHasReboot(bool *bootTimeKnown)
{
    static const qint64 bootTime = os::bootTime();
    if (bootTimeKnown)
        *bootTimeKnown = bootTime != 0;
    // A boot time of 0 means unknown and counts as a reboot; bootTimeKnown lets the caller tell
    // the two apart. With nothing stored, the setting reads as 0 and differs from a known boot
    // time, so that is a reboot too. The stored value is only compared here, not updated.
    return bootTime == 0 || zrt::ZPluginsSettings().value("halvern/loginwin/new/sysmBootTime").toLongLong() != bootTime;
}

bool ZDrovAccountUtil::setVisitorMode()
{
    const ZDrovCloudSvrProxy *cloud = currentCloudService();
    // A user who is logged in or already a visitor is left as they are, and the result is false.
    if (cloud && (cloud->isLogined() || cloud->isVistorMode()))
        return false;
    if (!sdkFlag("enableForceLogin", true) || sdkFlag("isBetweenSkipVistorModeTime", true))
        return false;
    // accountSdk() is not null here: without an SDK, the first sdkFlag above is false despite its
    // default of true, and the function has returned.
    IAccountService *service = accountSdk()->getAccountService();
    ICommands *commands = service ? service->commands() : nullptr;
    return commands && commands->run("notifyForcedLoginType", {{"forcedLoginType", "vistorMode"}});
}

quint64 currentAccountUserId()
{
    const IAccount *account = currentAccount();
    // The account need not be logged in. An id that is not a decimal number converts to 0, the
    // same answer as for no account.
    return account ? account->userId().toULongLong() : 0;
}

QString currentAccountIdString()
{
    const IAccount *account = loggedInAccount();
    return account ? account->accountId() : QString();
}

QString accountModuleAccountIdString()
{
    // Unlike currentAccountIdString, this also gives the id of an account that is not logged in.
    const IAccount *account = currentAccount();
    return account ? account->accountId() : QString();
}

bool isCloudLoginMutexPresent()
{
    // The name depends on the kind of process, and must match exactly the one under which the
    // mutex was created.
    return os::NamedMutex::exists(zrt::uwp::isUwpProcess() ? "__#_OLOZ ZDPKA WKKQXQ OOW_YGK_#__"
                                                           : "__#_VJBU DQXWZ YOZIHQ JRQ_#__");
}

bool hasAccountItemInfo(const QStringList &items)
{
    const IAccount *account = loggedInAccount();
    const IItemService *service = account ? account->itemService() : nullptr;
    if (!service)
        return false;
    const QVariantMap held = service->items();
    // One match is enough, and only the key counts, not its value: for items "a" and "b", a map
    // that holds just "b" gives true. An empty list gives false.
    return std::any_of(items.begin(), items.end(), [&](const QString &item) { return held.contains(item); });
}
