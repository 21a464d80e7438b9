#include "support/files.h"
#include "support/replacements.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

// What a start stores in the user's registry file. Each write is a new version of the file, put in place by a rename,
// and a notice to every other process of the user, which then reads it again: a start that comes after another stores
// only what marks its run.

namespace {

const QString Product = QStringLiteral("Software/Tolvane/Rizoze/6.0/");
const QString ForceUpdate = QStringLiteral("Common/updateinfo/ForceUpdateOnStart");
const QString ReportedDay = QStringLiteral("Common/updateinfo/UpdateInitconfigDate");

QString registryFile(const test::SuiteRun &run)
{
    return run.path("../config/ardooffice/registry.json");
}

/// Each stored value as it is written, under its key's path and its name.
QMap<QString, QJsonValue> storedValues(const test::SuiteRun &run)
{
    QMap<QString, QJsonValue> values;
    const QJsonObject keys = QJsonDocument::fromJson(test::readFile(registryFile(run))).object();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        const QJsonObject entries = key.value().toObject();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
            values.insert(key.key() + u'/' + entry.key(), entry.value());
    }
    return values;
}

/// The values that were added, changed or removed, by their paths below the product's key.
QStringList changedValues(const QMap<QString, QJsonValue> &before, const QMap<QString, QJsonValue> &after)
{
    QStringList paths = before.keys() + after.keys();
    paths.removeDuplicates();
    QStringList changed;
    for (const QString &path : paths) {
        if (before.value(path, QJsonValue::Undefined) != after.value(path, QJsonValue::Undefined))
            changed << (path.startsWith(Product) ? path.mid(Product.size()) : path);
    }
    changed.sort();
    return changed;
}

/// The day's statistics start anew at the first start of a day, so starts on either side of midnight store more than
/// the marks of their runs: a test that would span it waits for the next day. Whether as many seconds are left of the
/// day as it needs.
bool awaitSecondsLeftOfTheDay(int seconds)
{
    const QDate today = QDate::currentDate();
    if (QDateTime::currentDateTime().secsTo(QDateTime(today.addDays(1), QTime(0, 0))) >= seconds)
        return true;
    return QTest::qWaitFor([today] { return QDate::currentDate() != today; }, (seconds + 1) * 1000);
}

} // namespace

class TestStartWrites : public QObject
{
    Q_OBJECT

private slots:
    // A start writes four marks of its run: its entry in the list of runs that a forced end leaves behind, the backup's
    // "BackupSuccess" and "RestartAppInfo", which tell the next start whether this one crashed, and the work area's
    // active process. When the run before it did not run the update check, it takes the request for one away too, and
    // the day's first check of an installation in the sample of the updater's statistics records that it reported the
    // day. Each is a version of its own, and nothing else that a start counts or records is stored again when it holds
    // what was stored before: the first start's statistics, the day's tab maxima, the window's place.
    void aLaterStartStoresOnlyTheMarksOfItsRun()
    {
        QVERIFY(awaitSecondsLeftOfTheDay(60));
        test::SuiteRun run;
        QProcess *first = run.start();
        QVERIFY(first && run.await("ZStartPage"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*first), 0);

        // The request for an update check alternates from run to run where nothing else runs the check, so two starts
        // see both kinds.
        for (int start = 0; start < 2; ++start) {
            const QMap<QString, QJsonValue> before = storedValues(run);
            const bool checkRequested = before.value(Product + ForceUpdate).toBool();
            test::Replacements replacements(registryFile(run));
            QVERIFY(replacements.isWatching());
            QProcess *shell = run.start();
            QVERIFY(shell && run.await("ZStartPage"));
            // The work that a start puts off: the prestart after 2 s, the remote configuration's fall-back after 3 s.
            QTest::qWait(4'000);

            const QMap<QString, QJsonValue> after = storedValues(run);
            const QStringList changed = changedValues(before, after);
            QStringList marks{"ardooffice/Application Settings/BackupSuccess",
                              "ardooffice/Application Settings/RestartAppInfo",
                              "ardooffice/Application Settings/drovlist/" + QString::number(shell->processId()),
                              "plugins/workarea/ActivePid"};
            if (checkRequested) {
                marks << ForceUpdate;
                // One installation in a thousand is in that sample, by the id that each test's installation draws.
                if (changed.contains(ReportedDay))
                    marks << ReportedDay;
            }
            marks.sort();
            // Joined, so that a failure names the values.
            QCOMPARE(changed.join(", "), marks.join(", "));
            QVERIFY(!after.contains(Product + ForceUpdate));
            // None is written twice, or written and then back.
            QCOMPARE(replacements.count(), changed.size());
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(run.awaitExit(*shell), 0);
        }
    }
};

DROV_GUI_TEST_MAIN(TestStartWrites)
#include "tst_startwrites.moc"
