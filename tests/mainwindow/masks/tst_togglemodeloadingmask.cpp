/*
 * Exercises the loading mask directly on a window, with no writer involved. Showing it disables
 * the window and its shortcuts; hiding it, letting it time out or deleting it has to undo that.
 * The remaining tests cover the tip text and the snapshot that prepare() takes before it calls
 * back.
 */
#include "mainwindow/commands/zdrovshortcuts.h"
#include "mainwindow/masks/zdrovtogglemodeloadingmask.h"
#include "os/x11/windowlock.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

#include <QSignalSpy>

class TestToggleModeLoadingMask : public QObject
{
    Q_OBJECT

    static bool windowEnabled(const test::TabbedWindow &window) { return os::isWindowEnabled(window->winId()); }

    // The mask may not be visible yet on return, so callers wait for it. It is not freed here; a
    // test that needs it gone deletes it.
    static ZDrovToggleModeLoadingMask *shownMask(const test::TabbedWindow &window)
    {
        auto *mask = new ZDrovToggleModeLoadingMask(window.get());
        // Unlike geometry(), frameGeometry() includes the window manager's frame, so the title bar
        // is covered too.
        mask->setGeometry(window->frameGeometry());
        mask->showMask();
        return mask;
    }

private slots:
    void tipText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        QTest::newRow("mode 0") << 0 << ""
                                << "Switching to collaborative mode";
        QTest::newRow("mode 1") << 1 << ""
                                << "Closing collaborative mode";
        QTest::newRow("mode 3") << 3 << ""
                                << "Switching to collaborative mode";
        // Mode 1 alone would give "Closing collaborative mode", so this row shows that a text of
        // its own wins over the mode.
        QTest::newRow("own text") << 1 << "enter face to face"
                                  << "enter face to face";
    }

    void tipText()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ZDrovToggleModeLoadingMask mask(nullptr);
        mask.updateTipText(mode, text);
        QCOMPARE(mask.tipText(), shown);
    }

    void locksTheWindowWhileShown()
    {
        test::TabbedWindow window;
        window.addTab("document");
        ZDrovShortcuts *shortcuts = window->shortcuts();
        QVERIFY(shortcuts->isEnableShortcuts());
        ZDrovToggleModeLoadingMask *mask = shownMask(window);
        QSignalSpy hidden(mask, &ZDrovToggleModeLoadingMask::beforeHide);
        BECOMES(mask->isVisible(), true);
        QVERIFY(!shortcuts->isEnableShortcuts());
        QVERIFY(!windowEnabled(window));

        mask->hideLoadingMask("Default");
        // Compared without waiting: the signal has to be emitted within the call, with the
        // caller's reason as its argument, while the hiding itself may take longer.
        QCOMPARE(hidden.size(), 1);
        QCOMPARE(hidden[0][0].toString(), "Default");
        BECOMES(mask->isVisible(), false);
        QVERIFY(shortcuts->isEnableShortcuts());
        QVERIFY(windowEnabled(window));

        // Hidden, it ignores another close.
        mask->hideLoadingMask("Default");
        QCOMPARE(hidden.size(), 1);
        delete mask;
        // Deleting a mask that is already hidden must leave the window as it is.
        QVERIFY(windowEnabled(window));
    }

    void keepsShortcutsThatWereOff()
    {
        test::TabbedWindow window;
        // The mask has to put back the state it found. One that simply turned shortcuts on when
        // hiding would pass the test above and fail here.
        window->shortcuts()->setEnableShortcuts(false);
        ZDrovToggleModeLoadingMask *mask = shownMask(window);
        BECOMES(mask->isVisible(), true);
        mask->hideLoadingMask("Default");
        BECOMES(mask->isVisible(), false);
        QVERIFY(!window->shortcuts()->isEnableShortcuts());
        window->shortcuts()->setEnableShortcuts(true);
    }

    void replacedWhileShownGivesTheWindowBack()
    {
        test::TabbedWindow window;
        ZDrovToggleModeLoadingMask *mask = shownMask(window);
        BECOMES(mask->isVisible(), true);
        QVERIFY(!windowEnabled(window));
        // Nothing has hidden the mask, so its destructor alone must release the window, and at
        // once, as the checks do not wait.
        delete mask;
        QVERIFY(window->shortcuts()->isEnableShortcuts());
        QVERIFY(windowEnabled(window));
    }

    void timesOut()
    {
        test::TabbedWindow window;
        ZDrovToggleModeLoadingMask *mask = shownMask(window);
        QStringList order;
        connect(mask, &ZDrovToggleModeLoadingMask::timeout, this, [&order] { order << "timeout"; });
        connect(mask, &ZDrovToggleModeLoadingMask::beforeHide, this,
                [&order](const QString &reason) { order << reason; });
        // Set before delayedHide() starts the wait, so that the test takes 50 ms and not the
        // mask's usual interval.
        mask->setDelayHideInterval(50);
        mask->delayedHide();
        // One entry comes from the timeout signal, the other is the reason that beforeHide passes
        // on.
        BECOMES(order, (QStringList{"timeout", "timeout"}));
        BECOMES(mask->isVisible(), false);
        QVERIFY(windowEnabled(window));
        // Deleted while order still exists, because its connections write to that local. Locals go
        // in reverse order, so the window would outlive the list.
        delete mask;
    }

    void preparesWithoutPages()
    {
        test::TabbedWindow window;
        // Declared after the window and therefore destroyed before it, so the window still exists
        // while the mask's destructor runs.
        ZDrovToggleModeLoadingMask mask(window.get());
        int done = 0;
        // With no page to picture, the callback runs before prepare() returns, exactly once, and
        // the snapshot stays null. The mask without a window below behaves alike and takes the
        // shared counter from 1 to 2.
        mask.prepare([&done] { ++done; });
        QCOMPARE(done, 1);
        QVERIFY(mask.snapshot().isNull());

        ZDrovToggleModeLoadingMask orphan(nullptr);
        orphan.prepare([&done] { ++done; });
        QCOMPARE(done, 2);
    }

    void preparesAPicture()
    {
        test::TabbedWindow window;
        window.addTab("document");
        ZDrovToggleModeLoadingMask mask(window.get());
        int done = 0;
        mask.prepare([&done] { ++done; });
        // With a tab present the callback may come later, so it is waited for.
        BECOMES(done, 1);
        // Only the size is compared, with a fresh grab of the whole window.
        QCOMPARE(mask.snapshot().size(), window->grab().size());
    }
};

DROV_APP_TEST_MAIN(TestToggleModeLoadingMask, test::ShellApplication)
#include "tst_togglemodeloadingmask.moc"
