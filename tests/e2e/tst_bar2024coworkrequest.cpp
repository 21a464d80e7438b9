#include "servedcloud.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

// The cloud service's request for the cowork panel beside a document, which only the 2024 bar of the window that holds
// that document follows.

namespace {

/// The width of the main window that shows the tab \a tab.
int widthOfWindowWith(const test::DraggingRun &run, const QString &tab)
{
    const quint32 window = run.find("ZDrovTab", tab).window();
    for (const test::Seen &seen : run.findAll("ZDrovMainWindow")) {
        if (seen.window() == window)
            return seen.rect.width();
    }
    return 0;
}

} // namespace

class TestBar2024CoworkRequest : public QObject
{
    Q_OBJECT

private slots:
    void aRequestOpensThePanelOnlyBesideItsDocument()
    {
        test::DraggingRun run;
        const test::OwnProcess service = test::serveCloud(run);
        QVERIFY(service);
        // As installed, the cowork panel is a dock panel: no setting is needed for the request to be followed.
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        QVERIFY(run.tearOff("b.docx") && run.awaitEditing("b.docx"));
        E2E_COMPARE(run.windows(), (test::DraggingRun::Windows{"a.docx", "b.docx"}));
        const int narrowA = widthOfWindowWith(run, "a.docx");
        const int narrowB = widthOfWindowWith(run, "b.docx");
        QVERIFY(narrowA > 0 && narrowB > 0);

        // A document that no window holds, then the first window's: only that window widens for the panel.
        QVERIFY(test::runCloudService({"cowork", run.path("elsewhere.docx")}));
        QVERIFY(test::runCloudService({"cowork", run.path("a.docx")}));
        E2E_VERIFY(widthOfWindowWith(run, "a.docx") > narrowA);
        QCOMPARE(widthOfWindowWith(run, "b.docx"), narrowB);
    }
};

DROV_GUI_TEST_MAIN(TestBar2024CoworkRequest)
#include "tst_bar2024coworkrequest.moc"
