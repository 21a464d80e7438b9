/*
 * Checks the book that IntegrationAntiScreenshot keeps of protected documents, grouped by the main
 * window that holds them. The tests pass setProtected() the native ids of widgets embedded in a
 * MainWindow and compare protectedWindows() with what should be left. Where a document moves or
 * its window closes, they wait for X11 or process events first and then send a RefreshEvent, since
 * the re-check goes by the windows as they are at that moment. All cases work on the same
 * instance, so those that fill the book empty it again.
 */
#include "dozovov/app/zcommonevent.h"
#include "os/x11/windows.h"
#include "plugins/security/integrationantiscreenshot.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/product.h"
#include "zrt/settings.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

using Windows = IntegrationAntiScreenshot::ProtectedWindows;

// A main window with document windows embedded in it.
struct MainWindow
{
    QWidget window;

    MainWindow()
    {
        window.resize(400, 300);
        window.show();
        // Until the window manager has taken the window in, its documents' top-level window changes under the test.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&window)); }();
    }
    qint64 id() { return qint64(window.winId()); }

    qint64 addDocument()
    {
        // The main window owns the document, so destroying a MainWindow destroys the protected
        // widgets inside it as well.
        auto *document = new QWidget(&window);
        // Gives the child an X11 window of its own, and so an id apart from the main window's.
        document->setAttribute(Qt::WA_NativeWindow);
        document->show();
        const auto id = os::WindowId(document->winId());
        // The wait sits in a lambda because a check that leaves with a bare return does not fit a
        // function that returns a value.
        [&] { EVENTUALLY(os::topLevelWindow(id) == os::WindowId(window.winId())); }();
        return qint64(id);
    }
};

// Counts matches in the log, so a release does not lower the figure. The id is matched in
// lower-case hex without padding: 4194311 is looked up as 0x400007.
int warningsFor(qint64 top)
{
    return test::logText().count(QStringLiteral("window 0x%1 cannot be excluded from screen capture").arg(top, 0, 16));
}

// sendEvent() delivers before it returns, so the event can live on the stack and callers can
// compare the book on their next line.
void refresh()
{
    ZCommonEvent event(IntegrationAntiScreenshot::RefreshEvent);
    QCoreApplication::sendEvent(IntegrationAntiScreenshot::instance(), &event);
}

} // namespace

// The books of the main windows that show protected documents, which X11 cannot keep out of a capture.
class TestIntegrationAntiScreenshot : public QObject
{
    Q_OBJECT

    IntegrationAntiScreenshot *protection() { return IntegrationAntiScreenshot::instance(); }

private slots:
    void twoDocumentsInOneWindow()
    {
        MainWindow main;
        const qint64 first = main.addDocument();
        const qint64 second = main.addDocument();
        protection()->setProtected(first, true);
        // Nothing can exclude the window here, which is said once, when it is first protected.
        QCOMPARE(warningsFor(main.id()), 1);
        protection()->setProtected(second, true);
        QCOMPARE(warningsFor(main.id()), 1);
        QCOMPARE(protection()->protectedWindows(), Windows({{main.id(), {first, second}}}));

        protection()->setProtected(first, false);
        // Releasing one document keeps the entry for as long as another in the same window is
        // protected.
        QCOMPARE(protection()->protectedWindows(), Windows({{main.id(), {second}}}));
        protection()->setProtected(second, false);
        QVERIFY(protection()->protectedWindows().empty());

        // The entry went with the last release, so this counts as a first protection again and
        // brings the second warning.
        protection()->setProtected(first, true);
        QCOMPARE(warningsFor(main.id()), 2);
        protection()->setProtected(first, false);
        // A release of a window that holds nothing protected changes no books.
        protection()->setProtected(second, false);
        QVERIFY(protection()->protectedWindows().empty());
    }

    void requestsWithoutAMainWindowAreIgnored()
    {
        QWidget alone;
        alone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alone));
        // This widget is itself top-level, with no main window around it, and the 0 below is no
        // window at all.
        protection()->setProtected(qint64(alone.winId()), true);
        protection()->setProtected(0, true);
        QVERIFY(protection()->protectedWindows().empty());
    }

    void aDocumentMovedToAnotherWindowTakesItsProtection()
    {
        MainWindow from;
        MainWindow to;
        const qint64 staying = from.addDocument();
        const qint64 moving = from.addDocument();
        protection()->setProtected(staying, true);
        protection()->setProtected(moving, true);
        // The old id is used throughout the test, so the widget has to keep its X11 window when it
        // changes parents.
        QWidget *document = QWidget::find(WId(moving));
        document->setParent(&to.window);
        // setParent() hides a widget, so it has to be shown again in its new window.
        document->show();
        EVENTUALLY(os::topLevelWindow(os::WindowId(moving)) == os::WindowId(to.id()));
        refresh();
        QCOMPARE(protection()->protectedWindows(), Windows({{from.id(), {staying}}, {to.id(), {moving}}}));
        QCOMPARE(warningsFor(to.id()), 1);

        // The last protected document leaves: its window is released.
        QWidget::find(WId(staying))->setParent(&to.window);
        QWidget::find(WId(staying))->show();
        EVENTUALLY(os::topLevelWindow(os::WindowId(staying)) == os::WindowId(to.id()));
        refresh();
        QCOMPARE(protection()->protectedWindows(), Windows({{to.id(), {moving, staying}}}));
        protection()->setProtected(moving, false);
        protection()->setProtected(staying, false);
        QVERIFY(protection()->protectedWindows().empty());
    }

    void aClosedWindowLeavesNoEntry()
    {
        auto main = std::make_unique<MainWindow>();
        protection()->setProtected(main->addDocument(), true);
        const qint64 id = main->id();
        QCOMPARE(protection()->protectedWindows().count(id), 1u);
        // Takes the document down while it is still protected; nothing calls setProtected() with
        // false for it.
        main.reset();
        QCoreApplication::processEvents();
        refresh();
        QVERIFY(protection()->protectedWindows().empty());
    }

    // Shell-less, the suite's own windows are not the shell's to protect: requests and re-checks change nothing.
    void shelllessChangesNothing()
    {
        MainWindow main;
        const qint64 kept = main.addDocument();
        protection()->setProtected(kept, true);
        // Holds one entry, this window with the kept document, which the steps below must leave as
        // it is.
        const Windows before = protection()->protectedWindows();
        const QString mode = QStringLiteral("6.0/ardooffice/Application Settings/AppComponentMode");
        zrt::settings::setValue(mode, "drov_shellless");
        QVERIFY(zrt::product::isDrovShelllessMode(true));

        protection()->setProtected(main.addDocument(), true);
        protection()->setProtected(kept, false);
        // Takes the document out of its window, so that the refresh has a change to find; it must
        // not act on it yet.
        QWidget::find(WId(kept))->setParent(nullptr);
        refresh();
        QCOMPARE(protection()->protectedWindows(), before);
        // The one warning dates from before the switch; the second document added none.
        QCOMPARE(warningsFor(main.id()), 1);

        zrt::settings::setValue(mode, QString());
        QVERIFY(!zrt::product::isDrovShelllessMode(true));
        // Back with a shell, the re-check finds the document gone from its window.
        refresh();
        QVERIFY(protection()->protectedWindows().empty());
    }

    void everyEventIsTaken()
    {
        QEvent other(QEvent::User);
        // The event type is not one the class defines, and it is still reported as handled.
        QVERIFY(protection()->event(&other));
    }
};

DROV_APP_TEST_MAIN(TestIntegrationAntiScreenshot, test::ShellApplication)
#include "tst_integrationantiscreenshot.moc"
