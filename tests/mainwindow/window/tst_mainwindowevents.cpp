/*
 * The tests send a main window what it would get from outside, such as window messages, clicks and
 * the end of the splash, and watch its signals, the event trace and the widgets or windows that
 * should hear of it. The application starts with a tracing switch on its command line. Events are
 * written only when a consumer's file exists, which the first test creates. The windows opened
 * there stay open for the tests after it, so the order of the tests matters.
 */
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "exam/examhost.h"
#include "mainwindow/window/eventtracing.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/system/windowmessage.h"

#include <QMouseEvent>
#include <QScopeGuard>

namespace {

/// The application of a start with event tracing on.
class TracedApplication : public test::ShellApplication
{
public:
    // QApplication keeps references to the argument count and list for its whole life, so both
    // have static storage, and the real arguments are ignored.
    TracedApplication(int &, char **)
        : ShellApplication(s_argc, s_argv)
    {
    }

private:
    // Writable arrays instead of string literals, as argv is a list of non-const char pointers.
    static inline char s_program[] = "ardo";
    static inline char s_switch[] = "/enableetw";
    static inline char *s_argv[] = {s_program, s_switch, nullptr};
    // The terminating null pointer is not counted.
    static inline int s_argc = 2;
};

// Drops the first two fields of each line and keeps the rest: "a b 400 2" becomes "400 2".
QStringList tracedEvents()
{
    QStringList events;
    for (const QString &line :
         QString(test::readFile(EventTracing::consumerFilePath())).split('\n', Qt::SkipEmptyParts))
        events << line.section(' ', 2);
    return events;
}

/// Notes the numbers of the window messages that reach it.
struct MessageReceiver : QWidget
{
    // Messages are addressed to a window id, so the widget needs a native window of its own.
    MessageReceiver() { setAttribute(Qt::WA_NativeWindow); }

    bool nativeEvent(const QByteArray &type, void *message, long *) override
    {
        if (const os::WindowMessage *arrived = os::windowMessage(type, message))
            received << arrived->message;
        // The message is only noted, and goes on to its normal handling.
        return false;
    }

    QList<quint32> received;
};

/// Notes where the presses that reach its widget land.
struct PressRecorder : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            positions << static_cast<QMouseEvent *>(event)->pos();
        // False lets the press continue to the widget.
        return false;
    }

    QList<QPoint> positions;
};

// Puts two signed 16-bit numbers into one message parameter. The casts to unsigned keep the sign
// of the low one out of the upper half: pack(-50, 140) gives 0x008CFFCE.
qint32 pack(int low, int high)
{
    return qint32(quint32(quint16(high)) << 16 | quint16(low));
}

} // namespace

