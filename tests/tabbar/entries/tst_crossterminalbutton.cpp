#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "plugins/panels/panelstandin.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/settings.h"

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

constexpr char WorkAreaModule[] = "zdrovworkarea";
constexpr char AttachState[] = "__zdrov_tabbar_attached_to_new_cross_feature__";

} // namespace

// The 2024 bar's cross-device button, with the work area's module in place and the tab list as its fallback.
class TestCrossTerminalButton : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }

    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;
    ZDrovTabFileListButton *m_button = nullptr;

private slots:
    void initTestCase()
    {
        zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
        test::setSwitches({{"CrossTerminalBtn", true}, {"TabFileListButton", true}});
        QVERIFY(test::loadPanelStandIn(WorkAreaModule));
        QTRY_VERIFY(ZPluginManager::getInstance()->isLoadFinished());
    }

    void init()
    {
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_button = qobject_cast<ZDrovTabFileListButton *>(d()->entries.crossTerminalButton);
        QVERIFY(m_button);
        EVENTUALLY(m_button->isVisible());
    }

    void cleanup() { m_window.reset(); }

    void buttonStandsInsteadOfTheTabList()
    {
        QVERIFY(!d()->entries.tabFileListButton);
        QCOMPARE(m_button->objectName(), "CrossTerminalBtn");
        QVERIFY(!m_button->toolTip().isEmpty());
        QVERIFY(!m_button->icon().isNull());
        // The work area's module takes the button over, and the icon follows.
        QCOMPARE(m_button->property(AttachState), QVariant(true));
    }

    void clickOpensThePanelAtTheButton()
    {
        QStringList &calls = test::panelStandInCalls(WorkAreaModule);
        calls.clear();
        QTest::mouseClick(m_button, Qt::LeftButton);
        QCOMPARE(calls.filter("popupCrossTerminalPanel CrossTerminalBtn").size(), 1);
    }

    void deviceCountRefreshesTheIconOnlyWhenItChanges()
    {
        const auto report = ZLibraries::getInstance()->resolve<void(int)>(WorkAreaModule, "emitDeviceTagsCountChanged");
        QVERIFY(report);
        const auto updates = [] { return test::logText().count("crossTerminalButton: 0x"); };
        const int before = updates();
        report(7);
        QCOMPARE(d()->tabCountOfDevice, 7);
        report(7);
        QCOMPARE(updates(), before + 1);
    }

    void failedPanelOpensTheTabListInItsPlace()
    {
        emit ZDrovCrossTerminalPanelProxy::instance()->sigCrossTerminalPanelInitFailed();
        auto *list = qobject_cast<QAbstractButton *>(d()->entries.tabFileListButton);
        QVERIFY(list);
        QVERIFY(m_button->isHidden());
    }

    void entryControlHidesAndShowsTheButton()
    {
        if (ZDrovCrossTerminalPanelProxy::instance()->isOpenTabManagerPanelEnabled())
            QSKIP("The tab manager's panel follows the entry control itself");
        zrt::ZCommonSettings settings;
        settings.setValue("EntryControl/entry/crossTerminalBtn/hide", true);
        EVENTUALLY(m_button->isHidden());
        settings.setValue("EntryControl/entry/crossTerminalBtn/hide", false);
        EVENTUALLY(m_button->isVisible());
    }
};

DROV_APP_TEST_MAIN(TestCrossTerminalButton, test::ShellApplication)
#include "tst_crossterminalbutton.moc"
