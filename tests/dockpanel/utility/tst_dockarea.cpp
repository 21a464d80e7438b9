/*
 * Checks how a window changes its size for a dock, first as plain arithmetic on rectangles and
 * then with a real main window on the screen. The arithmetic tests take their rows from data
 * functions or fixed rectangles and need no window. The others call showWindow() first, which
 * creates the window and fetches its dock object, and cleanup() destroys the window after each
 * test. Their expected rectangles start from Normal and add the dock, the separator and sometimes
 * a further 12. Since the window system answers later, sizes that it has to confirm are polled
 * until they match.
 */
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/utility/dockgeometry.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockmainwindow.h"
#include "dockpanel/utility/zdrovdockpanelutility_p.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QResizeEvent>
#include <QStyle>
#include <QWindow>

/// The size that the window system last reported for a window. Qt takes the reports in turn, so a window's geometry
/// falls back to an older size while a report from before its latest change is still on its way.
class ReportedSize : public QObject
{
public:
    // Install it before the change to be watched, since earlier reports are lost. The window is
    // only borrowed.
    explicit ReportedSize(QWindow *window) { window->installEventFilter(this); }
    QSize size() const { return m_size; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Resize events that Qt sends on its own account are not spontaneous, so they cannot pass
        // for a report of the window system.
        if (event->type() == QEvent::Resize && event->spontaneous())
            m_size = static_cast<QResizeEvent *>(event)->size();
        // True would keep the event from the window itself.
        return false;
    }

private:
    QSize m_size;
};

class TestDockArea : public QObject
{
    Q_OBJECT

    static constexpr QRect Normal{100, 50, 900, 700};
    std::unique_ptr<ZDrovMainWindow> m_window;
    // Lives in the window's object tree and can be used only while m_window lives; showWindow()
    // sets the two together.
    ZDrovDockPanelUtilityPrivate *m_dock = nullptr;

    void showWindow()
    {
        m_window = std::make_unique<ZDrovMainWindow>();
        m_dock = m_window->findChild<ZDrovDockPanelUtilityPrivate *>();
        m_window->setGeometry(Normal);
        m_window->show();
        QTRY_VERIFY(m_window->hasFirstShown());
        // The tests call dockContainer->show() and hide() directly, so the container has to exist
        // by then.
        m_dock->ensureDockContainerWidget(coworkDockPanelId());
    }

    // Asks the window system by window id; QWidget::geometry() is Qt's own idea and can lag behind
    // it.
    QRect realGeometry() const { return os::windowGeometry(m_window->winId()); }
    int separator() const { return m_window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent); }

