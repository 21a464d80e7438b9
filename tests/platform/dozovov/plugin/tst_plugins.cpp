/*
 * Checks how plug-ins and libraries are found, loaded and refused, with the pluginprobe library as
 * the sample. The manager and the library loader are shared instances, so what one test loads or
 * switches off stays that way for the next, and Qt Test runs the slots in the order of their
 * declaration. The first slot relies on this, since it expects a manager that has not finished
 * loading.
 */
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zplugin.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/plugin/zplugindependloader.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "os/programs.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

class TestPlugins : public QObject
{
    Q_OBJECT

private slots:
    void theRunnerWaitsWhenAskedTo()
    {
        ZPluginManager *manager = ZPluginManager::getInstance();
        // Set before the event loop turns, so that the end of the general load leaves the runner
        // unloaded until it is asked for.
        manager->setAutoLoadRunner(false);
        QSignalSpy finished(manager, &ZPluginManager::loadFinished);
        QSignalSpy runnerFinished(manager, &ZPluginManager::runnerLoadFinished);
        QVERIFY(!manager->isLoadFinished());
        QVERIFY(finished.wait());
        QVERIFY(manager->isLoadFinished() && !manager->isRunnerLoadFinished());

        manager->loadRunner();
        manager->loadRunner();
        // The second request adds no signal, and the first has already finished when it returns,
        // since nothing waits here.
        QCOMPARE(runnerFinished.size(), 1);
    }

    void aPluginPublishesAnObject()
    {
        ZPluginManager *manager = ZPluginManager::getInstance();
        QVERIFY(!manager->getPlugin("absent"));
        ZPlugin *plugin = manager->getPlugin("pluginprobe");
        QVERIFY(plugin);
        // Looking a plug-in up does not load it.
        QCOMPARE(plugin->state(), ZPlugin::NotLoaded);
        QCOMPARE(plugin->load(), ZPlugin::Loaded);

        // The spy must exist before the function is called, because the signal comes during the
        // registration.
        QSignalSpy registered(manager, &ZPluginManager::pluginInstanceObjectRegisted);
        // The function has C linkage, so its plain name is also its symbol name.
        const auto publish = ZLibraries::getInstance()->resolve<QObject *()>("pluginprobe", "publishProbe");
        QVERIFY(publish);
        QObject *object = publish();
        QCOMPARE(registered.value(0), QVariantList{"probe"});
        QCOMPARE(ZPluginManager::getPluginInstanceObject("probe"), object);
        // Deleting the object is enough to end its registration; no call takes it back.
        delete object;
        QVERIFY(!ZPluginManager::getPluginInstanceObject("probe"));
    }

    // A plug-in of the frameworks has a folder of its own, which only its library makes an installed one.
    void aPluginsFrameworkFolderIsNamedAfterIt()
    {
        const ZPluginManager *manager = ZPluginManager::getInstance();
        const QString folder = zrt::dirs::frameworks() + "/modules/zcompanytabbutton";
        // With false the path is only composed, whether or not the folder exists; with true a
        // folder that is not installed gives an empty path.
        QCOMPARE(manager->getPluginFrameworkPath("zcompanytabbutton", false), folder);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(manager->getPluginFrameworkPath("zcompanytabbutton", true).isEmpty());
        // A library directly in the modules' folder is not one of the frameworks.
        QVERIFY(QFileInfo::exists(os::libraryPath("pluginprobe")));
        QVERIFY(manager->getPluginFrameworkPath("pluginprobe", true).isEmpty());
        // Names that are empty, step upwards or hold a separator give no path even when
        // installation is not asked about, so a name cannot lead out of the modules' folder.
        for (const QString &name : {"", "..", "../pluginprobe", "a\\b"})
            QVERIFY2(manager->getPluginFrameworkPath(name, false).isEmpty(), qPrintable(name));
    }

    void librariesLoadByRelativePath()
    {
        ZLibraries *libraries = ZLibraries::getInstance();
        const QString path = zrt::dirs::getLibRelativePath("pluginprobe");
        QVERIFY(!libraries->item(path));
        QVERIFY(libraries->load(path, os::modulesDir()));
        QVERIFY(libraries->item(path)->resolve("publishProbe"));
        // A missing symbol gives null, although the library itself is loaded.
        QVERIFY(!libraries->resolve<void()>(path, "absent"));
    }

    void aDependencyLoaderTakesTheInstalledCopyOrFails()
    {
        ZPluginDependLoader installed(nullptr, "pluginprobe");
        QSignalSpy loaded(&installed, &ZPluginDependLoader::dependLoadSuccess);
        QCOMPARE(installed.loadByIgnoreFlowControl(ZPlugin::Load_OnlyLocal), ZPlugin::Loaded);
        QVERIFY(installed.isLoaded());
        QCOMPARE(installed.loadByIgnoreFlowControl(ZPlugin::Load_Normal), ZPlugin::Loaded);
        // The installed copy needs no notice.
        QVERIFY(loaded.isEmpty());

        // There is nowhere to fetch a missing plug-in from: the fetch fails later, as a download would.
        ZPluginDependLoader missing(nullptr, "absent");
        QSignalSpy failed(&missing, &ZPluginDependLoader::dependLoadFailed);
        // Restricted to local copies, the loader answers at once. The normal mode answers Loading
        // and reports the failure from the event loop, so the spy is still empty right after the
        // call.
        QCOMPARE(missing.loadByIgnoreFlowControl(ZPlugin::Load_OnlyLocal), ZPlugin::NotLoaded);
        QCOMPARE(missing.loadByIgnoreFlowControl(ZPlugin::Load_Normal), ZPlugin::Loading);
        QVERIFY(failed.isEmpty());
        QVERIFY(failed.wait());
        // One notice for two attempts: the local one reported nothing.
        QCOMPARE(failed.size(), 1);
        QVERIFY(!missing.isLoaded());
    }

    void theInstallationListsItsPlugins()
    {
        QVERIFY(zpluginconfig::isPluginConfiged("zcoworkdockpanel"));
        QVERIFY(zpluginconfig::isPluginConfiged("ZOmbrelDockPanel", "panelId"));
        // A listed plug-in is not enough when a second name is given; that name must be found too.
        QVERIFY(!zpluginconfig::isPluginConfiged("zombreldockpanel", "absent"));
        QVERIFY(!zpluginconfig::isPluginConfiged("absent"));
        // The two names count only as separate arguments, not joined by a slash.
        QVERIFY(!zpluginconfig::isPluginConfiged("zcoworkdockpanel/panelId"));
        QVERIFY(!zpluginconfig::isPluginConfiged(QString()));
    }

    void aLibraryOutsideTheInstallationIsRefused()
    {
        const QTemporaryDir folder;
        // A copy of a library that does load from its own place, so only the folder can be the
        // reason for the refusal.
        QVERIFY(QFile::copy(os::libraryPath("pluginprobe"), folder.filePath("libforeign.so")));
        QVERIFY(!ZLibraries::getInstance()->load("foreign", folder.path()));
        QVERIFY(!ZLibraries::getInstance()->item("foreign"));
        QVERIFY(test::logText().contains("cannot load foreign"));
    }
};

DROV_TEST_MAIN(TestPlugins)
#include "tst_plugins.moc"
