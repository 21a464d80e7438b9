#pragma once

#include "support/files.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace test {

/// Sets switches in the user's file, for this process and those that it starts: {{"Vesquo", true}}, or with attributes
/// {{"CloudSwitch", QJsonObject{{"win32", true}}}}. A getter that has cached its answer keeps it.
inline void setSwitches(const QJsonObject &switches)
{
    QJsonObject all = QJsonDocument::fromJson(readFile(zrt::zcmc::userFilePath())).object();
    for (auto item = switches.begin(); item != switches.end(); ++item)
        all.insert(item.key(), item.value());
    writeFile(zrt::zcmc::userFilePath(), QJsonDocument(all).toJson());
    zrt::zcmc::reload();
}

/// Has the shell trust pages at the origins of these addresses, as the setting "WebBridge/trustedOrigins" does, for
/// this process and those that it starts. A fixture server on this machine needs it: the switches alone make an address
/// at 127.0.0.1 trusted only while the user's cloud service reports it as its own.
inline void trustOrigins(const QStringList &addresses)
{
    zrt::ZCommonSettings().setValue("WebBridge/trustedOrigins", addresses.join(';'));
}

} // namespace test
