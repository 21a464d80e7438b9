#pragma once

#include <QMetaType>
#include <QStringList>

// The login of a user as the cloud service reports it and the login cache stores it.
struct ZLumoIpcLoginCache
{
    enum LoginMode { UnknownLogin = 0, TemporaryLogin = 1, LastingLogin = 2 };

    QString userID;
    QString userName;
    // The session key. Like the two fields after it, it is a secret: keep it out of logs.
    QString ardoKey;
    QString encryptArdoSid;
    QString cookie;
    QString userInfo;
    QString cacheRootPath;
    QString syncFileRootPath;
    bool isLogined = false;
    QString roamingMode;
    QString thumbnailUrl;
    QString thumbnailLocalPath;
    QString email;
    QString phoneNumber;
    QString firstName;
    QString lastName;
    QString country;
    QString province;
    QString city;
    QString address;
    QString postal;
    QStringList role;
    QString companyID;
    QString regtime;

    // Only the cloud service fills these.
    QStringList cloudFolders;
    bool isVistorMode = false;
    LoginMode loginMode = UnknownLogin;
};

Q_DECLARE_METATYPE(ZLumoIpcLoginCache)
