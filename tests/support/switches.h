#pragma once

#include "support/files.h"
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

} // namespace test
