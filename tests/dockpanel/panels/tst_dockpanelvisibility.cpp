/*
 * Sends show and hide requests for one panel to a real main window's dock utility and checks the
 * panel, the container and the window's size afterwards. Each test gets a fresh window, and
 * requests go through one helper. The utility's own answers are checked at once, while signals,
 * the entry button and the window manager's geometry may lag and are waited for.
 */
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility_p.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QSignalSpy>

using ZDrovPanel::ForceVisibleState;

namespace {

// A module of this folder's tests, which makes the message centre's panel.
const QString Probe = QStringLiteral("dockpanelprobe");

} // namespace

// Which panel a main window's dock shows, and when its container shows, with panels that a plug-in makes.
class TestDockPanelVisibility : public QObject
{
    Q_OBJECT

    static constexpr QRect Normal{100, 50, 900, 700};
    // Owns everything the two raw pointers below refer to; they are valid from init until cleanup
    // destroys the window.
    std::unique_ptr<ZDrovMainWindow> m_window;
    ZDrovDockPanelUtility *m_utility = nullptr;
    ZDrovDockPanelUtilityPrivate *m_dock = nullptr;

    // With showContainer false the panel is made, but the container stays hidden unless a forced
    // state says otherwise.
    void show(bool visible, bool showContainer = true)
    {
        m_utility->setDockPanelVisible(msgCenterDockPanelId(), visible, ZDrovPanel::MsgCenterPanel, Probe, {},
                                       showContainer);
    }

private slots:
    void init()
    {
        m_window = std::make_unique<ZDrovMainWindow>();
        m_utility = m_window->getDockPanelUtility();
        m_dock = m_window->findChild<ZDrovDockPanelUtilityPrivate *>();
        m_window->setGeometry(Normal);
        m_window->show();
        // The first show completes through events, so the tests wait for it before they ask for a
        // panel.
        QTRY_VERIFY(m_window->hasFirstShown());
    }

    void cleanup() { m_window.reset(); }

    void aPanelIsMadeAndShown()
    {
        QSignalSpy shown(m_utility, &ZDrovDockPanelUtility::sigDockContainerVisibilityChanged);
        show(true);
        // This is the size as Qt holds it right after the request; the window system's own answer
        // is compared with it further down.
        const QRect widened = m_window->geometry();
        QVERIFY(m_utility->isDockPanelCreated(msgCenterDockPanelId()));
        QVERIFY(m_utility->isDockContainerVisible());
        QVERIFY(m_utility->isDockPanelVisible(msgCenterDockPanelId()));
        QVERIFY(!m_utility->isDockPanelVisible(webIMDockPanelId()));
        QTRY_COMPARE(shown, QList<QVariantList>{{true}});
        QVERIFY(widened.width() > Normal.width());
        // The window manager may take the widening on only after the closing below has asked for the first size
        // again: until then the window's first size would pass for its return to it.
        QTRY_COMPARE(os::windowGeometry(m_window->winId()), widened);

        // Hiding keeps the panel for the next request and gives back the added width, down to the
        // 900 by 700 the window started with.
        show(false);
        QVERIFY(!m_utility->isDockContainerVisible());
        QVERIFY(m_utility->isDockPanelCreated(msgCenterDockPanelId()));
        QTRY_COMPARE(shown.size(), 2);
        QTRY_COMPARE(os::windowGeometry(m_window->winId()), Normal);
    }

    void aPanelMayBeMadeWithoutShowingTheContainer()
    {
        show(true, false);
        QVERIFY(m_utility->isDockPanelCreated(msgCenterDockPanelId()));
        QVERIFY(!m_utility->isDockContainerVisible());
        // A panel that was merely made leaves no visible state behind.
        QVERIFY(m_dock->panelVisibleStates.isEmpty());
    }

    void forcedStates()
    {
        // Hidden outranks the request: the panel is made, the container stays closed.
        m_utility->setForceVisible(msgCenterDockPanelId(), ForceVisibleState::Hidden);
        show(true);
        QVERIFY(m_utility->isDockPanelCreated(msgCenterDockPanelId()));
        QVERIFY(!m_utility->isDockContainerVisible());

        m_utility->setForceVisible(msgCenterDockPanelId(), ForceVisibleState::FollowRequest);
        // Following the request, the container obeys the visible flag and disregards
        // showContainer, so it opens here although the same call leaves it closed in the test
        // above.
        show(true, false);
        QVERIFY(m_utility->isDockContainerVisible());
        show(false);
        QVERIFY(!m_utility->isDockContainerVisible());
    }

    void theEntryFollowsTheContainer()
    {
        ZLiteButton entry;
        m_utility->addPanelEntryButton(msgCenterDockPanelId(), &entry);
        show(true);
        QTRY_VERIFY(entry.hasClickingStyle());
        show(false);
        QTRY_VERIFY(!entry.hasClickingStyle());
    }
};

DROV_APP_TEST_MAIN(TestDockPanelVisibility, test::ShellApplication)
#include "tst_dockpanelvisibility.moc"
