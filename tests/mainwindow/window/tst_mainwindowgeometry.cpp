/*
 * These tests check where main windows appear, what is stored of their place when they close and
 * how the next start uses it. A restart is played within one process by closing the window and
 * opening another, with the settings carrying the place from one to the other. Positions are read
 * from the window system and waited for, because the window manager applies them later. The stored
 * group is removed after each test, so that none starts from another's record.
 */
#include "mainwindow/window/windowplacement.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/registry.h"
#include "os/x11/windows.h"
#include "support/replacements.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The expected numbers in these tests hold for a display of this size.
const QRect Screen(0, 0, 1920, 1200);

// Asks the window system, as Qt's own geometry can already hold a value that has only been
// requested.
QRect realGeometry(const QWidget *window)
{
    return os::windowGeometry(window->winId());
}

} // namespace

class TestMainWindowGeometry : public QObject
{
    Q_OBJECT

    QPointer<ZDrovMainWindow> m_window;

    void start()
    {
        m_window = drovApp->newDrovMainWindow();
        // The place is restored before the window is shown for the first time.
        m_window->restoreWindowRect(false, true);
        m_window->showToFront();
        QTRY_VERIFY(m_window->hasFirstShown());
    }

    void close()
    {
        m_window->close();
        // The window is deleted some time after close() returns, and a restart has to wait for
        // that.
        QTRY_VERIFY(!m_window);
    }

    void restart()
    {
        close();
        start();
    }

private slots:
    // With another window left, closing one does not end the application.
    void initTestCase() { drovApp->newDrovMainWindow(); }

    void cleanup()
    {
        if (m_window)
            close();
        // This comes after the close, which may itself store a place.
        ZDrovSettings().remove("Application Settings");
    }

