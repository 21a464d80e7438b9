/*
 * Tests a main window's keyboard shortcuts along the two ways by which a key arrives: typed into
 * the window, or forwarded by a document process through the process host's signal.
 * CountingShortcut tells whether a shortcut ran, and the tests vary what decides that: the current
 * window, a hidden tab bar, modal dialogs and a locked window. Others cover the shortcut list, the
 * system menu, the options for a new tab and keys set by remote configuration. Modal state, the
 * hidden tab bar and a held Ctrl key reach beyond one window, so each test that sets them undoes
 * them.
 */
#include "mainwindow/commands/newtaboptions.h"
#include "mainwindow/commands/zdrovshortcut.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "os/x11/windowlock.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QDialog>
#include <QMenu>

namespace {

// Enters itself in its window's list on construction, so creating one is enough to make Ctrl+K
// count there.
class CountingShortcut : public ZDrovShortcut
{
public:
    explicit CountingShortcut(ZDrovMainWindow *window)
        : ZDrovShortcut("Ctrl+K", window)
    {
        window->shortcuts()->addShortcut(this);
    }

    void execute() override { ++runs; }

    int runs = 0;
};

// Imitates a key pressed in a document process. Several tests compare a run count right after the
// call, so they count on the shortcut acting before the signal returns.
void forward(const QString &key)
{
    emit drovApp->processHost()->shortcutsActivated(key);
}

// Gives an empty title while there is no current tab, so that it can be polled while tabs change.
QString currentTitle(const test::TabbedWindow &window)
{
    const ZDrovTab *tab = window->tabBar()->currentTab();
    return tab ? tab->text() : QString();
}

} // namespace

