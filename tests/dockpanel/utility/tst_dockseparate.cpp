#include "app/zdrovapplication.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockmainwindow.h"
#include "dockpanel/utility/zdrovdockpanelutility_p.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/zcc.h"

#include <QLayout>
#include <QScreen>
#include <QStyle>

/// The dock in the mode in which it stands beside the window's own minimum width, which is a switch read once per
/// process.
class TestDockSeparate : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZDrovMainWindow> m_window;
    ZDrovDockPanelUtilityPrivate *m_dock = nullptr;

    void showWindow(const QRect &geometry)
    {
        m_window = std::make_unique<ZDrovMainWindow>();
        m_dock = m_window->findChild<ZDrovDockPanelUtilityPrivate *>();
        m_window->setGeometry(geometry);
        m_window->show();
        QTRY_VERIFY(m_window->hasFirstShown());
        QTRY_COMPARE(realGeometry(), geometry);
        m_dock->ensureDockContainerWidget(coworkDockPanelId());
    }

    QRect realGeometry() const { return os::windowGeometry(m_window->winId()); }
    int areaWidth(int dockWidth) const
    {
        return dockWidth + m_window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    }

private slots:
    void initTestCase()
    {
        zrt::zcc::setValue("ardooffice/common/zdrovane/dockpanel/DockContainerEmbedMode", false);
        QVERIFY(!isDockContainerEmbedMode());
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().width(), 1920);
    }

    void cleanup() { m_window.reset(); }

    void theMinimumWidthFollowsTheDock()
    {
        const QRect normal(100, 50, 900, 700);
        showWindow(normal);
        const int minimum = m_window->minimumWidth();
        const QRect widened = normal.adjusted(0, 0, areaWidth(380), 0);

        m_dock->adjustDockContainerMainWindowSize(true, 380);
        QVERIFY(m_dock->minWidthRaised);
        QCOMPARE(m_window->minimumWidth(), minimum + areaWidth(380));
        QTRY_COMPARE(realGeometry(), widened);
        QVERIFY(!m_dock->visibilityAdjustingSize);

        // Hiding takes as much off again as the container is wide.
        const int shrinkage = areaWidth(m_dock->containerWidth());
        m_dock->adjustDockContainerMainWindowSize(false, -1);
        QVERIFY(!m_dock->minWidthRaised);
        QTRY_COMPARE(realGeometry(), widened.adjusted(0, 0, -shrinkage, 0));
        QVERIFY(m_window->minimumWidth() <= m_window->width());
    }

    // The raised minimum is not the window's explicit one, and a relayout replaces it. Closing the dock then has
    // nothing left to take off, and the next opening raises the minimum again.
    void aMinimumThatARelayoutReplacedIsRaisedAgain()
    {
        showWindow({100, 50, 900, 700});
        m_dock->adjustDockContainerMainWindowSize(true, 380);
        const int raised = m_window->minimumWidth();
        m_window->layout()->invalidate();
        m_window->layout()->activate();
        QVERIFY(m_window->minimumWidth() < raised);
        const int replaced = m_window->minimumWidth();

        m_dock->adjustDockContainerMainWindowSize(false, -1);
        QVERIFY(!m_dock->minWidthRaised);
        QCOMPARE(m_window->minimumWidth(), replaced);
        m_dock->adjustDockContainerMainWindowSize(true, 380);
        QVERIFY(m_dock->minWidthRaised);
        QCOMPARE(m_window->minimumWidth(), replaced + areaWidth(380));
    }

    void aWindowTooWideForTheDockKeepsItsGeometry()
    {
        const QRect wide(100, 50, 1700, 700);
        showWindow(wide);
        m_dock->adjustDockContainerMainWindowSize(true, 380);
        QCoreApplication::processEvents();
        QCOMPARE(m_window->geometry(), wide);
        QCOMPARE(realGeometry(), wide);
    }

    // Here closing the shown panel closes the container. A panel that is not shown, such as the assistant's when
    // its entry disappears, takes nothing with it; the collaboration panel's plug-in is still loading here.
    void closingAPanelThatIsNotShownKeepsTheShownOne()
    {
        showWindow({100, 50, 900, 700});
        ZDrovDockPanelUtility *utility = m_window->getDockPanelUtility();
        m_dock->updateDockContainerVisibleStatus(coworkDockPanelId(), true);
        QVERIFY(utility->isDockContainerVisible());

        utility->setDockPanelVisible(ombrelDockPanelId(), false, ZDrovPanel::OmbrelPanel,
                                     dockPanelPluginName(ZDrovPanel::OmbrelPanel), {}, true);
        QVERIFY(utility->isDockContainerVisible());
        QCOMPARE(m_dock->panelVisibleStates.keys(), QStringList{coworkDockPanelId()});

        utility->setDockPanelVisible(coworkDockPanelId(), false, ZDrovPanel::CoworkPanel,
                                     dockPanelPluginName(ZDrovPanel::CoworkPanel), {}, true);
        QVERIFY(!utility->isDockContainerVisible());
        QVERIFY(m_dock->panelVisibleStates.isEmpty());
    }

    void aWiderDocumentWidensTheWindow()
    {
        const QRect normal(100, 50, 900, 700);
        showWindow(normal);
        m_dock->dockContainer->show();
        QTRY_VERIFY(m_dock->dockContainer->isVisible());
        const int innerWidth = m_dock->dockMainWindow->width();
        const int dockArea = m_window->getDockPanelUtility()->getDockContainerAreaWidth();
        QVERIFY(dockArea > 0);

        emit drovApp->processHost()->mainWindowMinimumSizeChanged(1, innerWidth - dockArea, 10);
        QCOMPARE(m_window->geometry(), normal);
        emit drovApp->processHost()->mainWindowMinimumSizeChanged(1, innerWidth - dockArea + 50, 10);
        QTRY_COMPARE(realGeometry(), normal.adjusted(0, 0, 50, 0));
    }
};

DROV_APP_TEST_MAIN(TestDockSeparate, test::ShellApplication)
#include "tst_dockseparate.moc"
