#pragma once

#include "os/registry.h"
#include "support/files.h"
#include "support/shell/suiterun.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace test {

/// The version that recordTheOffer()'s feed offers.
constexpr char OfferedVersion[] = "12.1.0.2";

/// A feed that offers the next version with no notice of its own, checked as a shell's end checks it.
inline bool recordTheOffer(const SuiteRun &run)
{
    const QJsonObject feed{{"version", OfferedVersion}, {"package", "ardo.zpkg"}, {"size", 1000}};
    writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
    os::Registry(os::Hive::User, "Software/Tolvane/Rizoze/6.0/Common/updateinfo")
        .setValue("UpdateFeed", run.path("feed.json"));
    return QProcess::execute(QCoreApplication::applicationDirPath() + "/ardoupdate", {"/from:zalend", "/source:zalend"})
           == 0;
}

} // namespace test
