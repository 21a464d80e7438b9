/*
 * Runs the shell three times for each of five obstacles: once cleanly, once until it is killed,
 * and once to recover. main() prepares the mount namespace and the sandbox before the test starts
 * a program, and leaves in mayMount whether the read-only mount can be made. The test then
 * compares the obstacle's type and mode, the user's file and the document with what they were
 * before the recovery.
 */
#include "crashedshell.h"
#include "os/paths.h"
#include "support/damage.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/peer.h"
#include "support/shell/notices.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
#include <QRegularExpression>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

// A shell with unsaved text crashes while the configuration folder is read-only, so that the tag of the running shells
// is kept in the session's runtime folder; then something else stands in the kept tag's place. The next start still
// brings the text back, names what is wrong with the tag in words, and leaves it, and a file of the user's that a link
// leads to, as they are.

namespace {

bool mayMount = false;
QString keptTagPath()
{
    return os::runtimeFilePath("ZDrovBackupManager_RestartAppInfo", ".tag");
}

// Uses lstat, so that a link is described itself and not what it leads to. A pipe made with mode
// 0600 gives "10000 600", a file without permissions "100000 0", and a path with nothing there
// "none".
QByteArray lstatType(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "none";
    return QByteArray::number(info.st_mode & S_IFMT, 8) + ' ' + QByteArray::number(info.st_mode & 07777, 8);
}

} // namespace

class TestKeptRunningTag : public QObject
{
    Q_OBJECT

private slots:
    // The obstacle selects the branch that builds it; why is the reason expected in brackets in
    // the shell's notice.
    void aCrashIsRecoveredWhateverStandsInTheKeptTagsPlace_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("why");
        QTest::newRow("pipe") << "pipe"
                              << "a pipe is in its place";
        QTest::newRow("folder") << "folder"
                                << "a folder is in its place";
        QTest::newRow("mode 000") << "mode"
                                  << "Permission denied";
        // The target named here must match the one that the link below is given.
        QTest::newRow("link to nowhere") << "nowhere"
                                         << "it is a link to /nowhere/running.tag, which is not there";
        QTest::newRow("link to a file of the user's") << "essay"
                                                      << "it holds no list of process ids";
    }
    void aCrashIsRecoveredWhateverStandsInTheKeptTagsPlace()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, why);
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        if (obstacle == "mode" && !test::programsAreHeldToModes())
            QSKIP("the programs run as root, whom no mode closes a file to");
        test::SuiteRun run;
        const QString document = run.path("a.docx");
        test::writeFile(document, "saved");
        {
            QProcess *first = run.start();
            QVERIFY2(first, qPrintable(run.describeScreen()));
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*first), 0);
            E2E_VERIFY(run.processes().isEmpty());
        }
        // Held until the test returns, so the recovering shell meets the read-only folder too.
        const std::unique_ptr<test::Mount> mount = test::Mount::readOnly(os::configDir());
        QVERIFY(mount);

        QProcess *crashing = run.start({document});
        QVERIFY2(crashing && run.awaitEditing("saved"), qPrintable(run.describeScreen()));
        run.type("unsaved ");
        QVERIFY(run.awaitEditing("unsaved saved"));
        // A killed process writes nothing more, so the text must be in the backup before the
        // signal.
        E2E_VERIFY(test::backupHolds(document, "unsaved saved"));
        const QString kept = keptTagPath();
        // Whole entries are compared: process 421 is not found in "4211,4212". This also proves
        // that the tag is kept at this path.
        E2E_VERIFY(test::readFile(kept).split(',').contains(QByteArray::number(crashing->processId())));
        QVERIFY(test::signalProcess(*crashing, SIGKILL));
        QCOMPARE(test::SuiteRun::awaitExit(*crashing), -1);
        E2E_VERIFY(run.processes().isEmpty());

        // The name must be free, as mkfifo and link fail on one that exists.
        QVERIFY(QFile::remove(kept));
        const QString essay = run.path("essay.txt");
        test::writeFile(essay, "my essay");
        if (obstacle == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(kept).constData(), 0600), 0);
        else if (obstacle == "folder")
            QVERIFY(QDir().mkpath(kept + "/held"));
        else if (obstacle == "mode") {
            // Written first, since the file cannot be opened for writing once its permissions are
            // gone.
            test::writeFile(kept, "0");
            QVERIFY(QFile::setPermissions(kept, {}));
        } else
            QVERIFY(QFile::link(obstacle == "nowhere" ? "/nowhere/running.tag" : essay, kept));
        const QByteArray before = lstatType(kept);

        QProcess *shell = run.start();
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        // The document on disk still says "saved", so this text can come only from the backup.
        QVERIFY2(run.await("QPlainTextEdit", "unsaved saved"), qPrintable(run.describeScreen()));
        QVERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        const QString told =
            QString("The record of the running shells %1 cannot be read (%2). It is left as it is, and "
                    "what it holds is not used until it can be read.")
                .arg(kept, why);
        // Beside what is said of the read-only configuration folder.
        const QRegularExpression line('^' + QRegularExpression::escape(told) + '$');
        // The path and the brackets are escaped and the pattern is anchored, so only the full
        // sentence counts.
        QVERIFY2(QTest::qWaitFor([&] { return test::timesShown(run, shell->processId(), line) == 1; }, test::Patience),
                 qPrintable(run.describeScreen()));
        QVERIFY(test::backupHolds(document, "unsaved saved"));

        QVERIFY(run.click("ZDrovCloseButton"));
        // Discarding keeps the recovered text out of the document, which is compared with "saved"
        // below.
        QVERIFY(run.await("QDialog") && run.click("QAbstractButton", "Discard"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(lstatType(kept), before);
        // A write through the link would change this file but not the link's own type and mode.
        QCOMPARE(test::readFile(essay), QByteArray("my essay"));
        QCOMPARE(test::readFile(document), QByteArray("saved"));
    }
};

int main(int argc, char **argv)
{
    // Programs started later inherit the mount namespace, so it is entered before any of them
    // runs.
    mayMount = test::enterPrivateMounts();
    test::holdProgramsToModes();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestKeptRunningTag, QApplication>(argc, argv);
}
#include "tst_keptrunningtag.moc"
