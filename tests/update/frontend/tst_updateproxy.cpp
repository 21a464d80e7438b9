#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/registry.h"
#include "startup/core/zdrovstartup.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/signing.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/frontend/zdrovregmonitor.h"
#include "update/frontend/zmanualupdaterequest.h"
#include "update/helper/zupdatehelper.h"
#include "zrt/dirs.h"
#include "zrt/info.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString StatusKey = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
const QString UpdateInfoKey = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
const QString PreUpdateKey = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/usersetting";
const QString PackageKey = "Software/Tolvane/Rizoze/6.0/zpacket/usersetting";
const QString SessionMutex = "Global\\_UPD_Session_MutexName_";

os::Registry store(const QString &key)
{
    return os::Registry(os::Hive::User, key);
}

using Statuses = QList<QStringList>;

Statuses statuses(const QSignalSpy &spy)
{
    Statuses list;
    for (const QList<QVariant> &arguments : spy)
        list << QStringList{arguments.at(0).toString(), arguments.at(1).toString()};
    return list;
}

// This installation's updater, which the proxy follows: the test runs as an installation of its own (see main()), so
// that each case may put a program of its choice there.
QString ownUpdater()
{
    return QCoreApplication::applicationDirPath() + "/ardoupdate";
}

// A program of the build, where the test's installation only links to it.
QString builtProgram(const QString &name)
{
    return QFileInfo(QCoreApplication::applicationDirPath() + "/libos.so").canonicalPath() + '/' + name;
}

bool placeUpdater(const QString &program)
{
    QFile::remove(ownUpdater());
    return QFile::copy(program, ownUpdater());
}

std::unique_ptr<test::Peer> startSleeper(const QString &program)
{
    auto sleeper = std::make_unique<test::Peer>(program, QStringList{"120"});
    return sleeper->waitForStarted() ? std::move(sleeper) : nullptr;
}

// A process of the same name as the updater, run from elsewhere, as another installation's updater is; started first,
// it is listed before the one that it might be taken for.
std::unique_ptr<test::Peer> startNamesake(const QTemporaryDir &folder)
{
    const QString program = folder.filePath("ardoupdate");
    return QFile::copy("/bin/sleep", program) ? startSleeper(program) : nullptr;
}

// A process that the proxy takes for the updater: it runs this installation's updater's program file.
std::unique_ptr<test::Peer> startFakeUpdater()
{
    return placeUpdater("/bin/sleep") ? startSleeper(ownUpdater()) : nullptr;
}

// Process ids start again from the bottom once they reach the kernel's limit, which a busy machine soon does: a case
// in which one process must be listed before another starts the later one again until its id is the higher.
std::unique_ptr<test::Peer> startListedAfter(qint64 earlier, const std::function<std::unique_ptr<test::Peer>()> &start)
{
    for (int tries = 0; tries < 10; ++tries) {
        auto peer = start();
        if (!peer || peer->processId() > earlier)
            return peer;
    }
    return nullptr;
}

