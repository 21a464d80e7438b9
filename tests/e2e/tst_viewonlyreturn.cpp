#include "cloudfiles.h"
#include "os/process.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <csignal>

// A cloud document that the user may only view comes back as it went when the shell that showed it is killed: the
// next start shows it read-only again, and a save of it stores no version in the cloud.

namespace {

using test::cacheFiles;
using test::fileIdOf;
using test::OwnProcess;
using test::putFile;
using test::storedVersions;

constexpr const char *Kept = "kept words";
constexpr const char *Changed = "changed here";
// Long enough for a save and its upload, which take well under a second here.
constexpr int UploadMs = 5000;

enum class Route { CachedCopy, OlderVersion };
/// How the document comes back: from the record of open documents that the killed shell left, pinned, from the
/// account's snapshots after the shell quit in order, or by Reload File once its document process has died.
enum class Return { Killed, PinnedAndQuit, Reloaded };

} // namespace

Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Return)

class ViewOnlyReturn : public QObject
{
    Q_OBJECT

private slots:
    void aDocumentToViewComesBackToView_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<Return>("comingBack");
        QTest::newRow("the copy on this machine after a failed download, killed")
            << Route::CachedCopy << Return::Killed;
        QTest::newRow("an older version, killed") << Route::OlderVersion << Return::Killed;
        QTest::newRow("an older version, pinned") << Route::OlderVersion << Return::PinnedAndQuit;
        QTest::newRow("the copy on this machine, reloaded") << Route::CachedCopy << Return::Reloaded;
        QTest::newRow("an older version, reloaded") << Route::OlderVersion << Return::Reloaded;
    }

    void aDocumentToViewComesBackToView()
    {
        QFETCH(Route, route);
        QFETCH(Return, comingBack);
        test::SuiteRun run;
        OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        test::askForForcedLogin();
        test::setSwitches({{"UseRecoverFixedTabsCfg", true}, {"recoverFixedTabsAbility", true}});
        QProcess *shell = test::startSignedIn(run);
        QVERIFY(shell);
        const QString link = putFile(run, "a.docx", Kept);
        QVERIFY(!link.isEmpty());
        const QString fileId = fileIdOf(link);
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing(Kept));
        QString shown = Kept;

        if (route == Route::OlderVersion) {
            test::openTheFirstOfTwoVersions(run, link, fileId);
            if (QTest::currentTestFailed())
                return;
        } else {
            const QString copy = cacheFiles(run, fileId).value(0);
            const test::Seen row = test::closeAndChangeTheCopy(run, copy, Changed);
            if (QTest::currentTestFailed())
                return;
            test::growFirstVersion(run, fileId);
            test::click(row.rect.center());
            QVERIFY(QTest::qWaitFor([&] { return cacheFiles(run, fileId).size() == 2; }, test::Patience));
            QVERIFY(test::signalService(run, SIGKILL));
            QVERIFY(service->waitForFinished(test::Patience));
            const test::Seen offer = run.await("ZLiteClickableLabel", "view cached files");
            QVERIFY2(offer, qPrintable(run.describeScreen()));
            test::click(offer.rect.center());
            shown = Changed;
            // The shell has started the service again, so that an upload would reach it.
            E2E_VERIFY(run.processes("serve").size() == 1 && test::cloudServes(run, run.processes("serve").front()));
        }
        QVERIFY2(run.awaitEditing(shown), qPrintable(run.describeScreen()));
        QVERIFY2(run.await("QLabel", "Read-only"), qPrintable(run.describeScreen()));

        const QList<qint64> documents = run.processes("--app=ardo");
        if (comingBack == Return::Reloaded) {
            QCOMPARE(documents.size(), 1);
            ::kill(pid_t(documents[0]), SIGKILL);
            QVERIFY2(run.click("QAbstractButton", "Reload File"), qPrintable(run.describeScreen()));
        } else if (comingBack == Return::Killed) {
            // The shell dies, its document process with it, and the next start brings the document back.
            test::signalProcess(*shell, SIGKILL);
        } else {
            QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.click("MenuItem", "Pin Tab"));
            QVERIFY(QTest::qWaitFor([&] { return run.lockedTabs() == QStringList{"a.docx"}; }, test::Patience));
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(run.awaitExit(*shell), 0);
        }
        if (comingBack != Return::Reloaded) {
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return std::none_of(documents.begin(), documents.end(),
                                        [](qint64 pid) { return os::isProcessAlive(pid); })
                           && run.processes("--app=ardo").isEmpty();
                },
                test::Patience));
            QVERIFY(run.start());
        }
        E2E_COMPARE(run.tabs(), QStringList{"a.docx"});
        // A pinned tab loads once the user goes to it.
        QVERIFY(QTest::qWaitFor(
            [&] {
                run.showTab("a.docx");
                return run.currentTab() == "a.docx";
            },
            test::Patience));
        QVERIFY2(run.awaitEditing(shown), qPrintable(run.describeScreen()));
        QVERIFY2(run.await("QLabel", "Read-only"), qPrintable(run.describeScreen()));
        run.savePicture(QString("view-only-brought-back-%1-%2").arg(int(route)).arg(int(comingBack)));

        const QStringList before = storedVersions(run, fileId);
        test::pressKeys("ctrl+End");
        test::SuiteRun::type(" typed");
        test::pressKeys("ctrl+s");
        QVERIFY2(!QTest::qWaitFor([&] { return storedVersions(run, fileId) != before; }, UploadMs),
                 qPrintable(storedVersions(run, fileId).join(' ')));
        QVERIFY2(run.awaitEditing(shown), qPrintable(run.describeScreen()));
        QCOMPARE(storedVersions(run, fileId), before);
    }
};

DROV_GUI_TEST_MAIN(ViewOnlyReturn)
#include "tst_viewonlyreturn.moc"
