#include "os/registry.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "update/frontend/zdrovregmonitor.h"

namespace {

const QString Watched = "Software\\Tolvane\\Rizoze\\6.0\\Common\\updateinfo\\cacheStatusInfo";
const QString Other = "Software\\Tolvane\\Rizoze\\6.0\\zpacket\\usersetting";

os::Registry key(const QString &path)
{
    return os::Registry(os::Hive::User, path);
}

} // namespace

class RegMonitorTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { key("Software/Tolvane/Rizoze/6.0").remove({}); }

    void aMissingKeyIsWatchedOnceItExists()
    {
        ZDrovRegMonitor monitor(nullptr);
        QSignalSpy changed(&monitor, &ZDrovRegMonitor::changed);
        monitor.setRegPath(Watched);
        monitor.monitor();
        QVERIFY(test::logText().contains("monitor RegOpenKeyExW fail path:" + Watched + " errCode:2"));

        // The monitor never makes the key.
        QVERIFY(!key(Watched).hasGroup());
        key(Watched).setValue("ardoNewVersion", "12.1.0.2");
        monitor.monitor();
        key(Watched).setValue("ardoUpdateStatus", "StartDownload");
        BECOMES(changed.size(), 1);
    }

    void onlyTheKeysOwnValuesAndSubKeysCount()
    {
        key(Watched).setValue("RunningPid", 1);
        ZDrovRegMonitor monitor(nullptr);
        QSignalSpy changed(&monitor, &ZDrovRegMonitor::changed);
        monitor.setRegPath(Watched);
        monitor.monitor();

        // Each step is one report; one too many would show at the next.
        key(Watched).setValue("inner/value", 1);
        BECOMES(changed.size(), 1);
        key(Watched).setValue("ardoUpdateStatus", "StartInstall");
        BECOMES(changed.size(), 2);
        // A value inside a sub-key is no change of the key.
        key(Watched + "\\inner").setValue("value", 2);
        key(Watched).setValue("ardoUpdateStatus", "FinishedInstall");
        BECOMES(changed.size(), 3);
        key(Watched).remove("inner");
        BECOMES(changed.size(), 4);
        // Rewriting a value with what it holds changes nothing; the removal after it does.
        key(Watched).setValue("RunningPid", 1);
        key(Watched).remove("RunningPid");
        BECOMES(changed.size(), 5);
        key(Watched).setValue("ardoUpdateStatus", "UpdateError");
        BECOMES(changed.size(), 6);
    }

    void anotherPathReplacesTheFirst()
    {
        key(Watched).setValue("RunningPid", 1);
        key(Other).setValue("prever", "12.1.0.2");
        ZDrovRegMonitor monitor(nullptr);
        QSignalSpy changed(&monitor, &ZDrovRegMonitor::changed);
        monitor.setRegPath(Watched);
        monitor.monitor();
        monitor.setRegPath(Other);
        monitor.monitor();

        key(Watched).setValue("RunningPid", 2);
        key(Other).setValue("InstallState", 0);
        BECOMES(changed.size(), 1);
        key(Watched).setValue("RunningPid", 3);
        key(Other).setValue("InstallState", 1);
        BECOMES(changed.size(), 2);
    }

    // The updater writes its steps in quick turns: one that lands while the listener takes over the last is reported
    // as well, rather than being taken for the state that the listener has seen.
    void aChangeDuringTheReportIsReportedToo()
    {
        key(Watched).setValue("ardoUpdateStatus", "StartUpdate");
        ZDrovRegMonitor monitor(nullptr);
        QStringList seen;
        QObject::connect(&monitor, &ZDrovRegMonitor::changed, [&] {
            seen << key(Watched).value("ardoUpdateStatus").toString();
            if (seen.size() == 1)
                key(Watched).setValue("ardoUpdateStatus", "UpdateError");
        });
        monitor.setRegPath(Watched);
        monitor.monitor();

        key(Watched).setValue("ardoUpdateStatus", "StartDownload");
        BECOMES(seen.size(), 2);
        QCOMPARE(seen, QStringList({"StartDownload", "UpdateError"}));
    }
};

DROV_TEST_MAIN(RegMonitorTest)
#include "tst_regmonitor.moc"
