#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "update/helper/installermutexes.h"
#include "update/helper/zdrovupdatehelper.h"
#include "update/helper/zmessageboxdialog.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"

namespace {

class QuietHelper : public ZDrovUpdateHelper
{
public:
    void showInstallerBusyMessage(BeforeShow) override { toldBusy = true; }

    bool toldBusy = false;
};

} // namespace

class UpdateHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void decidesWhetherToStart_data()
    {
        QTest::addColumn<QString>("mutex");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("toldBusy");
        QTest::newRow("setup") << InstallerMutex::Setup << false << true;
        QTest::newRow("patch for another version") << InstallerMutex::Patch << true << false;
        QTest::newRow("difference patch") << InstallerMutex::DiffPatch << false << true;
        QTest::newRow("online store") << InstallerMutex::OnlineStore << false << true;
        QTest::newRow("updater") << InstallerMutex::Updater << zrt::isVldTurnedOn() << false;
        QTest::newRow("another shell, so no offer") << InstallerMutex::Shell << true << false;
    }

    void decidesWhetherToStart()
    {
        QFETCH(QString, mutex);
        test::setSwitches({{"UpdatingMutexCheckSameVersion", true}});
        ZDrovCommonSettings().setValue("updateinfo/HaveNewPatch", mutex == InstallerMutex::Shell ? "true" : "false");
        const os::NamedMutex held(mutex);
        QuietHelper helper;
        QTEST(helper.checkInstallerMutexes(nullptr), "starts");
        QTEST(helper.toldBusy, "toldBusy");
    }

    void triesToStartOnlyTrustedFiles()
    {
        QuietHelper helper;
        QStringList tried;
        // The test program is in the updater's folder but not in the manifest; the library is in both.
        helper.runUpdater(
            "tst_updatehelper", "-functions", [&](unsigned long pid) { tried << (pid ? "untrusted" : "refused"); },
            true);
        helper.runUpdater(
            "libos.so", "-r", [&](unsigned long) { tried << "trusted"; }, false);
        BECOMES(tried, (QStringList{"refused", "trusted"}));
    }

    // The end of the shell asks for old versions to be cleared at most once in a process, and only when the update
    // settings say that they may go now.
    void schedulesTheClearingOfOldVersionsOncePerProcess()
    {
        // Without reminders the end starts no updater.
        test::setSwitches({{"ClearOldVersions", true}, {"SupportCloseAutoUpdateRemind", true}});
        ZDrovCommonSettings settings;
        settings.setValue("updateinfo/DisableAutoUpdateRemind", 1);
        settings.setValue("updateinfo/NeedClearOldVersions", "1");
        settings.setValue("updateinfo/HaveNewPatch", " True ");
        const QString prefix = "scheduleClearOldVersionsOnExit: ";

        QuietHelper helper;
        helper.term();
        QVERIFY(test::logText().contains(prefix + "HaveNewPatch=True, skip."));
        QVERIFY(!test::logText().contains(prefix + "already scheduled in this process"));
        settings.setValue("updateinfo/HaveNewPatch", "false");
        helper.term();
        QVERIFY(test::logText().contains(prefix + "already scheduled in this process, skip."));
        QVERIFY(!test::logText().contains(prefix + "start elevated"));
        QVERIFY(settings.value("updateinfo/LastClearOldVersionsDate").toString().isEmpty());
        // No update check ran in this run, so the next start makes one.
        QVERIFY(settings.value("updateinfo/ForceUpdateOnStart").toBool());
        settings.remove("updateinfo");
    }

    void messageFollowsItsPanelAndTakesClicks()
    {
        ZMessageBoxDialog dialog(nullptr, "Ardo Rizoze", QString("The installation is running now. ").repeated(4));
        QSignalSpy confirmed(dialog.confirmButton(), &QPushButton::clicked);
        dialog.setModal(true);
        dialog.show();
        QWidget *panel = dialog.confirmButton()->window();
        QVERIFY(QTest::qWaitForWindowExposed(panel, test::Patience));

        const QPoint panelStart = panel->pos();
        const QPoint dialogStart = dialog.pos();
        const QPoint travel(60, 40);
        test::movePointer(panelStart + QPoint(200, 10));
        test::xdotool({"mousedown", "1"});
        test::movePointer(panelStart + QPoint(200, 10) + travel);
        test::xdotool({"mouseup", "1"});
        BECOMES(panel->pos(), panelStart + travel);
        BECOMES(dialog.pos(), dialogStart + travel);

        test::click(dialog.confirmButton());
        BECOMES(confirmed.size(), 1);
        test::savePicture(test::grabScreen(dialog.geometry()), "installer-busy");
    }
};

DROV_APP_TEST_MAIN(UpdateHelperTest, test::ShellApplication)
#include "tst_updatehelper.moc"
