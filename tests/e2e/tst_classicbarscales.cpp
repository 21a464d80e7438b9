// The classic tab bar on a laptop's screen, where a first start's window fills it, in either skin and at Qt's scales:
// the upgrade entry beside a document up to its failed page.

#include "os/registry.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
constexpr char OfferedVersion[] = "12.1.0.2";

/// A feed that offers the next version, checked as a shell's end checks it.
bool recordTheOffer(const test::SuiteRun &run)
{
    const QJsonObject feed{{"version", OfferedVersion}, {"package", "ardo.zpkg"}, {"size", 1000}};
    test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
    os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));
    return QProcess::execute(QCoreApplication::applicationDirPath() + "/ardoupdate", {"/from:zalend", "/source:zalend"})
           == 0;
}

/// The classic bar's upgrade button, when it shows.
test::Seen upgradeButton(const test::SuiteRun &run)
{
    for (const test::Seen &seen : run.findAll("ZDrovTabFileListButton")) {
        if (seen.details["toolTip"].toString() == "A new version of ARDO Office is available. Have a look")
            return seen;
    }
    return {};
}

/// The separators that the tab bar shows.
int barSeparators(const test::SuiteRun &run)
{
    const QRect bar = run.find("ZDrovTabBarImpl").rect;
    const QList<test::Seen> all = run.findAll("ZSeparatorLine");
    return int(std::count_if(all.begin(), all.end(), [&](const test::Seen &seen) { return bar.contains(seen.rect); }));
}

} // namespace

class TestClassicBarScales : public QObject
{
    Q_OBJECT

private slots:
    void updateNowSaysWhyThisInstallationCannotBeUpdated_data() { test::addLooks(); }

    // Must show: Update Now in the panel of the classic bar's upgrade entry, in an installation that is not laid out
    // for updates, leads to the page that says so, as the 2024 bar's does; the entry stays.
    void updateNowSaysWhyThisInstallationCannotBeUpdated()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"DrovTabBar2024", true}});
        QVERIFY(recordTheOffer(run));
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start(look.arguments({"a.docx"})));
        QVERIFY(run.awaitEditing("a.docx") && run.find("ZDrovTabBarImpl"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(upgradeButton(run));
        QCOMPARE(barSeparators(run), 1);
        test::movePointer({0, 0});
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QVERIFY2(run.await("ZLiteLabel", "This installation cannot be updated."), qPrintable(run.describeScreen()));
        const test::Seen failed = run.await("ZDrovUpgradeBtnPopPanel");
        QVERIFY(run.find("ZDrovUpgradeBtnPopPanel_failed_reason")
                    .text.startsWith("This installation is updated by whoever installed it"));
        QVERIFY2(run.find("ZDrovMainWindow").rect.contains(failed.rect), qPrintable(run.describeScreen()));
        test::savePicture(test::grabScreen(), look.pictureName("classic-bar-update-failed"));
        // The offer stands, with its button and the one separator after it; on the start page neither shows.
        QVERIFY(upgradeButton(run));
        QCOMPARE(barSeparators(run), 1);
        QVERIFY(run.click("ZDrovTab", "ARDO Office") && run.await("ZStartPage"));
        E2E_VERIFY(!upgradeButton(run) && barSeparators(run) == 0);
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestClassicBarScales, 1600, 1000)
#include "tst_classicbarscales.moc"