private slots:
    void cleanup() { m_window.reset(); }

    void idsAndTypes()
    {
        QCOMPARE(dockPanelIdFromType(ZDrovPanel::OmbrelPanel), "dockpanel_ombrel");
        // Type 6 takes the id that the caller brings and becomes "unKnow" without one, while the
        // type -1 ignores the caller's id.
        QCOMPARE(dockPanelIdFromType(6, "own"), "own");
        QCOMPARE(dockPanelIdFromType(6), "unKnow");
        QCOMPARE(dockPanelIdFromType(-1, "own"), "unKnow");
        QCOMPARE(dockPanelTypeFromId("DockPanel_WebIM"), ZDrovPanel::WebIMPanel);
        QCOMPARE(dockPanelTypeFromId("webPanel"), ZDrovPanel::InvalidPanel);
    }

    void widening_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("newLeft");
        QTest::addColumn<int>("newWidth");
        QTest::newRow("room on the dock side") << false << 100 << 1000 << 100 << 1400;
        // The right has only 300 left, so the window moves left by the missing 100 and ends at
        // 2000.
        QTest::newRow("room on the other side") << false << 700 << 1000 << 600 << 1400;
        // Neither side has 400 alone (200 and 300), yet 1900 fits into 2000, so the window ends up
        // centred with 50 on each side.
        QTest::newRow("room on both together") << false << 200 << 1500 << 50 << 1900;
        QTest::newRow("no room") << false << 100 << 1700 << 100 << 1700;
        QTest::newRow("mirrored, dock side") << true << 700 << 1000 << 300 << 1400;
        // Only 100 is free on the dock's side, the left; the other 300 go to the right.
        QTest::newRow("mirrored, other side") << true << 100 << 1000 << 0 << 1400;
    }

    void widening()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, left);
        QFETCH(int, width);
        const QRect widened = DockGeometry::widenedOnScreen({left, 0, width, 500}, 400, {0, 0, 2000, 1000},
                                                            rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QTEST(widened.left(), "newLeft");
        QTEST(widened.width(), "newWidth");
    }

    void fittingIntoTheWorkArea_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("inside") << QRect(100, 100, 500, 400) << QRect(100, 100, 500, 400);
        // An exact fit would be 1500; the expected 1499 ends at 1999 and leaves one column free.
        QTest::newRow("right overflow moves one further") << QRect(1600, 100, 500, 400) << QRect(1499, 100, 500, 400);
        QTest::newRow("left overflow shrinks") << QRect(-30, 100, 500, 400) << QRect(0, 100, 470, 400);
        QTest::newRow("top overflow shrinks") << QRect(100, -20, 500, 400) << QRect(100, 0, 500, 380);
        // 900 + 179 ends at 1079, one short of the area's 1080.
        QTest::newRow("bottom overflow moves the edge one further")
            << QRect(100, 900, 500, 400) << QRect(100, 900, 500, 179);
    }

    void fittingIntoTheWorkArea()
    {
        QFETCH(QRect, window);
        QTEST(DockGeometry::fittedToWorkArea(window, {0, 0, 2000, 1080}), "fitted");
    }

    void narrowingKeepsTheEdgeAwayFromTheDock()
    {
        const QRect window(100, 0, 1000, 500);
        QCOMPARE(DockGeometry::grown(window, -400, Qt::LeftToRight), QRect(100, 0, 600, 500));
        // The right edge stays: 100 + 1000 and 500 + 600 are both 1100.
        QCOMPARE(DockGeometry::grown(window, -400, Qt::RightToLeft), QRect(500, 0, 600, 500));
        QCOMPARE(DockGeometry::grown(window, -2000, Qt::LeftToRight).width(), 1);
    }

    void aMaximizedWindowIsNotNarrowed()
    {
        showWindow();
        m_dock->adjustDockContainerMainWindowSize(true, 380);
        QVERIFY(m_dock->windowWidenedForDock);
        m_window->showMaximized();
        // Needs a screen on which a maximised window is 1920 wide.
        QTRY_COMPARE(m_window->width(), 1920);
        const QRect maximized = m_window->geometry();
        m_dock->adjustDockContainerMainWindowSize(false, -1);
        QCOMPARE(m_window->geometry(), maximized);
        QVERIFY2(m_dock->windowWidenedForDock, "the undo waits for the normal window");
    }

    void windowGrowsForTheDockAndShrinksBack()
    {
        showWindow();
        const ZDrovDockPanelUtility *utility = m_window->getDockPanelUtility();
        QCOMPARE(m_window->centralArea()->parentWidget(), utility->getMainCentralArea());
        QCOMPARE(utility->getDockContainerAreaWidth(), 0);

        // Made before the widening, so that it catches the report of it.
        const ReportedSize reported(m_window->windowHandle());
        const QRect widened = Normal.adjusted(0, 0, 380 + 12 + separator(), 0);
        m_dock->adjustDockContainerMainWindowSize(true, 380);
        m_dock->dockContainer->show();
        QTRY_COMPARE(realGeometry(), widened);
        QTRY_COMPARE(reported.size(), widened.size());
        QTRY_COMPARE(utility->getDockContainerGeometry().width(), 380);
        QTRY_VERIFY(utility->getDockContainerGeometry().left() > m_window->centralArea()->width());

        // Read while the container is still shown, for the amount by which closing it must narrow
        // the window.
        const int shrinkage = m_dock->containerWidth() + 12 + separator();
        const QRect narrowed = widened.adjusted(0, 0, -shrinkage, 0);
        m_dock->dockContainer->hide();
        m_dock->adjustDockContainerMainWindowSize(false, -1);
        QTRY_COMPARE(realGeometry(), narrowed);
        // Closing again must not narrow the window twice, which only the window's own geometry shows at once.
        QTRY_COMPARE(reported.size(), narrowed.size());
        QCOMPARE(m_window->geometry(), narrowed);
        m_dock->adjustDockContainerMainWindowSize(false, -1);
        QCOMPARE(m_window->geometry(), narrowed);
    }

    void dockOpenedWhileMaximizedWidensTheNormalWindow()
    {
        showWindow();
        m_window->showMaximized();
        QTRY_COMPARE(m_window->width(), 1920);
        // Showing the container is enough here, without a call to
        // adjustDockContainerMainWindowSize(); the window then gains no extra 12.
        m_dock->dockContainer->show();
        m_window->showNormal();
        QTRY_COMPARE(realGeometry().size(), Normal.size() + QSize(m_dock->containerWidth() + separator(), 0));
    }

    void changesWhileMaximizedReachTheNormalWindow_data()
    {
        QTest::addColumn<int>("dockWidth");
        QTest::newRow("closed") << 0;
        QTest::newRow("resized") << 450;
    }

    // The normal window follows what became of its dock while the window was maximised.
    void changesWhileMaximizedReachTheNormalWindow()
    {
        QFETCH(int, dockWidth);
        showWindow();
        m_dock->adjustDockContainerMainWindowSize(true, 380);
        m_dock->dockContainer->show();
        const QRect widened = Normal.adjusted(0, 0, 380 + 12 + separator(), 0);
        QTRY_COMPARE(realGeometry(), widened);
        QTRY_COMPARE(m_window->geometry(), widened);
        m_window->showMaximized();
        QTRY_COMPARE(m_window->width(), 1920);
        // The resized row measures its difference from 380, so that width has to hold in the
        // maximised window too.
        QTRY_COMPARE(m_dock->dockContainer->width(), 380);

        QSize expected;
        if (dockWidth == 0) {
            m_dock->dockContainer->hide();
            // The 12 stays: with a container of 380, the window goes back to 912, not to Normal's
            // 900.
            expected = widened.size() - QSize(m_dock->containerWidth() + separator(), 0);
        } else {
            m_dock->dockMainWindow->resizeDocks({m_dock->dockContainer.data()}, {dockWidth}, Qt::Horizontal);
            QTRY_COMPARE(m_dock->dockContainer->width(), dockWidth);
            expected = widened.size() + QSize(dockWidth - 380, 0);
        }
        m_window->showNormal();
        QTRY_COMPARE(realGeometry().size(), expected);
    }
};

DROV_APP_TEST_MAIN(TestDockArea, test::ShellApplication)
#include "tst_dockarea.moc"
