#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "mainwindow/zdrovmainwindow.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

} // namespace

// The 2024 bar's dock-panel entries: the AI assistant, cowork and instant messaging.
class TestDockEntries : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }
    ZDrovDockPanelUtility *utility() const { return m_window->get()->getDockPanelUtility(); }

    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;

private slots:
    void init()
    {
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
        QVERIFY(utility());
        d()->ensureOmbrelPanelButton();
        d()->ensureCoworkPanelButton();
        d()->ensureWebIMDockerPanelButton();
    }

    void cleanup() { m_window.reset(); }

    void entriesAreMadeOnceWithTheirNames()
    {
        const QPointer<QWidget> ombrel = d()->entries.ombrelPanelButton;
        d()->ensureOmbrelPanelButton();
        QCOMPARE(d()->entries.ombrelPanelButton, ombrel);
        QCOMPARE(ombrel->objectName(), "ombrelPanel");
        QCOMPARE(d()->entries.coworkPanelButton->objectName(), "coworkPanel");
        QCOMPARE(d()->entries.webIMPanelButton->objectName(), "webIMDockPanel");
        QVERIFY(d()->entries.webIMPanelButton->isHidden());
    }

    void clicksTurnTheLookOverAndHidingTheContainerClearsIt()
    {
        auto *ombrel = qobject_cast<ZDrovTabFileListButton *>(d()->entries.ombrelPanelButton);
        QVERIFY(ombrel);
        qApp->setProperty("ombrel_run_source", QVariant());
        emit ombrel->clicked();
        QVERIFY(ombrel->hasClickingStyle());
        QCOMPARE(qApp->property("ombrel_run_source").toString(), "ardo_pc_rightup");
        emit ombrel->clicked();
        QVERIFY(!ombrel->hasClickingStyle());

        // A run source that is set already stays.
        qApp->setProperty("ombrel_run_source", "elsewhere");
        emit ombrel->clicked();
        QCOMPARE(qApp->property("ombrel_run_source").toString(), "elsewhere");

        auto *cowork = qobject_cast<ZDrovTabFileListButton *>(d()->entries.coworkPanelButton);
        emit cowork->clicked();
        QVERIFY(cowork->hasClickingStyle());
        emit utility()->sigDockContainerVisibilityChanged(false);
        QVERIFY(!ombrel->hasClickingStyle() && !cowork->hasClickingStyle());
    }

    void entryVisibilityFollowsTheDockWhateverTheCase()
    {
        QWidget *webIM = d()->entries.webIMPanelButton;
        emit utility()->sigDockPanelEntryVisibilityChanged("DOCKPANEL_WEBIM", true);
        EVENTUALLY(webIM->isVisible());
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_webim", false);
        QVERIFY(webIM->isHidden());

        // With the window off screen, as a prestarted one is, the entries follow the dock all the same.
        m_window->get()->hide();
        QWidget *ombrel = d()->entries.ombrelPanelButton;
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_webim", true);
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_ombrel", true);
        QVERIFY(!webIM->isHidden() && !ombrel->isHidden());
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_webim", false);
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_ombrel", false);
        QVERIFY(webIM->isHidden() && ombrel->isHidden());
    }

    void coworkShowsOverDocumentsOnly()
    {
        QWidget *cowork = d()->entries.coworkPanelButton;
        d()->onCoworkBtnShowChanged(true);
        QVERIFY(cowork->isHidden());
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_cowork", true);
        QVERIFY(cowork->isHidden());
    }
};

DROV_APP_TEST_MAIN(TestDockEntries, test::ShellApplication)
#include "tst_dockpanelentries.moc"
