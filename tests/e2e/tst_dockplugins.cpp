#include "os/programs.h"
#include "support/accessibilitybus.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The collaboration panel's plug-in and page as a user meets them: a plug-in that is not installed, a page that never
// says it is ready, and a run without the cloud service.

namespace {

const QString Plugin = QStringLiteral("zcoworkdockpanel");
// A page of the panel's address that loads but never calls pageReady.
const QByteArray SilentPage = "<!doctype html><title>cowork</title><body>cowork</body>";

/// The collaboration deep link that opens the panel: a summary of two documents of the home folder.
QString coworkLink(const test::SuiteRun &run)
{
    QJsonArray contents;
    for (const char *name : {"a.docx", "b.docx"}) {
        test::writeFile(run.path(name), "text");
        contents.append(QJsonObject{{"type", "file"}, {"path", run.path(name)}});
    }
    const QJsonObject link{{"source", "e2e"}, {"contents", contents}, {"suggest_type", "Summary"}};
    return "plugin://pageCoworkDockPanel?" + QJsonDocument(link).toJson(QJsonDocument::Compact).toBase64();
}

/// Leaves the plug-in out of the installation that later launches run from; the path to put it back.
QString removePlugin(test::SuiteRun &run)
{
    run.uninstall("modules");
    const QDir modules(run.path("../installation/modules"));
    modules.mkpath(".");
    const QString library = os::libraryFileName(Plugin);
    for (const QFileInfo &entry : QDir(os::modulesDir()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != library)
            QFile::link(entry.filePath(), modules.filePath(entry.fileName()));
    }
    return modules.filePath(library);
}

/// Starts the shell, and hands it the link once the tab bar has set its entries up: the AI assistant's entry, hidden
/// here, would close the dock along with its panel.
bool openPanel(test::SuiteRun &run)
{
    const QString link = coworkLink(run);
    if (!run.start()
        || !QTest::qWaitFor([&run] { return !test::shellLines(run, "notifyPanelEntryVisibilityChanged").isEmpty(); },
                            test::Patience))
        return false;
    run.launch({link});
    return bool(run.await("ZDrovDockContainerWidget"));
}

} // namespace

class TestDockPlugins : public QObject
{
    Q_OBJECT

private slots:
    void aMissingPluginFailsAndRetryLoadsItOnceItIsBack()
    {
        test::SuiteRun run;
        const QString removed = removePlugin(run);
        QVERIFY(openPanel(run));
        QVERIFY(run.await("QLabel", "Cowork download failed"));
        QVERIFY(!run.find("ZDrovWebDockPanel"));

        // Put back, the plug-in loads at the retry and its panel takes the place of the failure.
        QVERIFY(QFile::link(QDir(os::modulesDir()).filePath(os::libraryFileName(Plugin)), removed));
        QVERIFY(run.click("ZDrovDockPanelRetryButton"));
        QVERIFY(run.await("ZDrovWebDockPanel"));
        E2E_VERIFY(!run.find("QLabel", "Cowork download failed"));
    }

    void aPageThatNeverSaysItIsReadyTimesOutAndRetryReloadsIt()
    {
        test::SuiteRun run;
        test::PageServer pages;
        pages.addPage("/cowork.html", SilentPage);
        test::setSwitches(
            {{"Servers", QJsonObject{{"dockpanel_cowork", pages.trustedUrl("/cowork.html").toString()}}}});
        test::trustOrigins({pages.trustedUrl().toString()});
        QVERIFY(openPanel(run));
        QVERIFY(run.await("ZDrovWebDockPanel"));
        E2E_COMPARE(pages.requests("/cowork.html"), 1);
        // The page has loaded, but the panel keeps its loading page until its time-out.
        QVERIFY(run.find("ZDrovDockPanelLoadingPage"));
        QVERIFY(run.await("QLabel", "Failed to load, please try again"));

        QVERIFY(run.click("ZDrovDockPanelRetryButton"));
        E2E_COMPARE(pages.requests("/cowork.html"), 2);
        QVERIFY(run.await("ZDrovDockPanelLoadingPage"));
        QCOMPARE(run.findAll("ZDrovWebDockPanel").size(), 1);
    }

    void withoutTheCloudServiceThePanelShowsNoPage()
    {
        test::SuiteRun run;
        test::PageServer pages;
        pages.addPage("/cowork.html", SilentPage);
        run.uninstall(os::programName(os::Program::CloudService));
        QVERIFY(openPanel(run));
        QVERIFY(run.await("ZDrovWebDockPanel"));
        // The panel has no address, so it shows its failure at once and loads nothing.
        QVERIFY(run.await("QLabel", "Failed to load, please try again"));
        QVERIFY(!run.find("ZDrovDockPanelLoadingPage"));
        QCOMPARE(pages.requests("/cowork.html"), 0);
    }

    // The failure takes the place of what the panel waited for, and the keys stay where they were: a screen reader
    // hears it.
    void aScreenReaderHearsThePanelsFailure()
    {
        test::AccessibilityBus bus;
        QVERIFY2(bus.isReady(), qPrintable(bus.failure()));
        test::SuiteRun run;
        bus.addTo(run.environment());
        bus.listenForAnnouncements();
        run.uninstall(os::programName(os::Program::CloudService));
        QVERIFY(openPanel(run));
        QVERIFY(run.await("QLabel", "Failed to load, please try again"));
        const auto heard = [&] {
            const QList<test::AccessibleEvent> events = bus.events();
            return std::any_of(events.begin(), events.end(), [](const test::AccessibleEvent &event) {
                return event.kind == "announced" && event.name == "Failed to load, please try again";
            });
        };
        E2E_VERIFY(heard());
    }
};

DROV_GUI_TEST_MAIN(TestDockPlugins)
#include "tst_dockplugins.moc"
