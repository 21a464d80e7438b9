#pragma once

#include <QMetaType>
#include <QStringList>

// The login of a user as the cloud service reports it and the login cache stores it. The fields that the shell
// reads keep the order in which the service has always laid them out; the rest are carried as they come.
struct ZLumoIpcLoginCache
{
    enum LoginMode { UnknownLogin = 0, TemporaryLogin = 1, LastingLogin = 2 };

    QString userID;
    QString userName;
    QString firstName;
    QString lastName;
    QString email;
    QString phoneNumber;
    QString cookie;
    QString userInfo;
    QString thumbnailUrl;
    QString country;
    QString province;
    QString city;
    QString address;
    QString postal;
    QString regtime;
    QString nickName;
    QStringList role;
    QString accountId;
    QString companyID;
    QString companyName;
    // "manual" or "auto"; see isAutoRoaming().
    QString roamingMode;
    // The session key. Like encryptArdoSid and cookie, it is a secret: keep it out of logs.
    QString ardoKey;
    QString cacheRootPath;
    QString syncFileRootPath;
    QStringList localSyncFolderPathList;
    // The local folders of the user's cloud drives.
    QStringList cloudFolders;
    QString loginSource;
    QString loginTime;
    QString accountType;
    QString encryptArdoSid;
    QString thumbnailLocalPath;
    QString vipLevel;
    QString vipExpireTime;
    QString memberId;
    QString userLevel;
    QStringList privileges;
    QString deviceId;
    bool isVistorMode = false;
    bool isNewUser = false;
    bool isBound = false;
    bool isBindPhone = false;
    bool isBindEmail = false;
    bool isRealName = false;
    QString lastLoginTime;
    QString region;
    QString language;
    LoginMode loginMode = UnknownLogin;
    bool isLogined = false;
    // The service has validated the login; the shell carries it unread.
    bool isAccountValid = true;
    bool isMultiAccount = false;
    bool isFirstLogin = false;
    bool isOfflineLogin = false;
    bool isRoamingEnabled = false;
    // The cloud's features are on for the account; the shell carries it unread.
    bool isCloudEnabled = true;
    bool needWorkspaceRequest = false;
    bool isTempCompanyAccount = false;
    bool isCompanyAccount = false;
    bool isCompanyAdmin = false;
    bool isCompanyCreator = false;

    // Documents roam on their own: roaming on and the automatic mode.
    bool isAutoRoaming() const { return isRoamingEnabled && roamingMode == QLatin1String("auto"); }
};

Q_DECLARE_METATYPE(ZLumoIpcLoginCache)

// The company of the current login. Of its twelve texts the first is the name and the eleventh the id.
struct ZCompanyInfoCache
{
    QString companyName;
    QString companyLogoUrl;
    QString companyLogoLocalPath;
    QString companyDomain;
    QString roleId;
    QString roleName;
    QString departmentId;
    QString departmentName;
    QString memberId;
    QString memberName;
    QString companyId;
    QString companyType;
};

Q_DECLARE_METATYPE(ZCompanyInfoCache)
