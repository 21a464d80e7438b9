#include "e2e/servedcloud.h"
#include "os/paths.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"

#include <QDirIterator>

#include <csignal>

// A cloud service that is killed while the shell runs is started again by the shell at once, and a cloud document
// saved meanwhile goes up to the new service; one that is asked to quit stays ended.

namespace {

const QString Name = QStringLiteral("Report.docx");
const QString StartedAgain = QStringLiteral("the cloud service has gone: starting it again");

QByteArray storedVersion(const QString &fileId, int version)
{
    const QString path = os::dataDir() + QString("/cloud/store/%1/v%2").arg(fileId).arg(version);
    return QFile::exists(path) ? test::readFile(path) : QByteArray();
}

QStringList paneLines(const test::SuiteRun &run)
{
    QStringList lines;
    for (const test::Seen &line : run.findAll("ZLiteTipLabel"))
        lines.append(line.text);
    return lines;
}

bool paneShows(const test::SuiteRun &run, const QString &start)
{
    const QStringList lines = paneLines(run);
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(start); });
}

} // namespace

class TestKilledService : public QObject
{
    Q_OBJECT

private:
    /// The copy of the cloud file in this user's cache, which the document's process saves.
    QString cacheCopy(const test::SuiteRun &run, const QString &fileId) const
    {
        for (QDirIterator files(run.path(".."), {Name}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QString path = files.next();
            if (path.contains("/" + fileId + "/") && !path.contains("/cloud/store/"))
                return path;
        }
        return {};
    }

private slots:
    // Signed in, a cloud document open by its link: the service is killed, the user types, saves and asks for the
    // sync. The shell starts the service again by itself, and the save becomes the file's next version.
    void aSaveAfterTheServiceWasKilledReachesTheCloud()
    {
        test::SuiteRun run;
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        test::OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && test::startSignedIn(run));
        test::writeFile(run.path(Name), "words");
        const QString fileId = test::cloudServiceOutput({"put", run.path(Name)});
        QVERIFY(!fileId.isEmpty());
        const QString link = test::cloudServiceOutput({"link", fileId});
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY2(run.awaitEditing("words"), qPrintable(run.describeScreen()));

        const int startsBefore = test::shellLines(run, StartedAgain).size();
        const qint64 killed = service->processId();
        test::signalProcess(*service, SIGKILL);
        QVERIFY(service->waitForFinished(test::Patience));
        test::SuiteRun::type("new ");
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(cacheCopy(run, fileId)), QByteArray("new words"));

        const test::Seen tab = run.await("ZDrovTab", Name);
        QVERIFY(tab);
        test::movePointer(tab.rect.center());
        E2E_VERIFY(!paneLines(run).isEmpty());
        if (paneShows(run, "Waiting for sync")) {
            run.savePicture("waiting-for-sync-after-kill");
            QVERIFY(run.click("ZLiteClickableLabel", "Sync now"));
        }
        E2E_COMPARE(storedVersion(fileId, 2), QByteArray("new words"));
        E2E_VERIFY(paneShows(run, "Recent save:"));
        run.savePicture("saved-after-kill");
        // Nobody but the shell brought the service back.
        QVERIFY(test::shellLines(run, StartedAgain).size() > startsBefore);
        QCOMPARE(run.processes("serve").size(), 1);
        QVERIFY(run.processes("serve").front() != killed);

        // A service asked to quit is not started again of the shell's own accord.
        QVERIFY(test::runCloudService({"quit"}));
        E2E_VERIFY(run.processes("serve").isEmpty());
        const int startsAfterQuit = test::shellLines(run, StartedAgain).size();
        QTest::qWait(3000);
        QVERIFY(run.processes("serve").isEmpty());
        QCOMPARE(test::shellLines(run, StartedAgain).size(), startsAfterQuit);
    }
};

int main(int argc, char **argv)
{
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestKilledService, QApplication>(argc, argv);
}
#include "tst_killedservice.moc"
