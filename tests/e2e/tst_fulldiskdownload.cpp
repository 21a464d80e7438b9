#include "cloudfiles.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
#include <QRegularExpression>

// The download of a cloud document onto a disk that has no room left: the tab gives the system's reason, as a failed
// save does, and the copy that the cache held stays whole.

namespace {

bool mayMount = false;

using test::cacheFiles;
using test::fileIdOf;
using test::OwnProcess;
using test::putFile;

} // namespace

class TestFullDiskDownload : public QObject
{
    Q_OBJECT

private slots:
    void aDownloadOntoAFullDiskSaysWhyAndKeepsTheCopy()
    {
        if (!mayMount)
            QSKIP("the system allows no mount namespace");
        test::SuiteRun run;
        const QString cache = run.environment().value("XDG_DATA_HOME") + "/ardooffice/cloud/files";
        QVERIFY(QDir().mkpath(cache));
        const auto disk = test::Mount::smallDisk(cache, 1024);
        QVERIFY(disk);
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        test::askForForcedLogin();
        if (!test::startSignedIn(run))
            return;
        const QString link = putFile(run, "c.docx", "the cloud's words");
        QVERIFY(!link.isEmpty());
        const QString fileId = fileIdOf(link);

        // Downloaded once and closed: the start page lists it, with its copy on the small disk.
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing("the cloud's words"));
        const QStringList copies = cacheFiles(run, fileId);
        QCOMPARE(copies.size(), 1);
        const QString copy = copies[0];
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        const test::Seen row = run.await("Row", copy);
        QVERIFY2(row, qPrintable(run.describeScreen()));

        QVERIFY(disk->fill());
        test::click(row.rect.center());
        const QString told = "c.docx cannot be written: No space left on device";
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        QVERIFY(run.await("QPushButton", "Retry"));
        run.savePicture("full-disk-download");
        QCOMPARE(test::readFile(copy), "the cloud's words");
        QCOMPARE(cacheFiles(run, fileId), QStringList{copy});

        // Once there is room, Retry brings the file.
        disk->makeRoom();
        QVERIFY(run.click("QPushButton", "Retry"));
        QVERIFY2(run.awaitEditing("the cloud's words"), qPrintable(run.describeScreen()));
        QCOMPARE(cacheFiles(run, fileId), QStringList{copy});
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestFullDiskDownload, QApplication>(argc, argv);
}
#include "tst_fulldiskdownload.moc"
