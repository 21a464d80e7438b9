/*
 * Asks the embedded page proxy for each of its services when its module cannot be loaded. Requests
 * to open or launch something must fail, while questions about creating a page are answered with
 * yes, so that a missing module blocks no page.
 */
#include "dozovov/plugin/zappcontext.h"
#include "plugins/panels/zembeddrovpageproxy.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

// The embedded page proxy of an installation without its module.
class TestEmbedDrovPageAbsent : public QObject
{
    Q_OBJECT

private slots:
    void nothingOpensAndNoPageIsVetoed()
    {
        ZEmbedDrovPageProxy *proxy = ZEmbedDrovPageProxy::instance();
        QVERIFY(proxy);
        QVERIFY(!proxy->openIndependentModeApp("embed", "/x=1"));
        QVERIFY(!proxy->init());
        // The failed launch gives -1 in place of a process id.
        QCOMPARE(proxy->launchClient("embed", 0, nullptr), -1);
        QVERIFY(proxy->supportCreatePage("page", {}));
        QVERIFY(proxy->supportCreatePage(ZAppContext(), "page", {}));
        // Several requests, and an explicit init, share one logged attempt, so the failure is
        // remembered and not tried again.
        QCOMPARE(test::logText().count("ZEmbedDrovPageProxy::init, init=0"), 1);
        QVERIFY(test::logText().contains(
            "ZEmbedDrovPageProxy::openIndependentModeApp, error managerImpl=Null, appName=embed, args=/x=1"));

        // The switch is read once.
        ZDrovPluginSettings settings;
        // Changing the setting now must neither take the proxy away nor cause a second read.
        settings.setValue("zembeddrov/isEnableEmbedPage", false);
        QCOMPARE(ZEmbedDrovPageProxy::instance(), proxy);
        QCOMPARE(test::logText().count("isEnableEmbedPage=1"), 1);
    }
};

DROV_APP_TEST_MAIN(TestEmbedDrovPageAbsent, test::ShellApplication)
#include "tst_embeddrovpageabsent.moc"
