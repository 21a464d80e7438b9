#pragma once

#include "dozovov/account/zlumoipclogincache.h"

#include <QVariant>

// The account centre's cache of the last login, which lets the shell show the account before the cloud service has
// connected, and the folders around it. Any thread may call these.

QString cloudFilesBasePath();
QString cloudUserDataPath();

// A value of the cloud settings, as text.
QString cloudSettingValue(const QString &group, const QString &key, const QVariant &defaultValue = {});

// Creates the folder and remembers it in the settings; empty for an empty user id, and where neither the folder that
// the settings name nor the default one can be the user's private folder, which is named in words once.
QString loginCacheRoot(const QString &userId);
QString loginCacheFilePath(const QString &userId);
// How the cache file is named to the user, by whichever program sets a damaged one aside.
inline constexpr char LoginCacheName[] = "the login cache";
// That of the current user; empty when there is none.
QString avatarThumbnailPath();

// This machine's id, made at its first use. It is the key of the cache file; empty while the settings cannot keep one.
QString roamingDeviceId();

// Replaces the file's content by the JSON text that it wraps.
bool decryptLoginCache(QByteArray &content);
// What is wrong with a cache file's content, which cannot be deciphered or holds no login record; empty for a sound one
// of this version or another, and when there is no key to decipher it with.
QString loginCacheDamage(QByteArray content);
// Leaves the record as it is when the text is damaged or of another version.
bool parseLoginCache(const QByteArray &json, ZLumoIpcLoginCache &record);

// The file is taken once per process. Until there is one, every call tries again and gives an empty record.
ZLumoIpcLoginCache loadCachedLoginInfo();

// Whether the new-user guide has been shown. The flag lives in the cloud client's file, which is never created here.
bool isNewGuideShown();
void setNewGuideShown(bool shown);
