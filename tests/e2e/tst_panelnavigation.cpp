#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// What a page in a dock panel opens through the shell: an address in the panel's window, a link for the suite's
// launcher and a command for the desktop.

namespace {

// A panel page whose one field takes an address; Return asks the shell to open it.
const QByteArray NavigatorPage = R"(<!doctype html><title>Navigator</title>
<body style="margin: 0"><input id="url" style="display: block; width: 100%; height: 40px; box-sizing: border-box">
<p id="answer"></p><script>
var field = document.getElementById("url");
field.addEventListener("keydown", function (event) {
    if (event.key !== "Enter")
        return;
    drov.WebDockPanelBase.navigateUrl({url: field.value}).then(function (answer) {
        document.getElementById("answer").textContent = "answer " + answer.code;
    });
});
drov.ready.then(function () {
    return drov.WebDockPanelBase.pageReady();
});
</script></body>)";

const QByteArray TargetPage = R"(<!doctype html><title>Target</title><body>target</body>)";

/// Types \a address into the panel page's field and sends it, as a user does.
void navigate(const test::SuiteRun &run, const QString &address)
{
    const test::Seen view = run.await("ZDrovWebEngineView");
    test::click(QPoint(view.rect.center().x(), view.rect.top() + 20));
    test::pressKeys("ctrl+a");
    test::SuiteRun::type(address);
    test::pressKeys("Return");
}

/// Opens two documents and the collaboration panel, whose page is the navigator, beside them.
bool openPanel(test::SuiteRun &run)
{
    test::writeFile(run.path("a.docx"), "first words");
    test::writeFile(run.path("b.docx"), "second words");
    if (!run.start({"a.docx"}) || !run.awaitEditing("first words") || run.awaitExit(run.launch({"b.docx"})) != 0
        || !run.awaitEditing("second words"))
        return false;
    const QJsonArray contents{QJsonObject{{"type", "file"}, {"path", run.path("a.docx")}},
                              QJsonObject{{"type", "file"}, {"path", run.path("b.docx")}}};
    const QJsonObject link{{"source", "e2e"}, {"suggest_type", "Summary"}, {"contents", contents}};
    const QString encoded = QString::fromLatin1(QJsonDocument(link).toJson(QJsonDocument::Compact).toBase64());
    if (run.awaitExit(run.launch({"plugin://pageCoworkDockPanel?" + encoded})) != 0 || !run.await("ZDrovWebEngineView"))
        return false;
    return QTest::qWaitFor([&run] { return !run.find("ZDrovDockPanelLoadingPage"); }, test::Patience);
}

} // namespace

class TestPanelNavigation : public QObject
{
    Q_OBJECT

private slots:
    // An address opens in a tab of the panel's window; asked for again, that tab comes back and nothing loads again.
    void anAddressOpensOnceInThePanelsWindow()
    {
        test::SuiteRun run;
        test::PageServer pages;
        pages.addPage("/navigator.html", NavigatorPage);
        pages.addPage("/target.html", TargetPage);
        test::setSwitches(
            {{"Servers", QJsonObject{{"dockpanel_cowork", pages.trustedUrl("/navigator.html").toString()}}}});
        test::trustOrigins({pages.trustedUrl().toString()});
        QVERIFY2(openPanel(run), qPrintable(run.describeScreen()));

        const QString target = pages.trustedUrl("/target.html").toString();
        navigate(run, target);
        E2E_COMPARE(run.currentTab(), QString("Target"));
        QCOMPARE(run.tabs(), QStringList({"a.docx", "b.docx", "Target"}));
        QCOMPARE(pages.requests("/target.html"), 1);

        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("first words"));
        navigate(run, target);
        E2E_COMPARE(run.currentTab(), QString("Target"));
        QCOMPARE(run.tabs(), QStringList({"a.docx", "b.docx", "Target"}));
        QCOMPARE(pages.requests("/target.html"), 1);
    }

    // A link of the suite's own goes to its launcher as one argument, and a command to the desktop's opener as one
    // address that carries it.
    void linksLeaveThroughTheLauncherAndTheOpener()
    {
        test::SuiteRun run;
        run.recordOpenedAddresses();
        test::PageServer pages;
        pages.addPage("/navigator.html", NavigatorPage);
        test::setSwitches(
            {{"Servers", QJsonObject{{"dockpanel_cowork", pages.trustedUrl("/navigator.html").toString()}}}});
        test::trustOrigins({pages.trustedUrl().toString()});
        QVERIFY2(openPanel(run), qPrintable(run.describeScreen()));

        // The launcher takes its switch and hands the link on to the running shell as one entry to open ("o"), which
        // the shell logs as it came: a link split at its blank would not arrive whole.
        navigate(run, "drovane://a b");
        E2E_VERIFY(!test::shellLines(run, "readMemory:").filter("drovane://a").isEmpty());
        const QString handed = test::shellLines(run, "readMemory:").filter("drovane://a").first();
        QVERIFY2(handed.endsWith("|odrovane://a b"), qPrintable(handed));
        QCOMPARE(run.tabs(), QStringList({"a.docx", "b.docx"}));

        // The link names nothing that the shell can open, and it says so.
        QVERIFY(run.await("QMessageBox").text.startsWith("drovane://a b "));
        QVERIFY(run.click("QPushButton", "OK"));
        E2E_VERIFY(!run.find("QMessageBox"));

        const QString command = "ruvoCommand a&b=c";
        navigate(run, command);
        const QString expected =
            "duzevad://type=ruvocommand&params=" + QString::fromLatin1(command.toUtf8().toBase64());
        E2E_COMPARE(test::readFile(run.path("opened")), expected.toUtf8() + '\n');
        QCOMPARE(run.tabs(), QStringList({"a.docx", "b.docx"}));
    }
};

DROV_GUI_TEST_MAIN(TestPanelNavigation)
#include "tst_panelnavigation.moc"
