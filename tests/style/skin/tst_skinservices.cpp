/*
 * Exercises the skin services inside a running shell application: the usage reports and skin
 * editor that come with a window, and the proxy that loads the skin centre module on demand. Both
 * tests share one application and its skin object, so what the first one loads or switches is
 * still there for the second.
 */
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskincenterproxy.h"
#include "style/skin/zdrovskineditorexportprovider.h"
#include "style/skin/zskincentersettings.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

class TestSkinServices : public QObject
{
    Q_OBJECT

private slots:
    void theFirstWindowReportsTheSkinAndLoadsTheEditorOnce()
    {
        ZDrovSkin *skin = drovApp->drovSkin();
        skin->switchSkin("2019white_dark", true, true, false);
        // Set before the window is created, because the reports checked below follow from its
        // creation.
        ZSkinCenterSettings(true).setValue("appiconuse_infocollect_prob", 1);
        const test::TabbedWindow window;
        EVENTUALLY(window->shortcuts()->findShortcut("Alt+Shift+S"));
        QCOMPARE(test::postedEvents("plexa_skin_use_show").value(0).value("skin"), "2019white_dark");
        QCOMPARE(test::postedEvents("plexa_skin_appicon_use").value(0).value("name"), "normal");
        QCOMPARE(test::postedEvents("plexa_skin_tone_toneset").value(0).value("value"), "bright");

        test::pressKeys("alt+shift+s");
        EVENTUALLY(!window->shortcuts()->findShortcut("Alt+Shift+S"));
        // Looks the property up afresh on each call, since the last check expects it to be empty
        // once the provider is deleted.
        const auto provider = [] {
            return qApp->property(ZDrovSkinEditorExportProvider::ApplicationProperty).value<QObject *>();
        };
        QVERIFY(QMetaObject::invokeMethod(provider(), "switchSkin", Q_ARG(QString, "2019white")));
        QVERIFY(!skin->isDarkSkin());
        // A switch made through the provider changes the skin in use but not the saved one.
        QCOMPARE(skin->getCurLastSaveSkinName(), "2019white_dark");
        delete provider();
        QVERIFY(!provider());
    }

    void onlyRealRequestsLoadTheModule()
    {
        const auto module = [] { return ZPluginManager::getPluginInstanceObject(ZDrovSkinCenterProxy::InstanceName); };
        ZDrovSkinCenterProxy *proxy = drovApp->drovSkin()->getSkinCenterProxy();
        proxy->checkAppIcon(true);
        proxy->reloadSkinCenterContent();
        proxy->informTidyModeSettingChange({});
        // Holds only if the first test has not loaded the module either.
        QVERIFY(!proxy->isSkinCenterDlgVisible() && !module());

        // Asking for the status needs an answer from the module, so this call loads it.
        QVERIFY(proxy->getDrovTidyModeStatus().contains("isHideText"));
        // The module's first start is timed for the start-up report.
        QVERIFY(test::loggedBytes().contains("perf_name=DrovaneSkinCenterInit;"));
        QSignalSpy relayed(proxy, &ZDrovSkinCenterProxy::sigStartpageListCompactLayout);
        QVERIFY(QMetaObject::invokeMethod(module(), "sigStartpageListCompactLayout", Q_ARG(bool, true)));
        // The relay must not be immediate: the spy is still empty after the call and is filled
        // once events run.
        QVERIFY(relayed.isEmpty() && relayed.wait());

        delete module();
        // After the module is deleted, the proxy answers with an empty status.
        QVERIFY(proxy->getDrovTidyModeStatus().isEmpty());
    }
};

DROV_APP_TEST_MAIN(TestSkinServices, test::ShellApplication)
#include "tst_skinservices.moc"
