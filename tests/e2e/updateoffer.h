#pragma once

#include "os/registry.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"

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

/// The shell with the classic bar, a version on offer and a.docx open in it; false when it did not come so far.
inline bool startClassicBarWithAnOffer(SuiteRun &run, const Look &look)
{
    setSwitches({{"DrovTabBar2024", true}});
    if (!recordTheOffer(run))
        return false;
    writeFile(run.path("a.docx"), "a.docx");
    return run.start(look.arguments({"a.docx"})) && run.awaitEditing("a.docx") && run.find("ZDrovTabBarImpl");
}

} // namespace test
