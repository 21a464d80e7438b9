#include "support/files.h"
#include "support/replacements.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

// What a start stores in the user's registry file. Each write is a new version of the file, put in place by a rename,
// and a notice to every other process of the user, which then reads it again: a start that comes after another stores
// only what marks its run.

namespace {

QJsonObject storedGroup(const test::SuiteRun &run, const QString &suffix)
{
    const QJsonObject groups =
        QJsonDocument::fromJson(test::readFile(run.path("../config/ardooffice/registry.json"))).object();
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        if (group.key().endsWith(suffix))
            return group.value().toObject();
    }
    return {};
}

} // namespace

class TestStartWrites : public QObject
{
    Q_OBJECT

private slots:
    // A start writes four marks of its run: its entry in the list of runs that a forced end leaves behind, the backup's
    // "BackupSuccess" and "RestartAppInfo", which tell the next start whether this one crashed, and the work area's
    // active process. When the run before it did not run the update check, it takes the request for one away too.
    // Nothing else that a start counts or records is stored again when it holds what was stored before: the first
    // start's statistics, the day's tab maxima, the window's place.
    void aLaterStartStoresOnlyTheMarksOfItsRun()
    {
        test::SuiteRun run;
        QProcess *first = run.start();
        QVERIFY(first && run.await("ZStartPage"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*first), 0);

        // The request for an update check alternates from run to run where nothing else runs the check, so two starts
        // see both kinds.
        for (int start = 0; start < 2; ++start) {
            const bool checkRequested = storedGroup(run, "/updateinfo").value("ForceUpdateOnStart").toBool();
            test::Replacements replacements(run.path("../config/ardooffice/registry.json"));
            QVERIFY(replacements.isWatching());
            QProcess *shell = run.start();
            QVERIFY(shell && run.await("ZStartPage"));
            // The work that a start puts off: the prestart after 2 s, the remote configuration's fall-back after 3 s.
            QTest::qWait(4'000);
            QCOMPARE(replacements.count(), checkRequested ? 5 : 4);
            QVERIFY(!storedGroup(run, "/updateinfo").contains("ForceUpdateOnStart"));
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(run.awaitExit(*shell), 0);
        }
    }
};

DROV_GUI_TEST_MAIN(TestStartWrites)
#include "tst_startwrites.moc"
