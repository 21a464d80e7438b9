#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/widgets/zlitebutton.h"
#include "plugins/panels/panelstandin.h"
#include "plugins/panels/proxywidgetcontroller.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QLabel>
#include <QLayout>

namespace {

using Proxy = ZDrovCrossTerminalPanelProxy;

constexpr char Module[] = "zdrovworkarea";

QStringList &calls()
{
    return test::panelStandInCalls(Module);
}

// A new settings object is opened for each read, and the key is looked up inside the work area's
// group.
QVariant workAreaSetting(const QString &key)
{
    zrt::ZPluginsSettings settings;
    settings.beginGroup(Module);
    return settings.value(key);
}

// Both parts are needed: the label has to be a descendant of the button, and the button must have
// been given a layout.
bool hasEntryWidget(const QWidget *button)
{
    return button->layout() && button->findChild<QLabel *>("crossEntryWidget");
}

} // namespace

// The cross-device panel's proxy with the work-area module's panel manager and soft-bus centre in place. The functions
// run in order on the one proxy of the process.
class TestCrossTerminalPanelProxy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The installation ships the entrance hidden; this user has it.
        zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
        test::setSwitches({{"DelayUpdateCrossTerminalPanelEntry", true}});
        QVERIFY(test::loadPanelStandIn(Module));
        QTRY_VERIFY(ZPluginManager::getInstance()->isLoadFinished());
    }

    void waitingEntryButtonsGetTheirWidgetOnceTheModuleLoads()
    {
        Proxy *proxy = Proxy::instance();
        QCOMPARE(Proxy::instance(), proxy);
        QVERIFY(proxy->isCrossTerminalAvailable());
        // Just one button can wait: the second request takes the place of the first, and the
        // checks below find a widget in the second alone.
        ZLiteButton replaced, waiting;
        QVERIFY(proxy->attachNewCrossWidgetIfNeed(&replaced));
        QVERIFY(proxy->attachNewCrossWidgetIfNeed(&waiting));

        // The delayed attempt waits for the plug-in manager, which no tab bar has asked about yet.
        auto *controller = proxy->findChild<ProxyWidgetController *>();
        QVERIFY(controller);
        QSignalSpy delayed(controller->delayLoadTimer(), &QTimer::timeout);
        QVERIFY(delayed.wait(test::Patience));
        // The timer has fired, yet nothing was asked of the module, because the proxy still counts
        // the plug-in manager as loading.
        QVERIFY(calls().isEmpty());
        QVERIFY(!hasEntryWidget(&waiting));
        QVERIFY(proxy->isDelayLoadWorkareaManager());

        // The tab-manager check learns that the manager has finished; without the integrated panel it answers false.
        QVERIFY(!proxy->isOpenTabManagerPanelEnabled());
        // The check above is called for its side effect as much as for its answer. It ends the
        // delay, and without it the popup below would come while the proxy is still waiting.
        QVERIFY(!proxy->isDelayLoadWorkareaManager());

        QObject *panel = proxy->popupCrossTerminalPanel(nullptr, {1, 2, 30, 40}, "tabbar", {{"entry", "button"}});
        QVERIFY(panel);
        QCOMPARE(panel->objectName(), "crossTerminalPanel");
        QVERIFY(hasEntryWidget(&waiting));
        QVERIFY(!hasEntryWidget(&replaced));
        // The order shows how the popup proceeds: the flags are set first, then the waiting button
        // gets its widget, and the panel opens last. "none" stands for the null main window.
        QCOMPARE(calls(), QStringList({"setFlags newCrossPanel=1", "getAttachWidget none 1",
                                       "popupCrossTerminalPanel tabbar 1,2 30x40 button"}));
        test::setSwitches({{"DelayUpdateCrossTerminalPanelEntry", false}});
    }

    void requestsReachTheModuleByName()
    {
        Proxy *proxy = Proxy::instance();
        // Drops the calls of the previous function so that the comparison below covers this one
        // alone.
        calls().clear();
        // The proxy has put itself into a property of the application, where other code can find
        // it by name.
        QCOMPARE(qApp->property("navEntrySoftbusHandler").value<QObject *>(), proxy);
        QVERIFY(!proxy->checkValid());

        ZLiteButton late;
        QVERIFY(proxy->attachNewCrossWidgetIfNeed(&late));
        // With the module loaded the widget is there as soon as the call returns.
        QVERIFY(hasEntryWidget(&late));

        QWidget anchor;
        anchor.setObjectName("anchor");
        anchor.setGeometry(100, 120, 50, 20);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        // The expected rectangle is built from the window's real place on the screen, since a
        // window manager need not honour the position that was asked for.
        const QPoint corner = anchor.mapToGlobal(QPoint());
        const QString rect = QString("%1,%2 50x20").arg(corner.x()).arg(corner.y());
        proxy->popupPanel(3, &anchor, "menu", {});
        proxy->popupPanel(3, nullptr, "menu", {});
        proxy->onTrigger(&anchor, {});
        proxy->hideCrossTerminalPanel();
        // Three popup requests leave two records: the one with a null anchor never reaches the
        // module. The trigger arrives as type 0 with nothing after the rectangle.
        QCOMPARE(calls(), QStringList({"getAttachWidget none 1", "popup 3 anchor " + rect + " menu",
                                       "popup 0 anchor " + rect + " ", "hideCrossTerminalPanel"}));

        QSignalSpy counted(proxy, &Proxy::sigDeviceTagsCountChanged);
        // The signal is raised inside the module and has to come out of the proxy with the same
        // count.
        ZLibraries::getInstance()->resolve<void(int)>(Module, "emitDeviceTagsCountChanged")(7);
        QCOMPARE(counted.size(), 1);
        QCOMPARE(counted.first().first().toInt(), 7);
    }

    void remoteNoticesReplaceTheConfiguration()
    {
        Proxy *proxy = Proxy::instance();
        // These are the built-in values, so they must be read before the first notice is
        // delivered.
        QCOMPARE(proxy->asyncFlushLockTimeoutMs(), 2000);
        QVERIFY(!proxy->isAsyncFlushEnabled());
        QVERIFY(!proxy->getCrossTerminalPanelConfigValue("", true).isValid());
        QCOMPARE(proxy->getCrossTerminalPanelConfigValue("absent", 5), 5);

        QSignalSpy updated(proxy, &Proxy::sigCrossTerminalPanelConfigUpdated);
        // JSON numbers arrive as doubles, and the proxy keeps those that pass for whole ones as
        // 64-bit integers. 3.0 becomes 3 and 4.0000001 becomes 4, while 2.5 is dropped. So is
        // 2.9999999, although it lies as near to 3 as the other does to 4. Text is dropped too.
        const QJsonObject items{{"asyncFlushEnabled", true},
                                {"asyncFlushLockTimeoutMs", 3.0},
                                {"half", 2.5},
                                {"below", 2.9999999},
                                {"above", 4.0000001},
                                {"text", "x"}};
        QVERIFY(test::deliverRemoteGroup(69543, items));
        QTRY_COMPARE(updated.size(), 1);
        QVERIFY(proxy->isAsyncFlushEnabled());
        QCOMPARE(proxy->asyncFlushLockTimeoutMs(), 3);
        QCOMPARE(proxy->getCrossTerminalPanelConfigValue("above", {}), QVariant(qint64(4)));
        // A dropped entry counts as absent, so the caller's default comes back.
        for (const char *skipped : {"half", "below", "text"})
            QCOMPARE(proxy->getCrossTerminalPanelConfigValue(skipped, "default"), "default");
        const QVariantMap stored =
            zrt::zcc::flushRead("ardooffice/plugins/zdrovworkarea/crossTerminalPanelConfig").toMap();
        QCOMPARE(stored.value("asyncFlushLockTimeoutMs"), QVariant(qint64(3)));
        // Three of the six entries are stored: the switch, the timeout and "above".
        QCOMPARE(stored.size(), 3);

        // A group without the switch turns the new cross panel off from the next start.
        QCOMPARE(workAreaSetting("switchNewCrossV2"), QVariant());
        QVERIFY(test::deliverRemoteGroup(50236, {{"other", 1}}));
        QTRY_COMPARE(workAreaSetting("switchNewCrossV2"), QVariant(false));
        QVERIFY(test::deliverRemoteGroup(50236, {{"switchNewCrossV2", true}}));
        QTRY_COMPARE(workAreaSetting("switchNewCrossV2"), QVariant(true));
        // Still one: the notices of the second group change a setting but do not announce a new
        // panel configuration.
        QCOMPARE(updated.size(), 1);
    }
};

DROV_APP_TEST_MAIN(TestCrossTerminalPanelProxy, test::ShellApplication)
#include "tst_crossterminalpanelproxy.moc"
