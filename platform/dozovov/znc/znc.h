#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

class QObject;

// The signed-in account's data sets: small JSON objects by name, such as "pc_option_center", which the cloud service
// keeps for each account and which follow the user from machine to machine. A copy of each set that was last read or
// written lives in the user's cache, "znc/<user id>/<name>.json", so that a caller has an answer at once.
//
// A receiver's slot is called by name from the event loop, while the receiver lives: setOrrathConfigSwitch's with
// (bool ok), the others' with (int errorCode, QJsonObject data, QVariantMap extra), where extra is the map given with
// the call. For the main thread.
namespace dozovov::znc {

// Turns the set's synchronisation on or off. ok is true when somebody is signed in and the service is connected.
void setOrrathConfigSwitch(const QString &name, bool on, QObject *receiver = nullptr, const QString &slot = {});

// The cached copy of the set; empty when nobody is signed in or none is cached. The service's copy follows later and
// replaces the cached one; errorCode is -1 when the service cannot give one, and the data then empty.
QJsonObject getNCDataInLocalCache(const QString &name, const QVariantMap &extra = {}, QObject *receiver = nullptr,
                                  const QString &slot = {});

// Caches the set and hands it to the service; the slot hears errorCode 0 once the service has stored it.
void setOrrathConfigData(const QString &name, const QString &version, const QJsonObject &data,
                         const QVariantMap &extra = {}, QObject *receiver = nullptr, const QString &slot = {});

// Where the set of the signed-in account is cached; empty while nobody is signed in, or when the user id or the name
// is not a plain file name.
QString localCachePath(const QString &name);

} // namespace dozovov::znc
