#include "dozovov/plugin/zappcontext.h"
#include "plugins/panels/panelstandin.h"
#include "plugins/panels/zembeddrovpageproxy.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

namespace {
// The registry's name of the module: its library relative to the install folder.
const QString Module = "modules/libzembeddrovpage.so";
} // namespace

// The embedded page proxy with the page factory of its module in place.
class TestEmbedDrovPageProxy : public QObject
{
    Q_OBJECT

private slots:
    void requestsReachTheFactory()
    {
        QVERIFY(test::loadPanelStandIn(Module));
        ZEmbedDrovPageProxy *proxy = ZEmbedDrovPageProxy::instance();
        QVERIFY(proxy);
        QCOMPARE(ZEmbedDrovPageProxy::instance(), proxy);

        // The first request loads the module and makes its factory.
        QCOMPARE(proxy->launchClient("embed", 2, nullptr), 4242);
        QVERIFY(proxy->init());
        QCOMPARE(test::logText().count("ZEmbedDrovPageProxy::init, init=1"), 1);

        QVERIFY(proxy->supportCreatePage("page", {}));
        QVERIFY(!proxy->supportCreatePage("refuse", {}));
        ZAppContext context;
        context.appId = "viewer";
        QVERIFY(!proxy->supportCreatePage(context, "refuse", {}));
        QVERIFY(proxy->openIndependentModeApp("embed", "/x=1"));
        QCOMPARE(test::panelStandInCalls(Module),
                 QStringList(
                     {"launchClient embed 2", "supportCreatePage viewer refuse", "openIndependentModeApp embed /x=1"}));

        // What the application's end runs.
        QVERIFY(QMetaObject::invokeMethod(proxy, "term"));
        QCOMPARE(test::panelStandInCalls(Module).last(), "DeleteManagerImpl");
        QVERIFY(!proxy->openIndependentModeApp("embed", {}));
    }
};

DROV_APP_TEST_MAIN(TestEmbedDrovPageProxy, test::ShellApplication)
#include "tst_embeddrovpageproxy.moc"
