#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/shell/saveas.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

// Windows and dialogs that the programs place, from a first start's window at either scale on a screen of 1600 x 1000,
// where the programs have 800 x 500 of their own pixels at double scale: the first window fills the screen there, and
// a fixed dialog takes most of it.

class TestSmallScreenWindows : public QObject
{
    Q_OBJECT

private slots:
    void aTabLetGoAtTheLowerRightCornerLandsWhole_data() { test::addLooks(); }

    void aTabLetGoAtTheLowerRightCornerLandsWhole()
    {
        test::DraggingRun run;
        const test::Look look = test::applyLook(run);
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.start(look.arguments({"a.docx", "b.docx"})) && run.awaitEditing("b.docx"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(run.pullOut("b.docx"));
        run.moveTo(screen.bottomRight());
        const auto torn = [&] { return os::windowGeometry(run.find("ZDrovTab", "b.docx").window()); };
        QVERIFY(run.stirUntil([&] { return !screen.contains(torn()); }));
        run.release();
        E2E_VERIFY(screen.contains(torn()));
        QVERIFY(run.awaitEditing("b.docx"));
        test::movePointer({0, 0});
        test::savePicture(test::grabScreen(), look.pictureName("small-screen/torn-off-at-the-corner"));
    }

    void theSaveAsSideBarShowsEachPlaceWhole_data() { test::addLooks(); }

    void theSaveAsSideBarShowsEachPlaceWhole()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        QVERIFY(test::openSaveAs(run, look));
        test::movePointer({0, 0});
        run.savePicture(look.pictureName("small-screen/saveas"));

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

DROV_GUI_TEST_MAIN_ON_SCREEN(TestSmallScreenWindows, 1600, 1000)
#include "tst_smallscreenwindows.moc"
