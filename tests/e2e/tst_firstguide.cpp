/*
 * Starts the suite as a new user with the NewGuideWin switch on, and checks when the carousel
 * shows and what it leaves behind. The tests look at the windows on screen and, through the
 * helpers here, at three traces outside them: the statistics' event file, the user's registry file
 * and the libraries mapped into the shell's process. Each test sets the switch before it launches
 * the shell, and closes the shell at the end to check its exit code.
 */
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The carousel's clicks on "Get Started" that the statistics hold.
int startClicks(const test::SuiteRun &run)
{
    int clicks = 0;
    // Each record adds 1 when both fields match and 0 otherwise; a record that lacks one of them
    // counts as 0.
    for (const QVariantMap &fields :
         test::recordsIn(run.path("../data/ardooffice/statistics/events.jsonl"), "name", "common_event", "fields"))
        clicks += fields["common_event_name"] == "startup_polling_window" && fields["common_event_data"] == "click";
    return clicks;
}

// The value of newGuideShow as the user's registry file holds it; empty when it holds none.
QString guideShownValue(const test::SuiteRun &run)
{
    const QJsonObject groups =
        QJsonDocument::fromJson(test::readFile(run.path("../config/ardooffice/registry.json"))).object();
    // The value is looked for in every top-level group, whatever the group's name. Going through
    // QVariant makes a stored number 1 and a stored string "1" both read as "1".
    for (const QJsonValue &group : groups) {
        if (group.toObject().contains("newGuideShow"))
            return group.toObject().value("newGuideShow").toVariant().toString();
    }
    return {};
}

// Looks for the library among the files mapped into the process at this moment. The slash in front
// ties the match to the start of a file name.
bool maps(qint64 pid, const char *library)
{
    return test::readFile(QString("/proc/%1/maps").arg(pid)).contains(QByteArray("/") + library);
}

} // namespace

/// A new user's first start shows the carousel, once.
class TestFirstGuide : public QObject
{
    Q_OBJECT

private slots:
    void theCarouselGreetsANewUserOnce()
    {
        test::SuiteRun run;
        test::setSwitches({{"NewGuideWin", true}});
        QProcess &shell = run.launch({"/download_lang_on_start", "/lang=de_DE"});
        QVERIFY(run.await("ZStartupPollingWindow"));
        QVERIFY(maps(shell.processId(), "libzdrovguide.so"));
        QVERIFY(run.await("QPushButton", "Erste Schritte"));
        // Read before the button is clicked: the carousel counts as shown once it is on screen,
        // not once it is answered.
        QCOMPARE(guideShownValue(run), "1");
        QVERIFY(run.click("QPushButton", "Erste Schritte"));
        QVERIFY(run.await("ZStartPage"));
        E2E_COMPARE(startClicks(run), 1);
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(shell), 0);

        // The same arguments in the same run, after the first shell has exited, so what that shell
        // stored is what keeps the carousel away.
        QProcess *again = run.start({"/download_lang_on_start", "/lang=de_DE"});
        QVERIFY(again && run.await("ZStartPage"));
        // Checked only once the start page is up; earlier, the carousel could be missing merely
        // because the shell was still starting.
        QVERIFY(!run.find("ZStartupPollingWindow"));
        QVERIFY(!maps(again->processId(), "libzdrovguide.so"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*again), 0);
    }

    void anUnknownLanguageIsEnglishAndEscapeCountsNothing()
    {
        test::SuiteRun run;
        test::setSwitches({{"NewGuideWin", true}});
        QProcess &shell = run.launch({"/download_lang_on_start", "/lang=xx_YY"});
        QVERIFY(run.await("QPushButton", "Get Started"));
        // The window's name is what a task switcher lists.
        QCOMPARE(os::windowTitle(run.find("ZStartupPollingWindow").window()), "ARDO Office");
        test::savePicture(test::grabScreen(run.find("ZStartupPollingWindow").rect), "first-guide-carousel");
        // Escape leads to the start page as the button does, but leaves the count of clicks at 0.
        test::pressKeys("Escape");
        QVERIFY(run.await("ZStartPage"));
        QCOMPARE(startClicks(run), 0);
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(shell), 0);
    }

    // Without the guides' library a first start logs it and goes on to the start page; the carousel stays owed.
    void aMissingGuideLibraryLeavesTheCarouselOwed()
    {
        test::SuiteRun run;
        run.uninstall("libzdrovguide.so");
        test::setSwitches({{"NewGuideWin", true}});
        QProcess &shell = run.launch();
        QVERIFY(run.await("ZStartPage"));
        QVERIFY(!run.find("ZStartupPollingWindow"));
        E2E_VERIFY(!test::shellLines(run, "the new user's guide in libzdrovguide.so cannot be loaded").isEmpty());
        // Empty here, where a carousel that did show leaves "1".
        QCOMPARE(guideShownValue(run), "");
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestFirstGuide)
#include "tst_firstguide.moc"
