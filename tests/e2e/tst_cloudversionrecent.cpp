#include "cloudfiles.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

// The recent list holds one entry for a cloud file, which opens the file: an older version that the user opens from
// its history is that file, seen as it was, and adds no entry of its own.

namespace {

/// The rows of the start page's recent list that stand for the cloud file \a fileId: its copies lie in folders named
/// after it.
QStringList rowsOf(const test::SuiteRun &run, const QString &fileId)
{
    QStringList rows;
    for (const test::Seen &row : run.findAll("Row")) {
        if (row.text.contains('/' + fileId + '/'))
            rows << row.text;
    }
    return rows;
}

} // namespace

class CloudVersionRecent : public QObject
{
    Q_OBJECT

private slots:
    void anOlderVersionAddsNoSecondEntry_data()
    {
        QTest::addColumn<bool>("entryKept");
        QTest::newRow("the file has its entry") << true;
        // The entry was removed, as by another shell, before the version was opened: the file gets its own again.
        QTest::newRow("the file has no entry") << false;
    }
    void anOlderVersionAddsNoSecondEntry()
    {
        QFETCH(bool, entryKept);
        test::SuiteRun run;
        test::OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        test::askForForcedLogin();
        QVERIFY(test::startSignedIn(run));
        const QString link = test::putFile(run, "r.docx", "first words");
        QVERIFY(!link.isEmpty());
        const QString fileId = test::fileIdOf(link);
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing("first words"));
        const QStringList copies = test::cacheFiles(run, fileId);
        QCOMPARE(copies.size(), 1);

        test::openTheFirstOfTwoVersions(run, link, fileId, [&] {
            if (entryKept)
                return;
            const QString list = zrt::dirs::officeData() + "/recentfiles.json";
            QVERIFY(QTest::qWaitFor([&] { return test::readFile(list).contains(fileId.toUtf8()); }, test::Patience));
            QVERIFY(QFile::remove(list));
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.awaitEditing("first words"), qPrintable(run.describeScreen()));
        QVERIFY2(run.await("QLabel", "Read-only"), qPrintable(run.describeScreen()));
        // The document process names the file among the recent ones as it opens it; the list hears of it soon after.
        QVERIFY(run.await("ZDrovTab"));
        test::pressKeys("ctrl+w");
        QVERIFY(QTest::qWaitFor([&] { return run.tabs().isEmpty(); }, test::Patience));
        QVERIFY2(QTest::qWaitFor([&] { return !rowsOf(run, fileId).isEmpty(); }, test::Patience),
                 qPrintable(run.describeScreen()));
        run.savePicture("recent-after-older-version");
        QVERIFY2(!QTest::qWaitFor([&] { return rowsOf(run, fileId).size() > 1; }, 2000),
                 qPrintable(rowsOf(run, fileId).join('\n')));
        QCOMPARE(rowsOf(run, fileId), copies);
    }
};

DROV_GUI_TEST_MAIN(CloudVersionRecent)
#include "tst_cloudversionrecent.moc"
