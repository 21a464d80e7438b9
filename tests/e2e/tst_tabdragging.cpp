/*
 * Drives a running shell with a real pointer and keyboard to check where tabs end up when they are
 * dragged inside their bar, out of it, back in, or while the document process stops or dies. A
 * test starts a test::DraggingRun with its documents, holds and moves a tab, and compares
 * run.windows(), which gives one string per window with its tab names in order. DragPicture stands
 * for the drag itself: it has to show while a tab is held inside the bar and be gone once the drag
 * ends. The _data methods supply rows, and a row gets a run of its own, so nothing carries over
 * between rows. Within a test the steps do build on each other, since the places to press and the
 * expected orders come from the state that the step before has left.
 */
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <csignal>

using Windows = test::DraggingRun::Windows;

class TestTabDragging : public QObject
{
    Q_OBJECT

private slots:
    // The three holds form one chain from a b c: a.docx dropped on the far part of b.docx gives b
    // a c, b.docx dropped well to the right of c.docx gives a c b, and c.docx dropped on the first
    // ZDrovTab gives c a b. Changing one hold changes the expected order of those after it.
    void heldTabChangesPlaces()
    {
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.docx", "c.docx"}));
        // Compares the order twice, since the tab has to change places while it is still held and
        // the release must not move it again. The target is worked out by the caller before the
        // press, so it refers to the bar as it stood before the tabs shifted.
        const auto hold = [&run](const QString &tab, QPoint target, const QString &order) {
            run.press(run.pointOf(tab));
            run.moveTo(target);
            E2E_VERIFY(run.find("DragPicture"));
            E2E_COMPARE(run.windows(), Windows{order});
            // Time for a second, wrong, move.
            QTest::qWait(600);
            run.savePicture("dragging-" + tab);
            run.release();
            E2E_VERIFY(!run.find("DragPicture"));
            QCOMPARE(run.windows(), Windows{order});
        };
        hold("a.docx", run.pointOf("b.docx", 0.8), "b.docx a.docx c.docx");
        hold("b.docx", run.pointOf("c.docx") + QPoint(300, 0), "a.docx c.docx b.docx");
        hold("c.docx", run.find("ZDrovTab").rect.center(), "c.docx a.docx b.docx");

        // The keyboard goes by the new order.
        QVERIFY(run.shows("a.docx", "a.docx"));
        // a.docx now stands between c.docx and b.docx, so closing it has to bring up b.docx, its
        // neighbour on the right.
        test::pressKeys("ctrl+w");
        QVERIFY(run.awaitEditing("b.docx"));
    }

