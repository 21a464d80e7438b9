#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

// The file dialogs of a first start's window at either scale on a screen of 1600 x 1000, where the programs have
// 800 x 500 of their own pixels at double scale and a fixed dialog takes most of them.

class TestSmallScreenDialogs : public QObject
{
    Q_OBJECT

private slots:
    void theSaveAsSideBarShowsEachPlaceWhole_data() { test::addLooks(); }

    void theSaveAsSideBarShowsEachPlaceWhole()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::writeFile(run.path("a.docx"), "words");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("words"));
        QVERIFY(run.click("QAbstractButton", "Save As"));
        const test::Seen dialog = run.await("QFileDialog");
        QVERIFY(dialog);
        E2E_VERIFY(run.find("fileNameEdit").is("focused"));
        test::movePointer({0, 0});
        run.savePicture(look.pictureName("saveas-small-screen"));

        const QRect sideBar = run.find("sidebar").rect;
        QStringList places;
        for (const test::Seen &row : run.findAll("Row")) {
            if (sideBar.contains(row.rect.center())) {
                places << row.text;
                QVERIFY2(!row.is("cut"), qPrintable(row.text));
            }
        }
        QVERIFY2(places.contains("Computer"), qPrintable(places.join(", ")));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QFileDialog"));
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestSmallScreenDialogs, 1600, 1000)
#include "tst_smallscreendialogs.moc"