// A process that is no child of this one, made to take the id \a id, as one does that the system gives the id of a
// process that has ended and was collected; \a user 0 for this user. 0 when the id cannot be had, -1 when the system
// lets this process choose no id.
pid_t takeId(qint64 id, uid_t user)
{
    for (int tries = 0; tries < 500; ++tries) {
        QFile last("/proc/sys/kernel/ns_last_pid");
        if (!last.open(QIODevice::WriteOnly) || last.write(QByteArray::number(id - 1)) < 0 || !last.flush())
            return -1;
        last.close();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (user != 0 && ::syscall(SYS_setuid, user) != 0)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        if (pid == id)
            return pid;
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    return 0;
}

QString signedScript(const QString &path)
{
    test::writeFile(path, "#!/bin/sh\nprintf '%s ' \"$@\" > \"$0.ran\"\nexit 0\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    test::signFile(path);
    return path;
}

} // namespace

class UpdateProxyTest : public QObject
{
    Q_OBJECT

    ZDrovArdoUpdateProxy *proxy = nullptr;

private slots:
    void initTestCase()
    {
        // The shell's updater is never started here.
        ZUpdateHelper::setStartupAppMode(ZDrovStartup::PreviewMode);
    }

    void init()
    {
        store("Software/Tolvane/Rizoze/6.0").remove({});
        proxy = ZDrovArdoUpdateProxy::instance();
    }

    // First, while the process has done nothing else with updates.
    void aCheckWithoutAnOfferOnlyReads()
    {
        QVERIFY(proxy);
        const QByteArray hive = test::readFile(os::Registry::hiveFile(os::Hive::User));
        QSignalSpy offered(
            proxy, qOverload<const QString &, const QString &>(&ZDrovArdoUpdateProxy::ardoUpdateVersionChanged));
        proxy->checkVerion(QString());
        QCOMPARE(offered.size(), 0);
        QVERIFY(proxy->findChildren<ZDrovRegMonitor *>().isEmpty());
        QVERIFY(proxy->findChildren<QTimer *>().isEmpty());
        QCOMPARE(test::readFile(os::Registry::hiveFile(os::Hive::User)), hive);
        QVERIFY(!test::readFile("/proc/self/maps").contains("libzcipher"));
    }

    void readsTheRecord()
    {
        const QString folder = QString::fromUtf8("/tmp/ein Ordner/é");
        store(PackageKey)
            .setValues({{"prever", "12.1.0.2"},
                        {"prepackage", "setup.bin"},
                        {"prepath", QString::fromLatin1(folder.toUtf8().toBase64())},
                        {"InstallState", 3}});
        store(StatusKey).setValues({{"ardoNewVersion", "12.1.0.3"}, {"preupgrade", "pre"}, {"source", "notice_pop"}});
        QCOMPARE(proxy->getPreUpdateVersion(), "12.1.0.2");
        QCOMPARE(proxy->getPreUpdateSetupPackage(), "setup.bin");
        QCOMPARE(proxy->getPreUpdateInstallPath(), folder);
        QCOMPARE(proxy->getNewArdoVersionFromReg(), "12.1.0.3");
        // The installer's state that the shell reports is the pre-update store's, not the package's.
        QCOMPARE(proxy->geInstallState(), 0);
        store(PreUpdateKey).setValue("InstallState", "unreadable");
        QCOMPARE(proxy->geInstallState(), 0);

        const ZUpdateInfo previous = proxy->collectPreviousMainWindowUpgradeInfo();
        QCOMPARE(previous.preupgrade, "pre");
        QCOMPARE(previous.version_before, QString());
        QCOMPARE(previous.source, "notice_pop");

        QVERIFY(!proxy->getPreUpdateFlag());
        // A value of another type is no flag.
        store(PreUpdateKey).setValue("isPreUpdate", "unreadable");
        QVERIFY(!proxy->getPreUpdateFlag());
        proxy->setPreUpdateFlag(true);
        proxy->setPreUpdateClickSource("navigation_preupd");
        QCOMPARE(store(PreUpdateKey).value("isPreUpdate").toBool(), true);
        QCOMPARE(proxy->getPreUpdateClickSource(), "navigation_preupd");
    }

    void onlyFalseTurnsTheOptimisedUpgradeOff_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("optimised");
        QTest::newRow("none") << QVariant() << true;
        QTest::newRow("false") << QVariant("false") << false;
        QTest::newRow("False") << QVariant("False") << true;
        QTest::newRow("0") << QVariant("0") << true;
    }

    void onlyFalseTurnsTheOptimisedUpgradeOff()
    {
        QFETCH(QVariant, value);
        if (value.isValid())
            store(StatusKey).setValue("isUpgradeOptimize", value);
        QTEST(proxy->isUpgradeOptimize(), "optimised");
    }

    void theModeRecordsWhoChangedIt_data()
    {
        QTest::addColumn<bool>("majorPanel");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("source");
        QTest::newRow("first choice") << false << QString() << false << "drovardoupdateproxy";
        QTest::newRow("same choice") << false << "auto" << true << "earlier";
        QTest::newRow("panel after auto") << true << "auto" << false << "earlier";
        QTest::newRow("panel after manual") << true << "manual" << true << "majorupdatepanel";
    }

    void theModeRecordsWhoChangedIt()
    {
        QFETCH(bool, majorPanel);
        QFETCH(QString, before);
        QFETCH(bool, on);
        store(UpdateInfoKey).setValue("UpdateModeSource", "earlier");
        if (!before.isEmpty())
            store(UpdateInfoKey).setValue("UpdateMode", before);
        QCOMPARE(proxy->isAutoUpdateMode(), before == "auto");
        const QString logged = QString("[zdrovane] ZDrovArdoUpdateProxy::setAutoUpdateMode %1\n").arg(on);
        const int loggedBefore = test::logText().count(logged);
        if (majorPanel)
            proxy->setAutoUpdateForMajorUpdate(on);
        else
            proxy->setAutoUpdateMode(on);
        // Only the user's own choice is logged.
        QCOMPARE(test::logText().count(logged), loggedBefore + (majorPanel ? 0 : 1));
        QCOMPARE(store(UpdateInfoKey).value("UpdateMode").toString(), on ? "auto" : "manual");
        QTEST(store(UpdateInfoKey).value("UpdateModeSource").toString(), "source");
        QCOMPARE(proxy->isAutoUpdateMode(), on);
    }

    void remindersAreOffOnlyWithTheirSwitch()
    {
        store(UpdateInfoKey).setValue("DisableAutoUpdateRemind", 1u);
        QVERIFY(!proxy->isDisableAutoUpdateRemindEffectiveForUi());
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        QVERIFY(proxy->isDisableAutoUpdateRemindEffectiveForUi());
        proxy->setAutoUpdateMode(true);
        QVERIFY(!store(UpdateInfoKey).contains("UpdateMode"));
        test::setSwitches({{"SupportCloseAutoUpdateRemind", false}});
    }

    void onlyOneLiveProcessOffers()
    {
        const auto ended = os::Process::start("/bin/true");
        QVERIFY(ended);
        EVENTUALLY(!ended->isRunning());
        store(StatusKey).setValue("upgradeShownProcessID", int(ended->id()));
        QVERIFY(proxy->checkAndMarkUpgradeShownByProcessID());
        QCOMPARE(store(StatusKey).value("upgradeShownProcessID").toLongLong(), QCoreApplication::applicationPid());
        QVERIFY(!proxy->checkAndMarkUpgradeShownByProcessID());

        // Whatever program the id names now, it is alive.
        const auto other = os::Process::start("/bin/sleep", {"600"});
        QVERIFY(other);
        store(StatusKey).setValue("upgradeShownProcessID", int(other->id()));
        QVERIFY(!proxy->checkAndMarkUpgradeShownByProcessID());
        other->kill();
    }

    void theFirstOfferTimeSurvives()
    {
        store(StatusKey).setValue("upgradeShownLastTime", 0u);
        proxy->recordUpgradeBtnLastShowTime();
        const uint first = store(StatusKey).value("upgradeShownLastTime").toUInt();
        QVERIFY(first > 0);
        store(StatusKey).setValue("upgradeShownLastTime", 1000u);
        proxy->recordUpgradeBtnLastShowTime();
        QCOMPARE(store(StatusKey).value("upgradeShownLastTime").toUInt(), 1000u);
        proxy->removeUpgradeBtnLastShowTime();
        QVERIFY(!store(StatusKey).contains("upgradeShownLastTime"));
    }

    void followsARunningUpdaterToItsEnd_data()
    {
        QTest::addColumn<QVariantMap>("atTheEnd");
        QTest::addColumn<Statuses>("reported");
        // Whether the verdict takes the ended run's words off the record, as after every run that ended well, whatever
        // its feed.
        QTest::addColumn<bool>("cleared");
        const Statuses progress{{"UpdateError", "PatchRunning"},
                                {"StartDownload", ""},
                                {"StartInstall", ""},
                                {"UpdateError", "Unknown"},
                                {"FinishedInstall", ""}};
        QTest::newRow("finished") << QVariantMap{{"RunningPid", 0}}
                                  << progress + Statuses{{"FinishedUpdate", ""}, {"FinishedUpdate", ""}} << true;
        QTest::newRow("left running") << QVariantMap{{"RunningPid", 4321}, {"ardoUpdateStatusDetail", "neterror"}}
                                      << progress + Statuses{{"FinishedUpdate", ""}, {"UpdateError", "neterror"}}
                                      << false;
        QTest::newRow("restarted elevated") << QVariantMap{{"RunningPid", 0}, {"quitbyelevated", "true"}}
                                            << progress + Statuses{{"FinishedUpdate", ""}} << true;
        // The first end is only the restart; the verdict still finds the run finished.
    }

    void followsARunningUpdaterToItsEnd()
    {
        QFETCH(QVariantMap, atTheEnd);
        QFETCH(Statuses, reported);
        QFETCH(bool, cleared);
        const QTemporaryDir folder;
        // Another installation's updater runs on after this one's: it is not followed.
        const auto namesake = startNamesake(folder);
        QVERIFY(namesake);
        auto session = std::make_unique<os::NamedMutex>(SessionMutex);
        const auto updater = startListedAfter(namesake->processId(), startFakeUpdater);
        QVERIFY(updater);
        QVERIFY(proxy->isArdoupdateRunning());
        // An offer is on the record when an update is asked for.
        os::Registry status = store(StatusKey);
        status.setValues({{"ardoNewVersion", "99.0.0.1"}, {"RunningPid", int(updater->processId())}});
        QSignalSpy changed(proxy, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged);

        proxy->checkUpdateStatus("zdrovnotice");
        BECOMES(changed.size(), 1);
        status.setValue("ardoUpdateStatus", "StartDownload");
        BECOMES(changed.size(), 2);
        // The same word again is no news.
        status.setValue("ardoUpdateStatus", "StartDownload");
        status.setValue("ardoUpdateStatus", "StartInstall");
        BECOMES(changed.size(), 3);
        status.setValues({{"ardoUpdateStatus", "UpdateError"}, {"ardoUpdateStatusDetail", ""}});
        BECOMES(changed.size(), 4);
        status.setValues({{"ardoUpdateStatus", "FinishedInstall"}, {"ardoUpdateStatusReason", ""}});
        status.remove("ardoUpdateStatusDetail");
        BECOMES(changed.size(), 5);

        const int verdicts = test::logText().count("checkUpdateRestInfo");
        status.setValues(atTheEnd);
        session.reset();
        updater->killHard();
        // The verdict comes five seconds after the end, and nothing after it.
        EVENTUALLY(test::logText().count("checkUpdateRestInfo") > verdicts);
        QCOMPARE(statuses(changed), reported);
        QVERIFY(!status.contains("quitbyelevated"));
        QCOMPARE(!status.contains("ardoUpdateStatus") && !status.contains("ardoUpdateStatusReason"), cleared);
        QVERIFY(!status.contains("ardoUpdateStatusDetail") || !cleared);
    }

    void theFailureOfAWaitedUpdaterOutlivesARefusalMetOnTheWay()
    {
        const QTemporaryDir folder;
        // An earlier updater, caught while it ends, can be seen but not waited on; it is listed before the one that
        // runs.
        const QString ending = folder.filePath("ardoupdate");
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/peer_endingprocess", ending));
        test::Peer endingUpdater(ending);
        QCOMPARE(endingUpdater.nextLine(), "ready");
        // Its main thread says so before it ends.
        EVENTUALLY(os::processExecutablePath(endingUpdater.processId()).isEmpty());
        auto session = std::make_unique<os::NamedMutex>(SessionMutex);
        const auto updater = startListedAfter(endingUpdater.processId(), startFakeUpdater);
        QVERIFY(updater);
        os::Registry status = store(StatusKey);
        status.setValues({{"ardoNewVersion", "99.0.0.1"}, {"RunningPid", int(updater->processId())}});
        QSignalSpy changed(proxy, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged);

        const int refusals = test::logText().count("monitorPid fail but ardoupdate is running");
        proxy->checkUpdateStatus("zdrovnotice");
        QVERIFY(test::logText().count("monitorPid fail but ardoupdate is running") > refusals);
        status.setValue("ardoUpdateStatus", "StartDownload");
        BECOMES(changed.size(), 2);
        status.setValues({{"ardoUpdateStatus", "UpdateError"}, {"ardoUpdateStatusDetail", "downloadfail"}});
        BECOMES(changed.size(), 3);

        const int verdicts = test::logText().count("checkUpdateRestInfo");
        session.reset();
        updater->killHard();
        EVENTUALLY(test::logText().count("checkUpdateRestInfo") > verdicts);
        // The reason that the updater recorded stays the last word.
        QCOMPARE(statuses(changed), (Statuses{{"UpdateError", "PatchRunning"},
                                              {"StartDownload", ""},
                                              {"UpdateError", "downloadfail"},
                                              {"FinishedUpdate", ""}}));
        endingUpdater.sendLine("end");
        QCOMPARE(endingUpdater.awaitExit(), 0);
    }

    // A request while an update runs follows that run: its failure comes through, which the "already running" that
    // the request reported must not hide.
    void aRequestWhileAnUpdateRunsReportsItsFailure()
    {
        auto session = std::make_unique<os::NamedMutex>(SessionMutex);
        const auto updater = startFakeUpdater();
        QVERIFY(updater);
        os::Registry status = store(StatusKey);
        status.setValues({{"ardoNewVersion", "99.0.0.1"},
                          {"RunningPid", int(updater->processId())},
                          {"ardoUpdateStatus", "StartDownload"}});
        QSignalSpy changed(proxy, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged);
        proxy->checkUpdateStatus("zdrovnotice");
        QCOMPARE(statuses(changed), (Statuses{{"UpdateError", "PatchRunning"}}));
        status.setValues({{"ardoUpdateStatus", "UpdateError"}, {"ardoUpdateStatusDetail", "downloadfail"}});
        BECOMES(statuses(changed), (Statuses{{"UpdateError", "PatchRunning"}, {"UpdateError", "downloadfail"}}));

        const int verdicts = test::logText().count("checkUpdateRestInfo");
        session.reset();
        updater->killHard();
        EVENTUALLY(test::logText().count("checkUpdateRestInfo") > verdicts);
    }

    void anUpdaterThatCannotStartEndsTheRun()
    {
        store(StatusKey).setValues({{"ardoUpdateStatus", "UpdateError"}, {"ardoUpdateStatusDetail", "neterror"}});
        QVERIFY(!proxy->isArdoupdateRunning());
        QSignalSpy changed(proxy, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged);
        proxy->checkUpdateStatus("zdrovnotice");
        // The error of an earlier run is not shown again; this one's is.
        BECOMES(statuses(changed), (Statuses{{"StartUpdate", ""}, {"UpdateError", "UpdaterStartRefused"}}));
        QCOMPARE(store(StatusKey).value("ardoUpdateStatus").toString(), "UpdateError");
        QCOMPARE(store(StatusKey).value("ardoUpdateStatusDetail").toString(), "UpdaterStartRefused");
        // Nothing is left waiting for an updater that was refused, to rewrite its detail later.
        for (const QTimer *timer : proxy->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(!timer->isActive());
        QCOMPARE(proxy->getArdoupdateStateInfo(), (QMap<QString, QString>{}));
        store(StatusKey).setValue("ardoNewVersion", "99.0.0.1");
        QCOMPARE(proxy->getArdoupdateStateInfo(),
                 (QMap<QString, QString>{{"ardoNewVersion", "99.0.0.1"},
                                         {"ardoUpdateStatus", "UpdateError"},
                                         {"ardoUpdateStatusDetail", "UpdaterStartRefused"}}));
    }

    // The updater that the shell started is followed to its end though the shell hears of its id only once its main
    // thread has ended, as a loaded machine may have it: it is not taken for another user's, which cannot be waited on
    // and would report the run as one under way.
    void theUpdaterStartedHereIsFollowedWhileItEnds()
    {
        const QTemporaryDir folder;
        test::writeFile(folder.filePath("feed.json"), R"({"version": "1.0", "package": "ardo.zpkg", "size": 10})");
        store(UpdateInfoKey).setValue("UpdateFeed", folder.filePath("feed.json"));
        QFile::remove(ownUpdater() + ".ready");
        QFile::remove(ownUpdater() + ".end");
        QVERIFY(placeUpdater(QCoreApplication::applicationDirPath() + "/peer_endingupdater"));
        test::signFile(ownUpdater());
        // Ends the updater however the case ends.
        const auto ending = qScopeGuard([] { test::writeFile(ownUpdater() + ".end", ""); });
        QSignalSpy changed(proxy, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged);
        ZUpdateHelper::setStartupAppMode(0);
        proxy->checkUpdateStatus("test");
        ZUpdateHelper::setStartupAppMode(ZDrovStartup::PreviewMode);

        // No event is handled meanwhile, so the updater's id reaches the proxy only now.
        qint64 pid = 0;
        for (const QDeadlineTimer deadline(test::Patience); !deadline.hasExpired(); QThread::msleep(10)) {
            pid = QString::fromLatin1(test::readFile(ownUpdater() + ".ready")).trimmed().toLongLong();
            if (pid > 0 && os::isProcessAlive(pid) && os::processExecutablePath(pid).isEmpty())
                break;
            pid = 0;
        }
        QVERIFY(pid > 0);
        EVENTUALLY(test::logText().contains(QString("onGotArdoupdatePid %1").arg(pid)));
        QTest::qWait(100);
        QCOMPARE(statuses(changed), (Statuses{{"StartUpdate", ""}}));

        const int verdicts = test::logText().count("checkUpdateRestInfo");
        test::writeFile(ownUpdater() + ".end", "");
        BECOMES(statuses(changed).size(), 2);
        QCOMPARE(statuses(changed).last(), (QStringList{"FinishedUpdate", ""}));
        EVENTUALLY(!os::isProcessAlive(pid));
        // The verdict that follows the end, so that it reaches no later case.
        EVENTUALLY(test::logText().count("checkUpdateRestInfo") > verdicts);
    }

    void theIdOfAnEndedUpdaterIsNotFollowedToAnotherProcess_data()
    {
        QTest::addColumn<uint>("user");
        QTest::newRow("this user's") << 0u;
        QTest::newRow("another user's") << 65534u;
    }

    // The updater that the shell started has ended and was collected before the shell hears of its id, which another
    // process has taken meanwhile: the run ends as it does, and the shell neither waits on that process nor takes it
    // for an updater that runs with raised rights.
    void theIdOfAnEndedUpdaterIsNotFollowedToAnotherProcess()
    {
        QFETCH(uint, user);
        const QTemporaryDir folder;
        test::writeFile(folder.filePath("feed.json"), R"({"version": "1.0", "package": "ardo.zpkg", "size": 10})");
        store(UpdateInfoKey).setValue("UpdateFeed", folder.filePath("feed.json"));
        QFile::remove(ownUpdater() + ".pid");
        QFile::remove(ownUpdater());
        test::writeFile(ownUpdater(), "#!/bin/sh\necho $$ > \"$0.pid\"\nexit 0\n");
        QFile::setPermissions(ownUpdater(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        test::signFile(ownUpdater());
        QSignalSpy changed(proxy, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged);
        ZUpdateHelper::setStartupAppMode(0);
        proxy->checkUpdateStatus("test");
        ZUpdateHelper::setStartupAppMode(ZDrovStartup::PreviewMode);

        // No event is handled meanwhile, so the updater's id reaches the proxy only now.
        qint64 updater = 0;
        for (const QDeadlineTimer deadline(test::Patience); !deadline.hasExpired(); QThread::msleep(10)) {
            updater = QString::fromLatin1(test::readFile(ownUpdater() + ".pid")).trimmed().toLongLong();
            if (updater > 0 && !os::processIds().contains(updater))
                break;
            updater = 0;
        }
        QVERIFY(updater > 0);
        const pid_t other = takeId(updater, user);
        const auto ending = qScopeGuard([other] {
            if (other > 0) {
                ::kill(other, SIGKILL);
                ::waitpid(other, nullptr, 0);
            }
        });
        if (other < 0)
            QSKIP("the system lets this test choose no process id");
        // On a busy machine another program may take the id first, which is the case all the same.
        const bool taken = other == updater || os::isProcessAlive(updater);
        if (!taken)
            QSKIP("no process could be given the ended updater's id");

        const int verdicts = test::logText().count("checkUpdateRestInfo");
        EVENTUALLY(test::logText().contains(QString("onGotArdoupdatePid %1").arg(updater)));
        BECOMES(statuses(changed), (Statuses{{"StartUpdate", ""}, {"FinishedUpdate", ""}}));
        EVENTUALLY(test::logText().count("checkUpdateRestInfo") > verdicts);
        QCOMPARE(statuses(changed), (Statuses{{"StartUpdate", ""}, {"FinishedUpdate", ""}, {"FinishedUpdate", ""}}));
        QVERIFY(other != updater || os::isProcessAlive(other));
    }

    // An update asked for away from the panel, as the information centre asks: no second updater, and words for what
    // became of the request.
    void aRequestFromElsewhereSaysWhatBecameOfIt()
    {
        using Start = ZManualUpdateRequest::Start;
        ZManualUpdateRequest request;
        QSignalSpy changed(proxy, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged);
        QSignalSpy finished(&request, &ZManualUpdateRequest::finished);
        QCOMPARE(request.start("test", {}), Start::NoFeed);
        // No feed is nothing that failed, and the user is not asked to edit a setting.
        QCOMPARE(ZManualUpdateRequest::describe(Start::NoFeed),
                 "This installation names no place that updates come from, so there is nothing to check: whoever "
                 "installed it keeps it up to date.");
        QVERIFY(!ZManualUpdateRequest::isFailure(Start::NoFeed));

        const QTemporaryDir folder;
        test::writeFile(folder.filePath("feed.json"), R"({"version": "1.0", "package": "ardo.zpkg", "size": 10})");
        store(UpdateInfoKey).setValue("UpdateFeed", folder.filePath("feed.json"));
        {
            auto session = std::make_unique<os::NamedMutex>(SessionMutex);
            QCOMPARE(request.start("test", {}), Start::AlreadyRunning);
            QCOMPARE(ZManualUpdateRequest::describe(Start::AlreadyRunning),
                     "The updater is at work already. Check again once it has ended.");
            QVERIFY(ZManualUpdateRequest::isFailure(Start::AlreadyRunning));
        }
        // The running updater is neither asked again nor reported as failed.
        QCOMPARE(changed.size(), 0);

        // Here the shell's updater may not start.
        QCOMPARE(request.start("test", {}), Start::Started);
        BECOMES(finished.size(), 1);
        QCOMPARE(finished.at(0), (QVariantList{false, "The updater did not start."}));

        // The real updater, whose feed offers nothing newer: good news, in its words, and a run that ended well for
        // whatever else follows the updater, such as the upgrade panel, with no error to show.
        QVERIFY(placeUpdater(builtProgram("ardoupdate")));
        changed.clear();
        const int verdicts = test::logText().count("checkUpdateRestInfo");
        ZUpdateHelper::setStartupAppMode(0);
        QCOMPARE(request.start("test", {}), Start::Started);
        ZUpdateHelper::setStartupAppMode(ZDrovStartup::PreviewMode);
        BECOMES(finished.size(), 2);
        QCOMPARE(finished.at(1),
                 (QVariantList{true, "This installation is up to date: the update feed offers no version newer than "
                                         + zrt::info::version() + "."}));
        const Statuses reported = statuses(changed);
        QCOMPARE(reported.first(), (QStringList{"StartUpdate", ""}));
        QCOMPARE(reported.last(), (QStringList{"FinishedUpdate", ""}));
        for (const QStringList &status : reported)
            QVERIFY2(status.first() != "UpdateError", qPrintable(status.join(' ')));
        // Gone, so that the tests after this one find no updater of its.
        const auto noUpdater = [] {
            const QList<qint64> pids = os::processIds();
            return std::none_of(pids.begin(), pids.end(),
                                [](qint64 pid) { return os::runsProgram(pid, ownUpdater()); });
        };
        EVENTUALLY(noUpdater());
        // Nor the proxy's verdict that follows the end.
        EVENTUALLY(test::logText().count("checkUpdateRestInfo") > verdicts);
    }

    // A failure that the record tells by its detail alone, as an updater that gives no reason leaves it, in words, and
    // without a detail that names nothing.
    void aFailureWithoutAReasonIsSaidInWords_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("message");
        QTest::newRow("known") << "neterror"
                               << "The update failed: the update server could not be reached. Check the network and "
                                  "try again.";
        QTest::newRow("none") << ""
                              << "The update failed.";
        QTest::newRow("another updater's") << "Unknown"
                                           << "The update failed.";
    }

    void aFailureWithoutAReasonIsSaidInWords()
    {
        QFETCH(QString, detail);
        QFETCH(QString, message);
        const QTemporaryDir folder;
        test::writeFile(folder.filePath("feed.json"), R"({"version": "1.0", "package": "ardo.zpkg", "size": 10})");
        store(UpdateInfoKey).setValue("UpdateFeed", folder.filePath("feed.json"));
        // An updater that ends at once; the record says how its run went.
        QFile::remove(ownUpdater());
        signedScript(ownUpdater());
        ZManualUpdateRequest request;
        QSignalSpy finished(&request, &ZManualUpdateRequest::finished);
        const int verdicts = test::logText().count("checkUpdateRestInfo");
        ZUpdateHelper::setStartupAppMode(0);
        QCOMPARE(request.start("test", {}), ZManualUpdateRequest::Start::Started);
        ZUpdateHelper::setStartupAppMode(ZDrovStartup::PreviewMode);
        store(StatusKey).setValues({{"ardoUpdateStatus", "UpdateError"}, {"ardoUpdateStatusDetail", detail}});
        BECOMES(finished.size(), 1);
        QCOMPARE(finished.at(0), (QVariantList{false, message}));
        // The proxy's last look at the ended run, so that the tests after this one find it over.
        EVENTUALLY(test::logText().count("checkUpdateRestInfo") > verdicts);
        QFile::remove(ownUpdater() + ".ran");
    }

    void onlyASignedPackageOfTheDownloadFolderStarts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("unsignedContent");
        QTest::addColumn<QString>("warning");
        QTest::newRow("signed") << "setup.run" << QByteArray() << QString();
        QTest::newRow("unsigned program")
            << "setup.run" << QByteArray("#!/bin/sh\ntouch \"$0.ran\"\n") << "checkLocalFileSafe fail";
        QTest::newRow("unsigned data") << "setup.run" << QByteArray("data") << "verifyFileCertSign fail";
        QTest::newRow("empty") << "" << QByteArray() << "name is refused";
        QTest::newRow("up") << ".." << QByteArray() << "name is refused";
        QTest::newRow("here") << "." << QByteArray() << "name is refused";
        QTest::newRow("escape") << "../down/setup.run" << QByteArray() << "name is refused";
        QTest::newRow("sub-folder") << "a/setup.run" << QByteArray() << "name is refused";
        QTest::newRow("backslash") << "a\\setup.run" << QByteArray() << "name is refused";
    }

    void onlyASignedPackageOfTheDownloadFolderStarts()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, unsignedContent);
        QFETCH(QString, warning);
        const QString folder = zrt::dirs::officeHome() + "/update/down";
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder + "/a"));
        const QString package = folder + "/setup.run";
        signedScript(package);
        QVERIFY(QFile::copy(package, folder + "/a/setup.run"));
        if (!unsignedContent.isEmpty()) {
            QFile::remove(package);
            test::writeFile(package, unsignedContent);
            if (unsignedContent.startsWith("#!"))
                QFile::setPermissions(package, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QTemporaryDir installFolder;
        store(PackageKey)
            .setValues(
                {{"prepackage", name}, {"prepath", QString::fromLatin1(installFolder.path().toUtf8().toBase64())}});

        const UpgradeWay way = proxy->startPreUpdate("12.1.0.2", "zdrovnotice_preupd");
        if (warning.isEmpty()) {
            QCOMPARE(way, UpgradeWay::PreUpdate);
            BECOMES(test::readFile(package + ".ran"), "-update -enablechangeversion -updateFromManual ");
            QCOMPARE(proxy->getPreUpdateClickSource(), "zdrovnotice_preupd");
            return;
        }
        QCOMPARE(way, UpgradeWay::PreUpdateFailed);
        QVERIFY(test::logText().contains(warning));
        QVERIFY(!QFile::exists(package + ".ran"));
        QVERIFY(!QFile::exists(folder + "/a/setup.run.ran"));
    }

    // Without a main window there is no page to open, but the request is logged.
    void aFeedbackRequestIsLogged()
    {
        proxy->feedBackUpdate();
        QVERIFY(test::logText().endsWith("[zdrovane] ZDrovArdoUpdateProxy::feedBackUpdate\n"));
    }

    void theLogExcerptIsTheLastRun_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("excerpt");
        QTest::newRow("two runs") << QStringList{"a", "Update Exit.", "b", "c", "Update Exit."} << "bcUpdate Exit.";
        QTest::newRow("one run") << QStringList{"a", "b", "Update Exit."} << "abUpdate Exit.";
        const QString long600(600, u'x');
        QTest::newRow("too long") << QStringList{"a", long600, long600, "b"} << long600 + "b";
        QTest::newRow("empty") << QStringList{} << QString();
    }

    void theLogExcerptIsTheLastRun()
    {
        QFETCH(QStringList, entries);
        QTEST(ZDrovArdoUpdateProxy::logExcerpt(entries), "excerpt");
    }
};

// The test runs from a folder of its own that links to the build's programs and libraries, save its own program and the
// updater's: the proxy follows only the updater of the installation that it belongs to.
int main(int argc, char **argv)
{
    const QString markerName = "own-installation";
    if (QFileInfo::exists(os::installDir() + '/' + markerName)) {
        const test::Sandbox sandbox;
        const test::VirtualScreen screen;
        return test::run<UpdateProxyTest, test::ShellApplication>(argc, argv);
    }

    QTemporaryDir installation;
    const QDir built(os::installDir());
    const QString program = installation.filePath(QFileInfo(os::executablePath()).fileName());
    for (const QFileInfo &entry : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != "ardoupdate" && entry.filePath() != os::executablePath())
            QFile::link(entry.filePath(), installation.filePath(entry.fileName()));
    }
    QFile marker(installation.filePath(markerName));
    if (!installation.isValid() || !QFile::copy(os::executablePath(), program) || !marker.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "Cannot make the test's installation in %s\n", qPrintable(installation.path()));
        return 1;
    }
    const QByteArray path = QFile::encodeName(program);
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        argv[0] = const_cast<char *>(path.constData());
        ::execv(path.constData(), argv);
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
#include "tst_updateproxy.moc"