    void tabIsTornOffAndMerged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::newRow("whole page") << "x.xlsx" << 1000;
        QTest::newRow("single document") << "x.docx" << 1000;
        // Too narrow for the account entry, which the new window's header hides.
        QTest::newRow("narrow window") << "x.docx" << 800;
    }

    // Takes one document with unsaved text out to its own window and back. The text, the caret,
    // the unsaved mark and the set of processes all have to survive both moves.
    void tabIsTornOffAndMerged()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.docx", name}));
        // Resizes only when the row's width differs from what the window has. The wait matters
        // because the points taken later depend on where the tabs lie after the resize.
        if (width != run.find("ZDrovMainWindow").rect.width()) {
            const QString window = QString::number(run.find("ZDrovMainWindow").window());
            test::xdotool({"windowsize", window, QString::number(width), "500"});
            QVERIFY(QTest::qWaitFor([&] { return run.find("ZDrovMainWindow").rect.width() == width; }, test::Patience));
        }
        run.type("new ");
        QVERIFY(run.awaitEditing("new " + name));
        // Kept to be compared after the tear-off and again after the merge: a moved tab must
        // neither start a process nor end one.
        const QList<qint64> processes = run.processes();

        // The offset of the pressed point inside the tab, taken before the drag because the tab's
        // rectangle changes with its new window.
        const QPoint grip = run.pointOf(name) - run.find("ZDrovTab", name).rect.topLeft();
        QVERIFY(run.tearOff(name));
        E2E_COMPARE(run.windows(), (Windows{"a.docx b.docx", name}));
        QVERIFY(run.awaitEditing("new " + name));
        QCOMPARE(run.processes(), processes);
        // The keyboard has gone with the tab.
        QVERIFY(run.keyboardIsIn(run.find("ZDrovTab", name).window()));
        // Typed without a click first. The result "new more " shows that the caret stayed behind
        // "new " during the move; a caret put back at the start would give "more new ".
        run.type("more ");
        QVERIFY(run.awaitEditing("new more " + name));
        test::savePicture(test::grabScreen(), "torn-off");
        QVERIFY(!run.find("DragPicture"));
        const test::Seen tab = run.await("ZDrovTab", name);
        QVERIFY(tab.is("subPageDirty"));
        // Where the grabbed point of the tab lies now, relative to the spot where the pointer let
        // go. With a grip of (50, 20), a FreeSpot of (600, 400) and the tab's corner at (552,
        // 381), the slip is (2, 1), a length of 3, which passes; (3, 2) adds up to 5 and fails.
        const QPoint slip = tab.rect.topLeft() + grip - run.FreeSpot;
        QVERIFY2(slip.manhattanLength() <= 4, qPrintable(QString("%1, %2").arg(slip.x()).arg(slip.y())));

        // The drop point is a fifth of the way into b.docx, so the tab goes in ahead of it,
        // whereas the 0.8 used in heldTabChangesPlaces puts a tab behind.
        const Windows merged{"a.docx " + name + " b.docx"};
        QVERIFY(run.dragWindow(name, run.pointOf("b.docx", 0.2), [&] { return run.windows() == merged; }));
        QVERIFY(run.awaitEditing("new more " + name));
        QCOMPARE(run.currentTab(), name);
        QCOMPARE(run.processes(), processes);
        // Saving comes last, so the file on disk proves that the text typed before the tear-off
        // and after it are both still in the document.
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path(name)), "new more " + name.toUtf8());
    }

    void tornOffWindowLandsWholeOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("classic");
        test::addLookColumns();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // QRect's right and bottom edges are the last pixels inside it, so all four points lie on
        // the screen: on one 1920 wide that starts at 0, the right corners have x = 1919.
        const std::pair<const char *, QPoint> corners[] = {{"upper left", screen.topLeft()},
                                                           {"upper right", screen.topRight()},
                                                           {"lower left", screen.bottomLeft()},
                                                           {"lower right", screen.bottomRight()}};
        // Two scales by four corners give eight rows, with the dark skin at the lower right ones
        // alone. The classic bar adds a ninth row below.
        for (const int scale : {1, 2}) {
            for (const auto &[corner, point] : corners) {
                const bool dark = point == screen.bottomRight();
                QTest::addRow("%dx, %s corner%s", scale, corner, dark ? ", dark" : "")
                    << point << false << test::Look{dark ? test::Look::DarkSkin : test::Look::LightSkin, scale};
            }
        }
        QTest::newRow("2x, lower right corner, classic bar")
            << screen.bottomRight() << true << test::Look{test::Look::LightSkin, 2};
    }

    // The window follows the pointer past the screen's edge while the tab is held, and comes back whole once it is let
    // go, whatever the size of the window that it came from: the first window of a first start, which takes the whole
    // of a screen that is small for the scale, too. A corner that the first window's tab row covers takes the tab back.
    void tornOffWindowLandsWholeOnTheScreen()
    {
        QFETCH(QPoint, release);
        QFETCH(bool, classic);
        test::DraggingRun run;
        // The look, the switches and the files have to be in place before run.start, which takes
        // its arguments from the look.
        const test::Look look = test::applyLook(run);
        if (classic)
            test::setSwitches({{"DrovTabBar2024", true}});
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.start(look.arguments({"a.docx", "b.docx"})) && run.awaitEditing("b.docx"));
        const test::Seen header = run.find("ZDrovHeaderBar");

        QVERIFY(run.pullOut("b.docx"));
        run.moveTo(release);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Looks up the tab's window afresh at each call, because tearing off gives the tab another
        // window than the one it began in.
        const auto torn = [&] { return os::windowGeometry(run.find("ZDrovTab", "b.docx").window()); };
        const auto merged = [&] { return run.windows().size() == 1; };
        QRect held;
        // Ends in one of two ways: the tab has gone back into the first window, or its own window
        // reaches past the screen. The assignment inside the condition keeps the last geometry in
        // held for the size check below. After a merge held may be unset, but that branch returns
        // before it is read.
        QVERIFY(run.stirUntil([&] { return merged() || !screen.contains(held = torn()); }));
        run.release();
        const QString picture =
            QString("torn-off-%1-%2%3").arg(release.x()).arg(release.y()).arg(classic ? "-classic" : "");
        if (merged()) {
            QVERIFY2(header.rect.contains(release), "The tab went back into a bar that does not hold the corner");
            test::savePicture(test::grabScreen(), look.pictureName(picture));
            QCOMPARE(run.windows(), Windows{"b.docx a.docx"});
            return;
        }
        // It moves back; it does not shrink. Where the screen is small for the scale, the window takes all of it.
        QRect landed;
        // landed is filled by the condition itself, so it holds the geometry that passed.
        // Comparing its size with held tells a window that was moved back from one that was cut
        // down to fit.
        E2E_VERIFY(screen.contains(landed = torn()));
        QCOMPARE(landed.size(), held.size());
        test::savePicture(test::grabScreen(), look.pictureName(picture));
        QStringList windows = run.windows();
        // Sorted so that the check does not depend on which window is listed first.
        windows.sort();
        QCOMPARE(windows, (QStringList{"a.docx", "b.docx"}));
        QVERIFY(run.awaitEditing("b.docx"));
    }

    void tabClickedToTheFrontIsTornOffAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a document opened again") << "d.xlsx";
        QTest::newRow("a tab in the back") << "b.pptx";
    }

    // The hand that has just clicked a tab grabs it again where it clicked.
    void tabClickedToTheFrontIsTornOffAtOnce()
    {
        QFETCH(QString, name);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.pptx", "c.xlsx", "d.xlsx"}));
        // Closes d.xlsx, the document in front. It has to be gone before the next launch, or that
        // launch would find it still open instead of opening it again.
        test::pressKeys("ctrl+w");
        QVERIFY(QTest::qWaitFor([&] { return !run.find("ZDrovTab", "d.xlsx"); }, test::Patience));
        QVERIFY(run.awaitEditing("c.xlsx"));
        QCOMPARE(run.awaitExit(run.launch({"d.xlsx"})), 0);
        QVERIFY(run.awaitEditing("d.xlsx"));

        // No wait belongs between this click and the tear-off: the quick second press at the same
        // point is the case under test.
        test::click(run.pointOf(name));
        QVERIFY(run.tearOff(name));
        QStringList rest{"a.docx", "b.pptx", "c.xlsx", "d.xlsx"};
        rest.removeOne(name);
        E2E_COMPARE(run.windows(), (Windows{rest.join(' '), name}));
        QVERIFY(run.awaitEditing(name));
    }

    void theWindowThatATabGoesIntoHasTheKeysAsItShows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("torn off") << "torn";
        QTest::newRow("from its menu") << "menu";
    }

    // The document's keys go on into it there, and the shell's own reach the new window.
    void theWindowThatATabGoesIntoHasTheKeysAsItShows()
    {
        QFETCH(QString, how);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.xlsx"}));
        if (how == "torn") {
            QVERIFY(run.tearOff("b.xlsx"));
        } else {
            QVERIFY(run.click("ZDrovTab", "b.xlsx", Qt::RightButton));
            QVERIFY(run.click("MenuItem", "Open in Separate Window"));
        }
        const auto apart = [&] { return run.findAll("ZDrovMainWindow").size() == 2; };
        QVERIFY(QTest::qWaitFor(apart, test::Patience));
        // The new window is found by exclusion: of the two main windows it is the one that does
        // not hold a.docx. Should none differ, window stays 0 and the keyboard check gets that.
        const quint32 left = run.find("ZDrovTab", "a.docx").window();
        quint32 window = 0;
        for (const test::Seen &seen : run.findAll("ZDrovMainWindow"))
            window = seen.window() == left ? window : seen.window();
        QVERIFY2(run.keyboardIsIn(window), qPrintable(run.describeScreen()));
        run.type("more ");
        QVERIFY2(run.awaitEditing("more b.xlsx"), qPrintable(run.describeScreen()));
        // A window of its own has no tabs to add to.
        if (how == "menu")
            return;
        test::pressKeys("ctrl+n");
        QVERIFY(run.await("ZNewDocsPage"));
        QCOMPARE(run.find("ZNewDocsPage").window(), window);
    }

    void windowMovedByItsCaptionKeepsAMergedTab()
    {
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.xlsx", "c.pptx"}));
        QVERIFY(run.tearOff("b.xlsx"));
        // Taken before c.pptx is pulled out. At 0.7 it lies beyond the middle of b.xlsx, so c.pptx
        // joins behind it and the second window reads "b.xlsx c.pptx".
        const QPoint secondBar = run.pointOf("b.xlsx", 0.7);
        QVERIFY(run.pullOut("c.pptx"));
        run.moveTo(secondBar);
        const Windows merged{"a.docx", "b.xlsx c.pptx"};
        QVERIFY(run.stirUntil([&] { return run.windows() == merged; }));
        run.release();

        const test::Seen header = run.findAll("ZDrovHeaderBar").last();
        // Just past the new-tab button, in the room that the bar keeps free before the header's entries: the middle of
        // the header can hold an entry of the account.
        const int free = run.findAll("ZDrovNewTabButton").last().rect.right() + 20;
        const QPoint caption(free, header.rect.center().y());
        const QPoint firstBar = run.pointOf("a.docx");
        // Carries the whole second window over the first one's bar and back. A window held by its
        // caption is not a held tab, so passing over a bar must not merge anything, nor may the
        // tab that joined earlier come loose.
        run.press(caption);
        run.moveTo(firstBar);
        QVERIFY(run.stirUntil([&] { return os::windowGeometry(header.window()).contains(firstBar); }));
        run.moveTo(caption);
        run.release();
        E2E_COMPARE(run.windows(), merged);
    }

    void processDiesUnderTheDraggedTab()
    {
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        run.press(run.pointOf("a.docx"));
        run.moveTo(run.pointOf("a.docx") + QPoint(40, 20));
        E2E_VERIFY(run.find("DragPicture"));
        // INT_MAX is the fallback when no process is found. A fallback of 0 would make kill signal
        // the test's own process group.
        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        run.release();
        E2E_VERIFY(!run.find("DragPicture"));
        QCOMPARE(run.windows(), Windows{"a.docx b.docx"});
    }

    void closingOrAskingEndsTheDrag_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("the tab closes") << false;
        QTest::newRow("the save prompt comes up") << true;
    }

    void closingOrAskingEndsTheDrag()
    {
        QFETCH(bool, changed);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        // The typed letter makes ctrl+w ask instead of close. In both rows the drag has to end on
        // the key press, while the button is still down, so DragPicture is checked before the
        // release.
        if (changed)
            run.type("x");
        run.press(run.pointOf("b.docx"));
        run.moveTo(run.pointOf("b.docx") + QPoint(40, 20));
        E2E_VERIFY(run.find("DragPicture"));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!run.find("DragPicture"));
        run.release();
        if (changed)
            QVERIFY(run.click("QAbstractButton", "Cancel") && run.shows("b.docx", "xb.docx"));
        E2E_COMPARE(run.windows(), Windows{changed ? "a.docx b.docx" : "a.docx"});
    }

    void moveThatFailsLeavesTheTab_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("the process dies") << false;
    }

    // The shell shows b.docx in the first window before the document process has agreed. The test
    // holds the process still during the drag, then lets it refuse or kills it, and expects both
    // windows as they were before.
    void moveThatFailsLeavesTheTab()
    {
        QFETCH(bool, refused);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        QVERIFY(run.tearOff("b.docx") && run.awaitEditing("b.docx"));
        QVERIFY(run.shows("a.docx", "a.docx"));
        run.type("x");
        QVERIFY(run.awaitEditing("xa.docx"));
        const QPoint target = run.pointOf("a.docx", 0.6);

        // The stopped process finds the request to close, which makes it ask, ahead of the request to move.
        const pid_t process = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        // A stopped process answers nothing, so the requests made during the drag wait until it is
        // continued or killed. Stopping it earlier would block the typing and the tear-off above.
        QVERIFY2(test::stopProcess(process), "The document process did not stop");
        if (refused)
            QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton));
        run.press(run.pointOf("b.docx"));
        run.moveTo(target + QPoint(0, 120));
        run.moveTo(target, 1);
        QVERIFY(run.stirUntil([&] { return run.windows().contains("a.docx b.docx"); }));
        run.moveTo(run.FreeSpot);
        run.release();
        kill(process, refused ? SIGCONT : SIGKILL);

        E2E_COMPARE(run.windows(), (Windows{"a.docx", "b.docx"}));
        QVERIFY(!run.find("DragPicture"));
        if (!refused)
            return;
        // Once the question is answered the same drag has to work, which shows that the refusal
        // left neither the tab nor the process stuck. The unsaved "x" in a.docx must have survived
        // as well.
        QVERIFY(run.click("QAbstractButton", "Cancel"));
        QVERIFY(run.dragWindow("b.docx", target, [&] { return run.windows() == Windows{"a.docx b.docx"}; }));
        QVERIFY(run.shows("b.docx", "b.docx") && run.shows("a.docx", "xa.docx"));
    }

    void tearOffThatIsRefusedLeavesNoWindow_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::newRow("2024 bar") << false;
        QTest::newRow("classic bar") << true;
    }

    void tearOffThatIsRefusedLeavesNoWindow()
    {
        QFETCH(bool, classic);
        test::DraggingRun run;
        if (classic)
            test::setSwitches({{"DrovTabBar2024", true}});
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        // Makes sure that the row got the bar it names before anything is dragged, as both rows
        // would otherwise test the same one.
        QCOMPARE(bool(run.find("ZDrovTabBarImpl")), classic);
        QVERIFY(run.shows("a.docx", "a.docx"));
        run.type("x");
        QVERIFY(run.awaitEditing("xa.docx"));

        // The process asks about a.docx first, and refuses the move while it asks.
        const pid_t process = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        QVERIFY2(test::stopProcess(process), "The document process did not stop");
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton));
        // The tear-off succeeds on the screen while the process is stopped; the refusal comes only
        // after SIGCONT, and the tab then has to return to its old place behind a.docx.
        QVERIFY(run.tearOff("b.docx"));
        kill(process, SIGCONT);

        E2E_COMPARE(run.windows(), Windows{"a.docx b.docx"});
        QVERIFY(!run.find("DragPicture"));
        QVERIFY(run.click("QAbstractButton", "Cancel"));
        QVERIFY(run.shows("b.docx", "b.docx") && run.shows("a.docx", "xa.docx"));
        // The tab can still be torn off.
        QVERIFY(run.tearOff("b.docx"));
        E2E_COMPARE(run.windows(), (Windows{"a.docx", "b.docx"}));
        QVERIFY(run.awaitEditing("b.docx"));
    }

    // Stopping the process first leaves the move unanswered when the kill comes, so the shell has
    // to take the tab back without any reply.
    void processDiesWhileItsTabIsTornOff()
    {
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        const pid_t process = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        QVERIFY2(test::stopProcess(process), "The document process did not stop");
        QVERIFY(run.tearOff("b.docx"));
        kill(process, SIGKILL);
        E2E_COMPARE(run.windows(), Windows{"a.docx b.docx"});
        QVERIFY(!run.find("DragPicture"));
    }
};

// Supplies the main function that runs the class. The .moc include after it is needed because a
// Q_OBJECT class is defined in a .cpp file.
DROV_GUI_TEST_MAIN(TestTabDragging)
#include "tst_tabdragging.moc"
