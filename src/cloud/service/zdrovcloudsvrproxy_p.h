#pragma once

// What the sources of ZDrovCloudSvrProxy share: the way a record is sent, and the few questions that most of its
// concerns ask of the application and the account.

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"

#include <QJsonObject>
#include <QVariant>

#include <map>
#include <string>
#include <vector>

class ZDrovMainWindow;

namespace zacctoutsdk {
class IAccount;
class ZAccountSdkProxy;
} // namespace zacctoutsdk

template <typename Record>
QString ZDrovCloudSvrProxy::namedCall(const QString &method, const Record &record, QObject *receiver,
                                      const QString &slot)
{
    // The base has encoded the record, under its type name, by the time it returns.
    return asynCallEx(method, QVariant::fromValue(record), receiver, slot);
}

namespace cloudproxy {

// The tag of the proxy's own log lines.
inline constexpr char LogTag[] = "ZDrovCloudSvrProxy";
// The method that carries the generic call record.
inline constexpr char LumoIpcCallMethod[] = "lumoIpcCall";
// The personal workspace, in every cache.
inline constexpr char PersonalWorkspaceId[] = "0";

std::string utf8(const QString &text);
QString fromUtf8(const std::string &text);
std::vector<std::string> utf8List(const QStringList &texts);
std::map<std::string, std::string> utf8Map(const QMap<QString, QString> &texts);

// A generic call record; \a arguments in UTF-8.
ardo::lumo::LumoIpcArg lumoIpcArg(const QString &method, const QMap<QString, QString> &arguments = {},
                                  const QString &nameSpace = {});
// The "response" of a generic call's answer as a JSON object; empty when it has none or it is no object.
QJsonObject lumoIpcResponse(const ardo::lumo::LumoIpcResult &result);
// A JSON "code" that says the function failed: 1 or more.
bool hasFailureCode(const QJsonObject &response);

// Null without an application, its account SDK or a current account.
zacctoutsdk::ZAccountSdkProxy *accountSdk();
zacctoutsdk::IAccount *currentAccount();
// The decimal company id of an account or login is that of a company when it is above 0.
bool isCompanyId(const QString &companyId);

ZDrovMainWindow *currentMainWindow();
bool isV7CloudMode();

} // namespace cloudproxy
