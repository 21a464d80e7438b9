/*
 * Implements the helpers that the proxy's sources share: conversion between Qt and UTF-8 standard
 * types, building and reading generic calls, and null-tolerant access to the application's
 * objects. They keep no state, so each call asks the application again.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/jsonhelper.h"

#include <QJsonObject>

namespace cloudproxy {

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

QString fromUtf8(const std::string &text)
{
    // Passing the size keeps whatever follows a zero byte, which reading up to the terminator
    // would cut off.
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::vector<std::string> utf8List(const QStringList &texts)
{
    std::vector<std::string> list;
    list.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        list.push_back(utf8(text));
    return list;
}

std::map<std::string, std::string> utf8Map(const QMap<QString, QString> &texts)
{
    std::map<std::string, std::string> map;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        map[utf8(it.key())] = utf8(it.value());
    return map;
}

ardo::lumo::LumoIpcArg lumoIpcArg(const QString &method, const QMap<QString, QString> &arguments,
                                  const QString &nameSpace)
{
    ardo::lumo::LumoIpcArg record;
    record.nameSpace = utf8(nameSpace);
    record.method = utf8(method);
    record.argMap = utf8Map(arguments);
    return record;
}

QJsonObject lumoIpcResponse(const ardo::lumo::LumoIpcResult &result)
{
    // The result is const, and a lookup with [] would need to insert a missing key, so find is
    // used.
    const auto response = result.resultMap.find("response");
    if (response == result.resultMap.end() || response->second.empty())
        return {};
    return JsonHelper::convertStringToQJson(fromUtf8(response->second));
}

bool hasFailureCode(const QJsonObject &response)
{
    // The code must be a JSON number. 3 is a failure; 0, a negative number and the text "3" are
    // not, because toInt gives 0 for a value that is not a number.
    return response.contains("code") && response.value("code").toInt() >= 1;
}

zacctoutsdk::ZAccountSdkProxy *accountSdk()
{
    return drovApp ? drovApp->getAccountSDK() : nullptr;
}

zacctoutsdk::IAccount *currentAccount()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    // Either step may give null, so callers have to test the account before using it.
    return sdk ? sdk->getAccount(QString()) : nullptr;
}

bool isCompanyId(const QString &companyId)
{
    // An empty text or one that is not a number converts to 0, and so counts as no company.
    return companyId.toLongLong() > 0;
}

ZDrovMainWindow *currentMainWindow()
{
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

bool isV7CloudMode()
{
    return dozovov::isSupported(dozovov::FeatureV7Cloud);
}

} // namespace cloudproxy
