/*
 * Drives the process-wide work area proxy through its claim on the work areas, its full set of
 * calls and its release. The claim is a process id stored under "ActivePid": delayInit() reads it
 * and may overwrite it, and term() clears it. Each test therefore writes that value before it
 * calls delayInit(). The proxy and its stored values carry over from one test to the next, so the
 * order of the tests matters.
 */
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "zrt/settings.h"

class WorkAreaProxyTest : public QObject
{
    Q_OBJECT

private slots:
    // With the cross-device entrance, which the installation hides, the delayed start waits only for the plug-in
    // manager; without it, it would wait for a notice that nothing asks for.
    void initTestCase()
    {
        // Has to be stored before the first delayInit() in the tests below, since that call starts
        // the module under this setting.
        zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
        QTRY_VERIFY(ZPluginManager::getInstance()->isLoadFinished());
    }

    void claimsWorkAreasUnlessASuiteProgramHasThem_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("claimed");
        QTest::newRow("suite program") << "calq" << false;
        QTest::newRow("other program") << "editor" << true;
    }

    // delayInit() has to judge the stored process id by the program that runs under it. With
    // "calq" as the holder the claim stays where it is; with "editor" the shell takes it over.
    void claimsWorkAreasUnlessASuiteProgramHasThem()
    {
        QFETCH(QString, holder);
        QFETCH(bool, claimed);
        test::setSwitches({{"DelayUpdateCrossTerminalPanelEntry", true}});
        // Declared before the process, so it is destroyed after it: the program has ended by the
        // time its folder is deleted.
        const QTemporaryDir folder;
        // A copy of cat gives a real process with any name the row asks for. Started without
        // arguments, it waits for input and so stays alive until it is closed.
        QVERIFY(QFile::copy(QStandardPaths::findExecutable("cat"), folder.filePath(holder)));
        QProcess process;
        process.start(folder.filePath(holder), QStringList());
        QVERIFY(process.waitForStarted());
        const qint64 holderPid = process.processId();

        ZDrovWorkAreaManagerProxy *proxy = ZDrovWorkAreaManagerProxy::instance();
        proxy->saveKeyValue("isEnable", true);
        proxy->saveKeyValue("ActivePid", holderPid);
        proxy->delayInit();
        // The holder has to be alive while delayInit() looks at it, so it is ended only now. The
        // checks below need just the stored values.
        process.close();
        // The first start of the module is timed for the start-up report.
        QVERIFY(ZDrovPerfUtil::getStubEndPerfDataTime("DrovaneWrokAreaInit") >= 0);
        QCOMPARE(proxy->isEnable(), claimed);
        // In the "calq" row the value is still the id of the copied program. In the "editor" row
        // it has become the id of this test process.
        QCOMPARE(proxy->loadValue("ActivePid", 0).toLongLong(),
                 claimed ? QCoreApplication::applicationPid() : holderPid);
    }

    // A method that the module lacks raises a warning, which fails the test.
    void moduleAnswersEveryCall()
    {
        ZDrovWorkAreaManagerProxy *proxy = ZDrovWorkAreaManagerProxy::instance();
        test::setSwitches({{"DelayUpdateCrossTerminalPanelEntry", true}});
        // Zero stands for no holder, so delayInit() meets no rival and the module starts enabled.
        proxy->saveKeyValue("ActivePid", 0);
        proxy->delayInit();
        const test::TabbedWindow shown;
        ZDrovMainWindow *window = shown.get();
        proxy->notifyMainWindowAdd(window);
        // The window gets its work area id from notifyMainWindowAdd() above; the last check of
        // this test sees the id vanish again.
        QVERIFY(proxy->isDefaultWorkAreaWindow(window) && !proxy->getWorkAreaData(window).workAreaId.isEmpty());
        QVERIFY(proxy->checkSettingDataGroupId("any"));
        // Recovery is answered with "no", an empty list or a zero count, even for an id of 0 or a
        // null argument.
        QVERIFY(!proxy->RecoverMainWindow(window) && !proxy->isAutoRecoverPage());
        QVERIFY(proxy->getAllRecoverFileList(0).isEmpty() && proxy->getAllRecoverFileCount(nullptr) == 0);
        QVERIFY(!proxy->queryDocumentStatus({}, this, {}) && !proxy->relayDocumentStatus({}, {}, this, {}, {}));
        proxy->addTabMenuPostInfo(nullptr, nullptr, {});
        proxy->addTabMenuWorkAreaAction(nullptr, nullptr, {});
        proxy->notifyReCreateWorkArea(window);
        proxy->notifyUpdateWorkArea(window, {});
        proxy->setAutoRecoverWorkArea(true);
        proxy->notifyCommandLineChanged();
        proxy->notifyCommonCommandLineChanged();
        proxy->notifyProcessStartupGuideLogin();
        proxy->notifySettingsFileOverSize({}, 1);

        // Without a window there is nothing to list, so the result is null instead of an empty
        // menu.
        QVERIFY(!proxy->popupWorkAreasWidget(nullptr, {}));
        ZDrovSubPage *first = shown.addTab("first");
        shown.addTab("second");
        const QPointer list = qobject_cast<QMenu *>(proxy->popupWorkAreasWidget(window, window->geometry()));
        QVERIFY(list && list->isVisible());
        // One action for each of the two tabs, in tab order: triggering the first action makes the
        // first tab current.
        QCOMPARE(list->actions().size(), 2);
        list->actions().first()->trigger();
        BECOMES(window->tabBar()->currentTab(), first->getTab());
        proxy->popoffWorkAreasWidget(window);
        EVENTUALLY(!list->isVisible());

        // Undoes notifyMainWindowAdd(): afterwards the window has no work area data, although the
        // window itself still exists.
        proxy->notifyOnMainWindowClose(window);
        QVERIFY(proxy->getWorkAreaData(window).workAreaId.isEmpty());
    }

    // Runs last: the quit takes the module's manager.
    void quitGivesUpOnlyItsOwnClaim()
    {
        ZDrovWorkAreaManagerProxy *proxy = ZDrovWorkAreaManagerProxy::instance();
        test::setSwitches({{"DelayUpdateCrossTerminalPanelEntry", true}});
        proxy->saveKeyValue("ActivePid", 0);
        proxy->delayInit();
        QVERIFY(proxy->isEnable());
        // Confirms the starting point: the claim is this process's own before another id replaces
        // it.
        QCOMPARE(proxy->loadValue("ActivePid", 0).toLongLong(), QCoreApplication::applicationPid());

        // Another shell took the work areas over meanwhile.
        const qint64 otherShell = QCoreApplication::applicationPid() + 1;
        // The id only has to differ from this process's own; no process needs to run under it.
        proxy->saveKeyValue("ActivePid", otherShell);
        // term() compares the stored id with its own and leaves a foreign one alone. Clearing it
        // regardless would take the work areas from the shell that now holds them.
        proxy->term();
        QCOMPARE(proxy->loadValue("ActivePid", 0).toLongLong(), otherShell);

        // With its own id back in place, the same call gives the claim up by storing 0, the value
        // that the tests above use for "no holder".
        proxy->saveKeyValue("ActivePid", QCoreApplication::applicationPid());
        proxy->term();
        QCOMPARE(proxy->loadValue("ActivePid", 0).toLongLong(), 0);
    }
};

DROV_APP_TEST_MAIN(WorkAreaProxyTest, test::ShellApplication)
#include "tst_workareaproxy.moc"