class TestMainWindowEvents : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheFirstWindowFinishesTheStart()
    {
        // The spy needs the registered type to record the window pointer that the signal carries.
        qRegisterMetaType<ZDrovMainWindow *>();
        QSignalSpy announcements(drovApp, &ZDrovApplication::firstMainwindowShown);
        ZDrovMainWindow *first = drovApp->newDrovMainWindow();
        QSignalSpy firstShows(first, &ZDrovMainWindow::mainWindowFirstShown);
        // The flag belongs to the application's start and not to a window; creating a window does
        // not set it yet.
        QVERIFY(!ZDrovMainWindow::isFirstMainFristShown());
        first->show();
        QTRY_COMPARE(announcements.count(), 1);
        QVERIFY(ZDrovMainWindow::isFirstMainFristShown());
        // Without a consumer nothing may be written, and the file must not be created either.
        QVERIFY(!QFile::exists(EventTracing::consumerFilePath()));

        // An empty file stands for a consumer that is listening. Later tests count on it being
        // there.
        test::writeFile(EventTracing::consumerFilePath(), {});
        ZDrovMainWindow *second = drovApp->newDrovMainWindow();
        QSignalSpy secondShows(second, &ZDrovMainWindow::mainWindowFirstShown);
        second->show();
        QVERIFY(secondShows.wait());
        // Delivers what is still queued, so that a second announcement would be counted below.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(announcements.count(), 1);
        QCOMPARE(firstShows.count(), 1);
        // The first window was shown before the file existed, so these lines come from the second
        // one.
        QCOMPARE(tracedEvents(), (QStringList{"400 2", "400 3"}));
    }

    // The consumer's file is what a consumer makes: a link in its place, to a file of the user's, is not written
    // through, and a pipe there is not waited for. Both stay, and the event is not written.
    void whatIsNoConsumersFileStays_data()
    {
        QTest::addColumn<test::InPlace>("inPlace");
        QTest::newRow("a link to a file of the user's") << test::InPlace::LinkToUsersFile;
        QTest::newRow("a pipe") << test::InPlace::Pipe;
    }

    void whatIsNoConsumersFileStays()
    {
        QFETCH(test::InPlace, inPlace);
        const QString path = EventTracing::consumerFilePath();
        // The lines traced so far are kept and put back, as the guard also runs when a failed
        // check leaves the test early.
        const QString before = QFile::exists(path) ? QString(test::readFile(path)) : QString();
        const auto restored = qScopeGuard([&path, &before] {
            QFile::remove(path);
            test::writeFile(path, before.toUtf8());
        });
        QFile::remove(path);
        const QTemporaryDir home;
        const test::UsersThings users(home.path());
        QVERIFY(test::putInPlace(path, inPlace, users));
        // The result -1 says that the event was not written.
        QCOMPARE(EventTracing::writeEvent({400, 7}), -1);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        // The link is tested first, because isFile() follows it to the regular file behind it.
        QVERIFY(QFileInfo(path).isSymLink() || (QFileInfo(path).exists() && !QFileInfo(path).isFile()));
    }

    void endOfTheSplashRevealsTheWindow()
    {
        ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
        window->setFakeHide(true);
        QVERIFY(window->isFakeHidden());
        // The spy is set before the splash ends, but its signal may come later, hence the wait at
        // the end.
        QSignalSpy popUps(window, &ZDrovMainWindow::sigShowStartupPopWinFinish);
        window->onSplashFinished();
        QVERIFY(!window->isFakeHidden());
        QCOMPARE(tracedEvents().last(), "400 5");
        QTRY_COMPARE(popUps.count(), 1);
    }

    void localActivationReordersTheWindowsAtOnce()
    {
        ZDrovMainWindow *back = drovApp->mainWindows().last();
        back->localActivate();
        // Checked without waiting: the order has to change within the call, before the window
        // manager answers.
        QCOMPARE(drovApp->currentDrovMainWindow(), back);
    }

    void documentProcessAsksForATransition()
    {
        ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
        // The expected rectangle below is computed from this position, so the test waits until the
        // window is really there.
        window->setGeometry(100, 100, 800, 600);
        window->showToFront();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(window->mapToGlobal(QPoint()), QPoint(100, 100));
        QSignalSpy starts(window, &ZDrovMainWindow::contentAboutToUpdate);
        QSignalSpy ends(window, &ZDrovMainWindow::contentUpdated);
        const auto send = [window](quint32 message, quint32 wParam, qint32 lParam) {
            os::sendWindowMessage(window->winId(), message, wParam, lParam);
        };

        // An origin without a size is no area yet, so the start that follows must not be
        // announced.
        send(WindowMessage::TransitionOrigin, 0, pack(-50, 140));
        send(WindowMessage::ContentTransition, 1, 1);
        QCOMPARE(starts.count(), 0);

        send(WindowMessage::TransitionSize, 0, pack(300, 200));
        send(WindowMessage::ContentTransition, 1, 1);
        send(WindowMessage::ContentTransition, 0, 0);
        // In window coordinates the area would start at -50 - 100 = -150 and be 300 wide. The 50
        // pixels left of the screen are cut off, which leaves x = -100 and a width of 250; the y
        // is 140 - 100 = 40.
        const QRect onScreen(-100, 40, 250, 200);
        // value() gives an empty list when there was no signal, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(starts.value(0), (QVariantList{onScreen, true}));
        QCOMPARE(ends.value(0), QVariantList{onScreen});
    }

    // A document that holds the pointer passes on a left press that lands below the header bar; a message without the
    // button's bit passes nothing on.
    void aPressFromTheDocumentReachesTheWidgetUnderIt()
    {
        ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
        window->setGeometry(100, 100, 800, 600);
        window->showToFront();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget target(window);
        target.setGeometry(20, 300, 100, 100);
        target.show();
        // The widget has to be the topmost one at the point, since the press goes to whatever lies
        // under it.
        target.raise();
        PressRecorder presses;
        target.installEventFilter(&presses);

        const QPoint global = target.mapToGlobal(QPoint(7, 9));
        os::sendWindowMessage(window->winId(), WindowMessage::StartCaptionDrag, 0, pack(global.x(), global.y()));
        QVERIFY(presses.positions.isEmpty());
        // The press is delivered before the send returns, and the global point comes back as (7,
        // 9) in the widget's own coordinates.
        os::sendWindowMessage(window->winId(), WindowMessage::StartCaptionDrag, 1, pack(global.x(), global.y()));
        QCOMPARE(presses.positions, QList<QPoint>{QPoint(7, 9)});
    }

    // Bringing forward the window whose document holds the keyboard leaves the keyboard there, also once the window
    // manager has answered everything that the window asked of it.
    void theDocumentKeepsTheKeyboardWhenItsWindowComesForward()
    {
        ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
        window->showToFront();
        QVERIFY(QTest::qWaitForWindowActive(window, test::Patience));
        QWidget host(window);
        host.setAttribute(Qt::WA_NativeWindow);
        host.setGeometry(0, 0, 200, 150);
        host.show();
        // Another process puts its window over the host and reports the id on its first line of
        // output.
        test::Peer document("peer_cover", {QString::number(host.winId())});
        const os::WindowId cover = document.nextLine().toULongLong();
        EVENTUALLY(os::isWindowVisible(cover));
        // A real click gives the keyboard to the document's window, as a user would.
        test::click(os::windowGeometry(cover).center());
        BECOMES(os::focusWindow(), cover);

        window->showToFront();
        // The window manager answers its requests in order.
        QVERIFY(os::setWindowTopmost(window->winId(), true));
        EVENTUALLY(os::isWindowTopmost(window->winId()));
        QCOMPARE(os::focusWindow(), cover);
        // Put back, so that the window does not stay above the others in later tests.
        QVERIFY(os::setWindowTopmost(window->winId(), false));
        EVENTUALLY(!os::isWindowTopmost(window->winId()));
    }

    // A window that took a page from another holds two pages of one type; the documents of both hear of the host.
    void everyDocumentHearsOfAnExamHost()
    {
        ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
        // These widgets take the place of the documents' windows within the pages.
        MessageReceiver first;
        MessageReceiver second;
        MessageReceiver other;
        QList<ZDrovArdoPage *> pages;
        for (const auto &[type, hosted] :
             {std::pair(ZDrovPage::pageArdo, &first), std::pair(ZDrovPage::pageArdo, &second),
              std::pair(ZDrovPage::pageMarrel, &other)}) {
            auto *page = new ZDrovArdoPage(window->centralArea(), type);
            window->centralArea()->addPage(page);
            page->init({});
            page->clientWidget()->setContainedWindow(hosted->winId(), false);
            pages << page;
        }

        // The number of a registered message is assigned at run time, so it is looked up by name.
        const quint32 ready = os::registerWindowMessage(examhost::ReadyMessage);
        os::sendWindowMessage(window->winId(), ready, 0, 0);
        QTRY_COMPARE(first.received.count(ready), 1);
        QTRY_COMPARE(second.received.count(ready), 1);
        // Checked after both others have heard, and expected to be zero because this page is of
        // another type.
        QCOMPARE(other.received.count(ready), 0);
        for (ZDrovArdoPage *page : qAsConst(pages)) {
            // The contained windows belong to this test, so they are detached before the pages are
            // deleted. Removing a page from the area leaves deleting it to the caller.
            page->clientWidget()->setContainedWindow(0, false);
            window->centralArea()->removePage(page);
            delete page;
        }
    }
};

DROV_APP_TEST_MAIN(TestMainWindowEvents, TracedApplication)
#include "tst_mainwindowevents.moc"
