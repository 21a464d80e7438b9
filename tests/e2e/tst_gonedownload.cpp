#include "cloudfiles.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <csignal>

// The download of a recent cloud document whose cloud service is killed before it ends: the tab says that the service
// stopped, the copy that the cache held stays as it was, and Retry brings the file from the service that runs then.

namespace {

using test::cacheFiles;
using test::fileIdOf;
using test::LargeFileBytes;
using test::OwnProcess;
using test::putFile;

QStringList partsOf(test::SuiteRun &run, const QString &fileId)
{
    return cacheFiles(run, fileId).filter(QRegularExpression("\\.part$"));
}

} // namespace

class TestGoneDownload : public QObject
{
    Q_OBJECT

private slots:
    // The service is stopped while it writes the download's part, as a hang leaves it, and then killed. The tab says
    // so at once and names the file, rather than asking the service that the shell starts next about a download that
    // this one never had; the copy keeps the user's changes; Retry downloads the file anew.
    void aDownloadWhoseServiceIsKilledSaysSoAndRetryBringsIt()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        test::askForForcedLogin();
        if (!test::startSignedIn(run))
            return;
        const QString link = putFile(run, "big.docx", QByteArray(LargeFileBytes, '\0'));
        QVERIFY(!link.isEmpty());
        const QString fileId = fileIdOf(link);

        // Opened once, closed and changed here: the start page lists it, with its copy.
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        E2E_COMPARE(run.tabs(), QStringList{"big.docx"});
        QVERIFY(run.await("QPlainTextEdit"));
        const QStringList copies = cacheFiles(run, fileId);
        QCOMPARE(copies.size(), 1);
        const QString copy = copies[0];
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        const QByteArray changed = "changed here";
        test::writeFile(copy, changed);
        const test::Seen row = run.await("Row", copy);
        QVERIFY2(row, qPrintable(run.describeScreen()));

        test::click(row.rect.center());
        QVERIFY(QTest::qWaitFor([&] { return partsOf(run, fileId).size() == 1; }, test::Patience));
        const QStringList deadParts = partsOf(run, fileId);
        QVERIFY(test::signalService(run, SIGSTOP));
        QVERIFY(run.find("QPushButton", "Cancel"));
        QVERIFY(test::signalService(run, SIGKILL));

        const QString stopped = QStringLiteral("The cloud service stopped during the download of big.docx.");
        QVERIFY2(run.await("QLabel", stopped), qPrintable(run.describeScreen()));
        QVERIFY(run.await("QPushButton", "Retry"));
        run.savePicture("gone-download-stopped");
        // The dead run's part is left aside, until a service's start deletes it: the copy stays the user's.
        constexpr int SettleMs = 3000;
        const auto touched = [&] {
            const QStringList parts = partsOf(run, fileId);
            return test::readFile(copy) != changed || (!parts.isEmpty() && parts != deadParts)
                   || run.find("QPlainTextEdit");
        };
        QVERIFY(!QTest::qWaitFor(touched, SettleMs));

        QVERIFY(run.click("QPushButton", "Retry"));
        E2E_COMPARE(run.tabs(), QStringList{"big.docx"});
        QVERIFY2(run.await("QPlainTextEdit"), qPrintable(run.describeScreen()));
        E2E_COMPARE(QFileInfo(copy).size(), qint64(LargeFileBytes));
        // The next download of the copy takes the part that nobody holds away.
        QCOMPARE(partsOf(run, fileId), QStringList());
        QCOMPARE(cacheFiles(run, fileId), QStringList{copy});
        QCOMPARE(run.processes("serve").size(), 1);
    }
};

DROV_GUI_TEST_MAIN(TestGoneDownload)
#include "tst_gonedownload.moc"
