/*
 * Checks that a load which cannot succeed leaves the loader open to another call: isLoadStarted()
 * stays false both before the plug-in manager has finished loading and afterwards, when the
 * plug-in proves absent.
 */
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "plugins/apps/zskerritpluginmgr.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

// The loader of the cloud plug-in kit, in an installation that lacks the kit.
class TestSkerritPluginMgr : public QObject
{
    Q_OBJECT

private slots:
    void aLaterCallTriesAgain()
    {
        ZSkerritPluginMgr *loader = ZSkerritPluginMgr::instance();
        QCOMPARE(ZSkerritPluginMgr::instance(), loader);
        ZPluginManager *plugins = zcoreApp->getPluginMgr();
        QVERIFY(plugins);
        QVERIFY(!plugins->isLoadFinished());
        loader->load();
        QVERIFY(!loader->isLoadStarted());

        // From here the refusal has another cause: the manager is done and does not know the
        // plug-in.
        QTRY_VERIFY(plugins->isLoadFinished());
        QVERIFY(!plugins->getPlugin("zskerrit"));
        loader->load();
        QVERIFY(!loader->isLoadStarted());
    }
};

DROV_APP_TEST_MAIN(TestSkerritPluginMgr, test::ShellApplication)
#include "tst_skerritpluginmgr.moc"
