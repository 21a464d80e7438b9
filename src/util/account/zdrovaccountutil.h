#pragma once

#include <QStringList>
#include <QVariant>

// The login modes: forced, guided, temporary and visitor. Whatever needs an object that is missing (the application,
// the account SDK, the cloud service) answers false.
class ZDrovAccountUtil
{
public:
    ZDrovAccountUtil() = delete;

    // The per-user settings of the forced login.
    static QVariant getFloginRegValue(const QString &key, const QVariant &defaultValue = {});
    static void setFloginRegValue(const QString &key, const QVariant &value);

    // Fixed at the first call
    static bool enableGuideLoginStyle();
    static bool enableGuideLoginV2();
    static bool enableOpenFileGuideLogin();
    static bool enableOpenFileWithoutForceLogin();
    static bool enable2019ForceLoginStyle();
    static bool isForceLoginMode();

    // Asked at each call
    static bool queryEnableForceLogin();
    static bool isMeetGuideLogin();
    static bool isMeetLoginInfoExistGuideLogin();
    static bool isBetweenSkipVistorModeTime();
    static bool isTempLogin(const QString &userId);
    static bool isVisitorMode();

    // Whether the system has been started since the login window last recorded its boot time; true when that time
    // cannot be read.
    static bool isPCHasReboot(bool *bootTimeKnown = nullptr);

    // Asks the account service to let the user go on as a visitor; true when it accepts.
    static bool setVisitorMode();
};

// 0 when there is no account.
quint64 currentAccountUserId();
// Empty when nobody is logged in.
QString currentAccountIdString();
// The id of the account that the account module holds, signed in or not; empty without one.
QString accountModuleAccountIdString();
// Whether the cloud client holds a login.
bool isCloudLoginMutexPresent();
// Whether the logged-in account has any of these items.
bool hasAccountItemInfo(const QStringList &items);