    void fitSize_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("fits") << QSize(1920, 1040) << QSize(400, 1040) << QSize(400, 1040);
        // The height becomes 1040 - 40 = 1000, while the width is held to 1400 although the screen
        // has room for more.
        QTest::newRow("too large") << QSize(1920, 1040) << QSize(3000, 3000) << QSize(1400, 1000);
        // The width grows to 1366 - 40 = 1326, but the height takes the full 728 without a margin.
        QTest::newRow("too small") << QSize(1366, 728) << QSize(300, 300) << QSize(1326, 728);
        // A width of 600 is kept and the height is raised to 800, four thirds of it.
        QTest::newRow("height from width") << QSize(1920, 1040) << QSize(600, 100) << QSize(600, 800);
        // A default QSize is invalid, and stands here for a window without a requested size.
        QTest::newRow("no room for margins") << QSize(1220, 780) << QSize() << QSize(1220, 780);
        QTest::newRow("small screen") << QSize(1100, 700) << QSize(500, 500) << QSize(1100, 700);
    }

    void fitSize()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, requested);
        QTEST(WindowPlacement::fitSize(requested, available), "fitted");
    }

    void restartsKeepTheSizeAndCentreTheWindow()
    {
        start();
        // Nothing is stored yet, so the default size is centred: (1920 - 1400) / 2 = 260 and (1200
        // - 1160) / 2 = 20.
        QTRY_COMPARE(realGeometry(m_window), QRect(260, 20, 1400, 1160));
        m_window->setGeometry(10, 10, 900, 700);
        QTRY_COMPARE(realGeometry(m_window), QRect(10, 10, 900, 700));
        // The size survives but the position does not: 900 x 700 is centred at (510, 250). Several
        // runs would show a drift that one run could hide.
        for (int run = 0; run < 3; ++run) {
            restart();
            QTRY_COMPARE(realGeometry(m_window), QRect(510, 250, 900, 700));
        }
    }

    // The place is one write, which the next start reads whole.
    void aWindowsPlaceIsStoredInOneWrite()
    {
        start();
        m_window->setGeometry(40, 30, 900, 700);
        QTRY_COMPARE(realGeometry(m_window), QRect(40, 30, 900, 700));
        // Counts how often the file behind the user's settings is replaced; five separate writes
        // would show as more than one.
        test::Replacements replacements(os::Registry::hiveFile(os::Hive::User));
        QVERIFY(replacements.isWatching());
        m_window->saveWindowRect(true);
        QCOMPARE(replacements.count(), 1);
        ZDrovSettings settings;
        settings.beginGroup("Application Settings");
        QCOMPARE(
            (QVariantList{settings.value("WindowPosX"), settings.value("WindowPosY"), settings.value("WindowWidth"),
                          settings.value("WindowHeight"), settings.value("WindowIsMaximized")}),
            (QVariantList{40, 30, 900, 700, false}));
        // Nothing has changed since the last save, so the file is not written again.
        m_window->saveWindowRect(true);
        QCOMPARE(replacements.count(), 1);
    }

    void maximizedWindowKeepsItsNormalGeometry()
    {
        start();
        const QRect normal(100, 50, 900, 700);
        m_window->setGeometry(normal);
        QTRY_COMPARE(realGeometry(m_window), normal);
        m_window->onRestoreMaxBtnClicked();
        QTRY_COMPARE(m_window->geometry(), Screen);

        // The window closes while maximized, so both that state and the normal geometry beneath it
        // have to be stored.
        restart();
        QTRY_COMPARE(m_window->geometry(), Screen);
        m_window->onMinBtnClicked();
        QTRY_VERIFY(os::isWindowMinimized(m_window->winId()) && !m_window->isActiveWindow());
        m_window->showToFront();
        QTRY_VERIFY(!os::isWindowMinimized(m_window->winId()) && m_window->isActiveWindow());
        // Coming back from the minimized state must not lose the maximized one.
        QTRY_VERIFY(m_window->isMaximized() && !m_window->isMinimized());

        m_window->onRestoreMaxBtnClicked();
        // The normal geometry returns with its position, unlike that of a window that was closed
        // unmaximized.
        QTRY_COMPARE(realGeometry(m_window), normal);
    }

    void unseenOrEmbeddedWindowLeavesNoRecord()
    {
        // This window is closed by restart() without having been shown, and the next one is shown
        // but embedded. Neither may store a place.
        m_window = drovApp->newDrovMainWindow();
        restart();
        m_window->setEmbedding(true);
        close();
        QVERIFY(!ZDrovSettings().contains("Application Settings/WindowWidth"));
    }

    void furtherWindowsAreOffsetAndStayInSight()
    {
        start();
        m_window->setGeometry(100, 50, 900, 700);
        ZDrovMainWindow second;
        second.restoreWindowRectFromLastWindow();
        // The new window is moved by (30, 40) from the last one and keeps its size.
        QCOMPARE(second.geometry(), QRect(130, 90, 900, 700));

        // The step here is (78, 36), so (100, 50) becomes (178, 86).
        QCOMPARE(m_window->getNewWindowGeometry({100, 50}, {900, 700}, false), QRect(178, 86, 900, 700));
        // A step to x = 1678 would leave only 242 of the 900 pixels on the screen, so the window
        // goes back to the left edge.
        QCOMPARE(m_window->getNewWindowGeometry({1600, 50}, {900, 700}, false), QRect(0, 86, 900, 700));
        // With true as the last argument the place is taken as it is, even where it reaches past
        // the screen.
        QCOMPARE(m_window->getNewWindowGeometry({1600, 50}, {900, 700}, true), QRect(1600, 50, 900, 700));

        // The step of the cascade leaves the window inside the work area: shortened where it would reach past it, and
        // moved back where that would leave it too small.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(m_window->getNewWindowGeometry(area.topLeft(), area.size(), false),
                 QRect(area.topLeft() + QPoint(78, 36), area.size() - QSize(78, 36)));
        // The step of 36 would leave 385 rows down to the inclusive bottom edge. That is less than
        // 400, so the window moves up by 15 and gets a height of 400.
        const QPoint low(area.left() + 100, area.bottom() - 420);
        QCOMPARE(m_window->getNewWindowGeometry(low, {900, 700}, false),
                 QRect(area.left() + 178, area.bottom() + 1 - 400, 900, 400));
    }
};

DROV_APP_TEST_MAIN(TestMainWindowGeometry, test::ShellApplication)
#include "tst_mainwindowgeometry.moc"
