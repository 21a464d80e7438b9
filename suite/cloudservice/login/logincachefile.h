#pragma once

#include <QJsonObject>
#include <QString>

// The account centre's cache of a user's login (cache.dat in the user's cache folder), which the shell reads before
// the service has connected. Written in the shell's own format: the JSON text in hexadecimal, enciphered with the
// machine's device id and wrapped in Base64.
namespace logincachefile {

// The file's JSON for the fields of a login, with the record's names.
QByteArray encode(const QJsonObject &login, const QJsonObject &company);
bool write(const QString &userId, const QJsonObject &login, const QJsonObject &company);

} // namespace logincachefile
