/*
 * Makes requests of the proxy before the plug-in manager has finished loading, then lets loading
 * finish and counts what was logged. The answers are false throughout, so the log is what tells a
 * request that was put off from one that failed. The order of the steps matters, since the counts
 * at the end add up over the whole function.
 */
#include "dozovov/plugin/zpluginmanager.h"
#include "plugins/apps/zdrovappmarketpanelproxy.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QRect>

// The app market's proxy in an installation without the app-market module.
class TestAppMarketPanelProxy : public QObject
{
    Q_OBJECT

private slots:
    void earlyRequestsInitialiseOnceThePluginManagerHasLoaded()
    {
        ZDrovAppMarketPanelProxy *proxy = ZDrovAppMarketPanelProxy::instance();
        QCOMPARE(ZDrovAppMarketPanelProxy::instance(), proxy);
        // The rest depends on this: once loading has finished, a request would no longer be an
        // early one.
        QVERIFY(!ZPluginManager::getInstance()->isLoadFinished());

        // Switched off, the entrance setting is not even read.
        QVERIFY(!proxy->isAppMarketAvailable());
        QVERIFY(!proxy->popupAppMarketPanel(nullptr, {}));
        QVERIFY(
            test::logText().contains("ZDrovAppMarketPanelProxy::popupAppMarketPanel, m_appMarketPanelImpl is nullptr"));
        QVERIFY(!test::logText().contains("bEntranceVisibleInReg"));

        test::setSwitches({{"StartpageAppMarket", true}});
        QVERIFY(proxy->isAppMarketAvailable());
        QVERIFY(test::logText().contains("ZDrovAppMarketPanelProxy::isAppMarketAvailable, bEntranceVisibleInReg = 1"));
        QVERIFY(!proxy->popupAppMarketPanel(nullptr, {0, 0, 10, 10}));
        QVERIFY(!proxy->popupAppMarketPanel(nullptr, {0, 0, 10, 10}));
        // No load has been tried so far, although two popups were asked for with the switch on.
        QVERIFY(!test::logText().contains("plugin path is empty!"));

        // Each early request waited once; each finds no module.
        QTRY_VERIFY(ZPluginManager::getInstance()->isLoadFinished());
        QTRY_COMPARE(test::logText().count("ZDrovAppMarketPanelProxy::loadDll, plugin path is empty!"), 2);
        QCOMPARE(test::logText().count("ZDrovAppMarketPanelProxy::init, Plugin failed to load!"), 2);
        QVERIFY(!proxy->isInited());
        // One message for each of the three popups, the one with the switch off and the two with
        // it on. The later failures to load add none.
        QCOMPARE(test::logText().count("m_appMarketPanelImpl is nullptr"), 3);
    }
};

DROV_APP_TEST_MAIN(TestAppMarketPanelProxy, test::ShellApplication)
#include "tst_appmarketpanelproxy.moc"