class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void cyclingWrapsAndSkips()
    {
        const test::TabbedWindow window;
        window.addTab("a");
        window.addTab("account", ZDrovPage::pageUserCenter);
        window.addTab("hidden")->setVisible(false);
        window.addTab("b");
        window.addTab("c");
        // Starting from "c", the first step back reaches "b". The next passes over the hidden tab
        // and the account page to "a", and the third wraps round to "c".
        for (const char *expected : {"b", "a", "c"}) {
            test::pressKeys("ctrl+shift+Tab");
            BECOMES(currentTitle(window), expected);
        }
    }

    void quickSwitchReturnsUnlessCtrlIsHeld()
    {
        const test::TabbedWindow window;
        for (const char *title : {"a", "b", "c"})
            window.addTab(title);
        // The tab added last has to be current first, because the switches below are counted from
        // it.
        BECOMES(currentTitle(window), "c");
        // With Ctrl up, each forwarded key returns to the tab used before: from "c" to "b", then
        // from "b" to "c".
        for (const char *expected : {"b", "c"}) {
            forward("Ctrl+Tab");
            BECOMES(currentTitle(window), expected);
        }
        // The key is held down for the whole display, not just for this window. With it down, the
        // switch from "c" goes on to "a" instead of back to "b".
        test::xdotool({"keydown", "ctrl"});
        // A failed check returns from the function at once; the guard still releases Ctrl, which
        // would otherwise stay down for the tests that follow.
        const auto release = qScopeGuard([] { test::xdotool({"keyup", "ctrl"}); });
        forward("Ctrl+Tab");
        BECOMES(currentTitle(window), "a");
    }

    void closesTheCurrentTab()
    {
        const test::TabbedWindow window;
        const QPointer<ZDrovSubPage> kept = window.addTab("a");
        const QPointer<ZDrovSubPage> closed = window.addTab("b");
        test::pressKeys("ctrl+w");
        // The pointer turns null when the page is destroyed, which may come some time after the
        // key, hence the wait.
        EVENTUALLY(!closed);
        QVERIFY(kept);
    }

    void forwardedKeysReachTheCurrentWindowWhileItShowsTabs()
    {
        const test::TabbedWindow behind;
        const test::TabbedWindow front;
        // The same key is registered in both windows, so a key that went to the wrong one would
        // show in the idle counter.
        const auto *idle = new CountingShortcut(behind.get());
        const auto *used = new CountingShortcut(front.get());
        forward("Ctrl+K");
        QCOMPARE(used->runs, 1);

        emit drovApp->processHost()->sendCommand(0, "common/hideTabBar/hide");
        // While the tab bar is hidden neither way in may run the shortcut, so the count stays at 1
        // until the bar is shown again.
        forward("Ctrl+K");
        QTest::keyClick(front.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(used->runs, 1);

        emit drovApp->processHost()->sendCommand(0, "common/hideTabBar/show");
        QTest::keyClick(front.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(used->runs, 2);
        QCOMPARE(idle->runs, 0);
    }

    // Under a modal dialog neither a key typed into the window behind it nor one that a document forwards acts: the
    // shell's own dialog, and the state in which a document's question holds the whole application.
    void keysWaitWhileADialogIsModal()
    {
        const test::TabbedWindow window;
        const auto *shortcut = new CountingShortcut(window.get());
        const QPointer<ZDrovSubPage> kept = window.addTab("a");
        // Four keys in a row: the first two would raise the counter, Ctrl+W would close the tab
        // and Alt+F4 the window, which is what the three checks after both rounds look for.
        const auto pressBoth = [&] {
            QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
            forward("Ctrl+K");
            forward("Ctrl+W");
            forward("Alt+F4");
        };
        {
            // The inner scope destroys the dialog before the second round, so each kind of
            // modality is tried on its own.
            QDialog dialog(window.get());
            dialog.open();
            pressBoth();
        }
        drovApp->setModal(ZDrovPluginWidget::invalidWidgetType, true, false, 0);
        pressBoth();
        // This state belongs to the application and has to be taken back, or it would hold up
        // later tests as well.
        drovApp->setModal(ZDrovPluginWidget::invalidWidgetType, false, false, 0);
        QCOMPARE(shortcut->runs, 0);
        QVERIFY(kept);
        QVERIFY(!window->isClosing());

        // Shows that the shortcut was merely held back: once nothing is modal the same key runs
        // it.
        forward("Ctrl+K");
        QCOMPARE(shortcut->runs, 1);
    }

    // A dialog that holds only its own window leaves another window to its user: it takes that window's keys and its
    // shortcuts act, and the dialog does not come forward when the user turns to it.
    void aWindowsDialogLeavesTheOtherWindowsKeys()
    {
        const test::TabbedWindow held;
        const test::TabbedWindow free;
        const auto *waiting = new CountingShortcut(held.get());
        const auto *used = new CountingShortcut(free.get());
        QDialog dialog(held.get());
        dialog.open();
        // The dialog must really be active first, as otherwise turning to the other window would
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&dialog, test::Patience));

        free->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(free.get(), test::Patience));
        QTest::keyClick(free.get(), Qt::Key_K, Qt::ControlModifier);
        forward("Ctrl+K");
        // One run for the typed key and one for the forwarded key.
        QCOMPARE(used->runs, 2);
        QCOMPARE(waiting->runs, 0);
        // The toolkit would have the dialog forward within a second of the activation.
        QVERIFY(!QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, 1000));
    }

    void theListHoldsOnlyLiveShortcuts()
    {
        const test::TabbedWindow window;
        ZDrovShortcuts *shortcuts = window->shortcuts();
        const int builtIn = shortcuts->count();
        // Deleting a shortcut has to take it off the list, so of the two made here one is left,
        // and the count grows by 1.
        delete new CountingShortcut(window.get());
        new CountingShortcut(window.get());
        QCOMPARE(shortcuts->count(), builtIn + 1);
        shortcuts->removeShortcut(nullptr);
        QCOMPARE(shortcuts->count(), builtIn + 1);
        for (int index = 0; index < shortcuts->count(); ++index)
            QVERIFY(shortcuts->shortcutAt(index));
        // An index equal to the count is past the end and gives null.
        QVERIFY(!shortcuts->shortcutAt(shortcuts->count()));
    }

    void systemMenuMaximises()
    {
        const test::TabbedWindow window;
        QStringList disabled;
        // Set up before the key is forwarded, because the menu is already open and waiting when
        // the timer fires. The X typed there picks the entry and lets forward() return with the
        // list filled.
        QTimer::singleShot(0, this, [&] {
            QWidget *menu = QApplication::activePopupWidget();
            for (const QAction *action : menu->actions()) {
                // iconText() drops the mnemonic's ampersand, so the entry compares equal to plain
                // "Restore".
                if (!action->isEnabled())
                    disabled << action->iconText();
            }
            QTest::keyClick(menu, Qt::Key_X);
        });
        forward("specialkey_sysmenu");
        QCOMPARE(disabled, QStringList{"Restore"});
        EVENTUALLY(window->isMaximized());
    }

    // The window manager leaves the close key to the window for a moment whenever the keyboard's map changes. Pressed
    // in a document then, it closes the window that holds the document, and only that one; as the window manager's
    // close, also while the document has hidden the tab bar and with it the window's shortcuts.
    void closeKeyOfADocumentClosesItsWindow_data()
    {
        QTest::addColumn<bool>("tabBarHidden");
        QTest::newRow("tabs shown") << false;
        QTest::newRow("tab bar hidden") << true;
    }

    void closeKeyOfADocumentClosesItsWindow()
    {
        QFETCH(bool, tabBarHidden);
        const test::TabbedWindow behind;
        const test::TabbedWindow front;
        if (tabBarHidden)
            emit drovApp->processHost()->sendCommand(0, "common/hideTabBar/hide");
        // Created for both rows and run even after a failed check, so that a hidden tab bar is not
        // left to the next test.
        const auto show = qScopeGuard([] { emit drovApp->processHost()->sendCommand(0, "common/hideTabBar/show"); });
        forward("Alt+F4");
        // The window is gone when the holder gives null; the close may take a while after the key.
        EVENTUALLY(!front.get());
        QVERIFY(behind.get() && behind->isVisible());
    }

    // A window locked while something else asks, as the switch of the tab bar's kind locks it, refuses the window
    // manager's close, and so the close key that a document forwards.
    void lockedWindowKeepsTheCloseKeyOfADocument()
    {
        const test::TabbedWindow window;
        os::setWindowEnabled(window->winId(), false);
        // If the window did close, there is nothing left to unlock, and the guard must not touch
        // it.
        const auto unlock = qScopeGuard([&] {
            if (window.get())
                os::setWindowEnabled(window->winId(), true);
        });
        forward("Alt+F4");
        // Delivers what was queued, so that a close that had only been posted would be noticed by
        // the check.
        QCoreApplication::sendPostedEvents();
        QVERIFY(window.get() && window->isVisible() && !window->isClosing());
    }

    void newTabFollowsTheKindOfPage()
    {
        const test::TabbedWindow window;
        // A mind map asks for a new file of its own type, while the other page asks for a blank
        // tab and its options have no "fileType" at all.
        QCOMPARE(newTabOptionsFor(window.addTab("map", ZDrovPage::pageProcesson_Mind)->page()),
                 (QVariantMap{{"fileType", "pof"}, {"isNewFile", true}, {"isNewBlank", false}}));
        QCOMPARE(newTabOptionsFor(window.addTab("help")->page()),
                 (QVariantMap{{"isNewFile", false}, {"isNewBlank", true}}));
    }

    void configurableKeysArriveOnceAndAreRemembered()
    {
        constexpr qint64 Module = 84551;
        const test::TabbedWindow window;
        ZDrovShortcuts *shortcuts = window->shortcuts();
        const int builtIn = shortcuts->count();
        // "switchSkin" has no shortcut until the configuration below enables it, so its key cannot
        // be changed yet, unlike that of "showWindow".
        QVERIFY(!shortcuts->updateShortcutKey("switchSkin", "Ctrl+J"));
        QVERIFY(shortcuts->updateShortcutKey("showWindow", "Ctrl+Alt+J"));

        QJsonObject switches{
            {"enableShortcut", true}, {"enableShortcut_switchSkin", true}, {"enableShortcut_docAi", 1}};
        QVERIFY(test::deliverRemoteGroup(Module, switches));
        switches.insert("enableShortcut_backupCenter", true);
        QVERIFY(test::deliverRemoteGroup(Module, switches));
        // The single addition is "switchSkin". The second delivery neither adds it again nor
        // brings in "backupCenter", and the number 1 for "docAi" adds nothing either.
        QCOMPARE(shortcuts->count(), builtIn + 1);

        // An empty key is refused. After the change to Ctrl+J, Ctrl+Alt+/ must not find a
        // shortcut.
        QVERIFY(!shortcuts->updateShortcutKey("switchSkin", {}));
        QVERIFY(shortcuts->updateShortcutKey("switchSkin", "Ctrl+J"));
        QVERIFY(!shortcuts->findShortcut("Ctrl+Alt+/"));
        // A window opened afterwards gets the changed key, so the key is remembered beyond the
        // window in which it was set.
        const test::TabbedWindow later;
        EVENTUALLY(later->shortcuts()->findShortcut("Ctrl+J"));

        // Once taken off the list, the shortcut can no longer be given another key.
        shortcuts->removeShortcut(shortcuts->findShortcut("Ctrl+J"));
        QVERIFY(!shortcuts->updateShortcutKey("switchSkin", "Ctrl+L"));
    }
};

DROV_APP_TEST_MAIN(TestShortcuts, test::ShellApplication)
#include "tst_shortcuts.moc"
