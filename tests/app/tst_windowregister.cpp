/*
 * Exercises the application's register of main windows: their order, the signals on closing, the
 * snapshot restored after a cancelled opening, and the modal and lock states that disable them.
 * The first entry of the register is the current window, and new windows join at the end. Tests
 * that depend on the window manager use shownWindow, which returns once the window is active; the
 * others work on windows that are never shown. The application object is shared, so cleanup
 * empties the register, and a test has to release the modal requests and locks it takes.
 */
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windowlock.h"
#include "os/x11/windows.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QDialog>
#include <QtTest>

namespace {

using Windows = QList<ZDrovMainWindow *>;
constexpr int Writer = ZDrovPluginWidget::pageArdo;
constexpr int Spreadsheet = ZDrovPluginWidget::pageCalq;

ZDrovMainWindow *shownWindow()
{
    ZDrovMainWindow *window = drovApp->newDrovMainWindow();
    window->resize(800, 600);
    window->show();
    // On a busy machine the window manager can pass over a request that it gets while it maps the window, and it
    // keeps the focus where it was; so the request is made again until it takes.
    constexpr int RequestPatience = 1000;
    bool active = false;
    if (QTest::qWaitForWindowExposed(window, test::Patience)) {
        QElapsedTimer clock;
        clock.start();
        // Each attempt waits up to 1000 ms for the activation, and the requests go on until the
        // overall patience has run out.
        while (!active && clock.elapsed() < test::Patience) {
            os::activateWindow(window->winId());
            active = QTest::qWaitForWindowActive(window, RequestPatience);
        }
    }
    // A helper that returns a value cannot use QVERIFY, so a window without the focus ends the
    // whole run here.
    if (!active)
        qFatal("The window did not become active");
    return window;
}

/// The managed windows front first, the active one and the keyboard's, for a failure to show.
QString describeStack(const ZDrovMainWindow *anchor)
{
    const auto hex = [](os::WindowId window) { return "0x" + QString::number(window, 16); };
    QStringList stack;
    for (const os::WindowId window : os::windowsInStackingOrder())
        stack << hex(window);
    return QString("anchor %1; front first %2; active %3; keyboard in %4")
        .arg(hex(anchor->winId()), stack.join(' '), hex(os::activeWindow()), hex(os::focusWindow()));
}

} // namespace

class WindowRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    // The signal spies record window pointers as variants, which needs the pointer type to be
    // registered.
    void initTestCase() { qRegisterMetaType<ZDrovMainWindow *>(); }

    void cleanup()
    {
        for (ZDrovMainWindow *window : drovApp->mainWindows()) {
            // Taken out of the register first, so that the application holds no entry for the
            // window while it is destroyed.
            drovApp->removeMainWindow(window);
            delete window;
        }
    }

    void stackFollowsActivation()
    {
        ZDrovMainWindow *a = drovApp->newDrovMainWindow();
        ZDrovMainWindow *b = drovApp->newDrovMainWindow();
        ZDrovMainWindow *c = drovApp->newDrovMainWindow();
        QCOMPARE(drovApp->mainWindows(), (Windows{a, b, c}));

        const QSignalSpy changed(drovApp, &ZDrovApplication::currentMainWindowChanged);
        // From a, b, c the order goes to a, b, c, then b, a, c, then c, b, a, and the repeated c
        // leaves it. The front entry changed twice, so two signals are due.
        for (ZDrovMainWindow *window : {a, b, c, c})
            drovApp->bringFrontMainWindow(window);
        QCOMPARE(drovApp->mainWindows(), (Windows{c, b, a}));
        QCOMPARE(changed.size(), 2);

        // Sending b back gives c, a, b with c still current, so nothing is announced. Sending c
        // back then makes a the current window, which the signal carries.
        drovApp->sentBackMainWindow(b);
        QCOMPARE(changed.size(), 2);
        drovApp->sentBackMainWindow(c);
        QCOMPARE(drovApp->mainWindows(), (Windows{a, b, c}));
        QCOMPARE(changed.last().first().value<ZDrovMainWindow *>(), a);
    }

    void onlyTheLastWindowIsAnnouncedAsSuch()
    {
        const std::unique_ptr<ZDrovMainWindow> first(drovApp->newDrovMainWindow());
        const std::unique_ptr<ZDrovMainWindow> last(drovApp->newDrovMainWindow());
        QStringList heard;
        // Declared after the list and the windows and therefore destroyed before them, which ends
        // the connections before the windows go.
        const QObject listener;
        connect(drovApp, &ZDrovApplication::lastMainWindowAboutQueryClose, &listener, [&] { heard << "query"; });
        connect(drovApp, &ZDrovApplication::mainWindowAboutRemove, &listener, [&] { heard << "about"; });
        connect(drovApp, &ZDrovApplication::mainWindowRemoved, &listener, [&] { heard << "removed"; });
        connect(drovApp, &ZDrovApplication::lastMainWindowClosed, &listener, [&] { heard << "last"; });

        for (ZDrovMainWindow *window : {first.get(), last.get()}) {
            emit window->aboutQueryClose();
            drovApp->removeMainWindow(window);
        }
        // The first window's query is not announced because another window remains. The second
        // one's is, and its removal is followed by the closing signal.
        QCOMPARE(heard.join(' '), "about removed query about removed last");
    }

    void destroyedWindowDoesNotKeepTheProcessRunning()
    {
        const std::unique_ptr<ZDrovMainWindow> window(drovApp->newDrovMainWindow());
        delete drovApp->newDrovMainWindow();
        // The snapshot names windows by their address in hexadecimal. One address alone shows that
        // the deleted window left the register without being removed explicitly.
        QCOMPARE(drovApp->encodeMainWindowStackSnapshot(), QString::number(quintptr(window.get()), 16));

        const QSignalSpy lastClosed(drovApp, &ZDrovApplication::lastMainWindowClosed);
        drovApp->removeMainWindow(window.get());
        QCOMPARE(lastClosed.size(), 1);
    }

    void windowHearsItsFirstShowLater()
    {
        const std::unique_ptr<ZDrovMainWindow> window(drovApp->newDrovMainWindow());
        // Disconnecting succeeds only if there was a connection, so this shows that the
        // application listens for the first show of a window it made.
        QVERIFY(QObject::disconnect(window.get(), &ZDrovMainWindow::mainWindowFirstShown, nullptr, nullptr));
    }

    void furtherWindowIsCascadedAndGrouped_data()
    {
        QTest::addColumn<bool>("goneInFront");
        QTest::newRow("cascaded from the current window") << false;
        // The current window is the first entry, and there is none while that has gone.
        QTest::newRow("placed anew behind a window that has gone") << true;
    }

    void furtherWindowIsCascadedAndGrouped()
    {
        QFETCH(bool, goneInFront);
        const ZDrovMainWindow *first = shownWindow();
        const QRect place = first->geometry();
        if (goneInFront) {
            ZDrovMainWindow *gone = drovApp->newDrovMainWindow();
            // Put in front and then deleted, this window takes the place of the current one with
            // it, so there is no position to cascade from.
            drovApp->bringFrontMainWindow(gone);
            delete gone;
        }
        drovApp->createDrovMainWindow();
        const ZDrovMainWindow *second = drovApp->currentDrovMainWindow();
        QVERIFY(second != first);
        // A cascaded window has the size of the first and lies 48 to the right and 18 below it;
        // one placed anew must differ from that.
        QCOMPARE(second->geometry() == place.translated(48, 18), !goneInFront);
        QTRY_COMPARE(os::windowClass(second->winId()).name, "Tolvane.Rizoze.ZDrovane");
    }

    void restoreKeepsWindowsMadeSinceTheSnapshot()
    {
        ZDrovMainWindow *a = drovApp->newDrovMainWindow();
        ZDrovMainWindow *b = drovApp->newDrovMainWindow();
        ZDrovMainWindow *anchor = drovApp->newDrovMainWindow();
        // Entries that are no number, empty, zero or the address of no window stand before the
        // real ones, and the restore has to pass over them.
        anchor->setProperty("documentIndividualWinStackSnapshot",
                            "nonsense,,0,1234," + drovApp->encodeMainWindowStackSnapshot());
        drovApp->beginOpenCancelStackRestore(anchor);

        ZDrovMainWindow *later = drovApp->newDrovMainWindow();
        drovApp->bringFrontMainWindow(b);
        drovApp->bringFrontMainWindow(later);
        drovApp->restoreMainWindowAfterOpenCancel(b);
        // Before the restore the order is later, b, a, anchor. The anchor comes first, a and b
        // follow as in the snapshot, and the window that the snapshot does not know goes to the
        // end.
        QCOMPARE(drovApp->mainWindows(), (Windows{anchor, a, b, later}));

        // Once the delayed step has run, the snapshot is spent.
        QTRY_VERIFY((drovApp->bringFrontMainWindow(later), drovApp->restoreMainWindowAfterOpenCancel(b),
                     drovApp->currentDrovMainWindow() == later));
    }

    void restoreBringsTheAnchorToTheFront()
    {
        ZDrovMainWindow *anchor = shownWindow();
        drovApp->beginOpenCancelStackRestore(anchor);
        drovApp->bringFrontMainWindow(shownWindow());
        drovApp->restoreMainWindowAfterOpenCancel(anchor);
        QCOMPARE(drovApp->currentDrovMainWindow(), anchor);
        // The register changes at once, but the window manager restacks in its own time, so the
        // real stacking order is polled.
        const auto inFront = [anchor] { return os::windowsInStackingOrder().value(0) == anchor->winId(); };
        QVERIFY2(QTest::qWaitFor(inFront, test::Patience), qPrintable(describeStack(anchor)));
    }

    void modalRequestsAreCountedByPageType()
    {
        ZDrovMainWindow *window = shownWindow();
        const QSignalSpy changed(drovApp, &ZDrovApplication::modalChanged);
        const QSignalSpy left(drovApp, &ZDrovApplication::sigLeaveModal);
        // Four requests make one modal state, so only the first is announced.
        for (const int type : {Writer, Writer, Writer, Spreadsheet})
            drovApp->setModal(type, true, false, 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(drovApp->modalMainWindow(), window);
        QVERIFY(!drovApp->isWindowEnabled(window));

        // Drops all three requests of the Writer type together, which leaves the single one of the
        // other type and so level 1.
        drovApp->removePageModal(Writer);
        QCOMPARE(drovApp->getModalLevel(), 1);
        QVERIFY(drovApp->getModal() && !drovApp->hasPageModal(Writer) && drovApp->hasPageModal(Spreadsheet));

        drovApp->setModal(Spreadsheet, false, false, 0);
        QCOMPARE(changed.size(), 2);
        QVERIFY(!drovApp->getModal() && !drovApp->modalMainWindow() && drovApp->isWindowEnabled(window));
        // Leaving the modal state is signalled later than the change itself.
        QTRY_COMPARE(left.size(), 1);

        // A release without a request must leave the level at 0; a level of -1 would swallow the
        // next request.
        drovApp->setModal(Spreadsheet, false, false, 0);
        QCOMPARE(drovApp->getModalLevel(), 0);
    }

    void modalStateLendsRepaintingAndFreezesNobody()
    {
        ZDrovMainWindow *suspended = shownWindow();
        // The window suspends its own repainting. While a modal dialog is up it gets repainting
        // back, and afterwards the suspension has to return.
        suspended->addDisableUpdate();
        QVERIFY(!suspended->updatesEnabled());

        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        QTRY_VERIFY(suspended->updatesEnabled());
        const ZDrovMainWindow *newcomer = drovApp->newDrovMainWindow();

        dialog.hide();
        QTRY_VERIFY(!suspended->updatesEnabled());
        // This window came during the modal state and never suspended anything, so the end of that
        // state must not suspend it.
        QVERIFY(newcomer->updatesEnabled());
    }

    void locksNestAndSpareWindowsThatOthersDisabled()
    {
        const ZDrovMainWindow *window = shownWindow();
        const ZDrovMainWindow *disabled = shownWindow();
        // Disabled at the window system and not through the application, so releasing the
        // application's locks must not enable it.
        os::setWindowEnabled(disabled->winId(), false);

        drovApp->updateWindowBlockState(true);
        drovApp->updateWindowBlockState(true);
        drovApp->updateWindowBlockState(false);
        // After two locks and one release the window is still blocked, but only at the window
        // system: Qt's own enabled flag stays set.
        QVERIFY(!drovApp->isWindowEnabled(window) && window->isEnabled());
        drovApp->updateWindowBlockState(false);
        QVERIFY(drovApp->isWindowEnabled(window));
        QVERIFY(!drovApp->isWindowEnabled(disabled));
    }

    void windowMadeWhileOthersAreLockedCanBeLockedLater()
    {
        drovApp->updateWindowBlockState(true);
        // Made under a lock that was taken before it existed. The release that follows must not
        // leave it with a count that makes the next lock miss it.
        const ZDrovMainWindow *window = shownWindow();
        drovApp->updateWindowBlockState(false);

        drovApp->updateWindowBlockState(true);
        QVERIFY(!drovApp->isWindowEnabled(window));
        drovApp->updateWindowBlockState(false);
        QVERIFY(drovApp->isWindowEnabled(window));
    }

    void lockTakenDuringAModalStateOutlastsIt()
    {
        const ZDrovMainWindow *window = shownWindow();
        drovApp->setModal(Writer, true, false, 0);
        drovApp->updateWindowBlockState(true);
        // The modal request and the lock each block the window, so ending the first one leaves it
        // blocked until the second is released too.
        drovApp->setModal(Writer, false, false, 0);
        QVERIFY(!drovApp->isWindowEnabled(window));
        drovApp->updateWindowBlockState(false);
        QVERIFY(drovApp->isWindowEnabled(window));
    }
};

DROV_APP_TEST_MAIN(WindowRegisterTest, test::ShellApplication)
#include "tst_windowregister.moc"
