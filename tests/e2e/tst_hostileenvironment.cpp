// The suite's programs where the session lacks what they usually find: a display, a runtime folder, room on the disk,
// folders they may write.

#include "os/programs.h"
#include "support/crashreports.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QDir>

#include <memory>

// Checks how the programs behave, and what becomes of the user's text, when the surroundings fail
// them. The first two tests start a program directly with QProcess and judge it by its exit code,
// and in one case by its error output. The others drive the shell through a SuiteRun, type into
// "a.docx" and compare what the screen shows with the files on disk. Tests that need mounts of
// their own depend on mayMount, which main sets before any test runs, and skip themselves when it
// is false.
Q_DECLARE_METATYPE(os::Program)

namespace {

constexpr char Label[] = "QLabel";
bool mayMount = false;
// Matched against a label's whole text. The words in parentheses are the system's own for ENOSPC,
// and the failed save is expected to show them too.
const QString NoSpaceNotice = "Your changes cannot be backed up (No space left on device). Save them to keep them.";

} // namespace

class TestHostileEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void withoutADisplayAProgramSaysSoInOneLine_data()
    {
        QTest::addColumn<os::Program>("program");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("reason");
        // Looked up once, so that the display each program is given and the one its message must
        // name are the same.
        const QString unreachable = unusedDisplay();
        for (const auto &[program, name] :
             {std::pair(os::Program::Launcher, "launcher"), std::pair(os::Program::Document, "document process")}) {
            // The test inserts this empty value into the environment rather than removing DISPLAY,
            // so an empty DISPLAY has to count as none.
            QTest::addRow("%s, unset", name) << program << QString() << "no X display is set";
            QTest::addRow("%s, unreachable", name)
                << program << unreachable
                << QString("the X display \"%1\" cannot be reached or refuses the connection").arg(unreachable);
        }
    }

    void withoutADisplayAProgramSaysSoInOneLine()
    {
        QFETCH(os::Program, program);
        QFETCH(QString, display);
        QFETCH(QString, reason);
        const test::Sandbox sandbox;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        process.setProcessEnvironment(environment);
        process.start(os::programPath(program), {"--app=ardo", "--pipe=unused"});
        // This is also false when the program could not be started or still runs after the time
        // allowed, so the checks below judge a process that has ended.
        QVERIFY(process.waitForFinished(test::Patience));

        // A crash is told apart here, before the exit code is looked at, since the code means
        // nothing after one.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // Without SkipEmptyParts the line break that ends the message would count as a second
        // line: "x\n" splits into "x" and "".
        const QStringList lines =
            QString::fromLocal8Bit(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("cannot start: " + reason), qPrintable(lines[0]));
        QCOMPARE(test::crashReports(), QStringList());
    }

    // An X server that has no other client resets when the last one leaves, and turns away those that come meanwhile.
    // The toolkit connects right after the check for a display. Without arguments the program tells its usage, once it
    // has connected.
    void onABareServerTheDocumentProcessAlwaysStarts()
    {
        // Whether a start meets the server's reset is a matter of timing, so one that goes well
        // proves little; each round leaves the server without clients again.
        constexpr int Starts = 40;
        QProcess server;
        // With -displayfd the server picks a free display number itself and writes it to its
        // standard output once it is ready, so the line awaited below gives both the number and
        // the moment to begin.
        server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp"});
        QVERIFY(QTest::qWaitFor([&] { return server.canReadLine(); }, test::Patience));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", ':' + server.readLine().trimmed());
        for (int i = 0; i < Starts; ++i) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(os::programPath(os::Program::Document), QStringList());
            QVERIFY(process.waitForFinished(test::Patience));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            // 2 is the exit code after telling the usage; a program that could not reach the
            // display would end with 1, as in the test above.
            QCOMPARE(process.exitCode(), 2);
        }
        server.terminate();
        QVERIFY(server.waitForFinished(test::Patience));
    }

    // Sockets and named objects then live in the folder that the toolkit would choose, kept apart by $TMPDIR here.
    void withoutARuntimeFolderTheSuiteWorks()
    {
        test::SuiteRun run;
        // Both changes to the environment come before the start, as a running process keeps the
        // environment it was given.
        run.environment().remove("XDG_RUNTIME_DIR");
        run.environment().insert("TMPDIR", run.path());
        test::writeFile(run.path("a.docx"), "old");
        test::writeFile(run.path("b.docx"), "other");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old"));
        run.type("new ");
        QVERIFY(run.awaitEditing("new old"));
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "new old");

        // A second launch finds the first.
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        E2E_COMPARE(run.tabs(), (QStringList{"a.docx", "b.docx"}));
        // Two such folders would mean that the launches had not agreed on where to meet.
        QCOMPARE(QDir(run.path()).entryList({"runtime-*"}, QDir::Dirs).size(), 1);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
        // Qt warns on the error output, naming the variable, when it has to choose a runtime
        // folder itself; no such warning may get through.
        QVERIFY2(!run.errorOutput().contains("XDG_RUNTIME_DIR"), qPrintable(run.errorOutput()));
    }

    void readOnlyFoldersLoseNothing_data()
    {
        QTest::addColumn<QStringList>("folders");
        // The rows name variables, not paths, since the folders belong to a run that does not
        // exist yet. A read-only home makes the save fail, a read-only data folder makes the
        // backup fail, and the last row has both at once.
        QTest::newRow("home") << QStringList{"HOME"};
        QTest::newRow("settings and data") << QStringList{"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
        QTest::newRow("all") << QStringList{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    }

    void readOnlyFoldersLoseNothing()
    {
        QFETCH(QStringList, folders);
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run;
        // Written before the mounts, because the home folder that holds it may take no files
        // afterwards.
        test::writeFile(run.path("a.docx"), "old");
        std::vector<std::unique_ptr<test::Mount>> mounts;
        for (const QString &variable : folders) {
            mounts.push_back(test::Mount::readOnly(run.environment().value(variable)));
            QVERIFY(mounts.back());
        }
        const bool homeIsReadOnly = folders.contains("HOME");

        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("old"));
        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        if (folders.contains("XDG_DATA_HOME"))
            QVERIFY(run.await(Label, "Your changes cannot be backed up (The folder " + backupFolder()
                                         + " cannot be created). Save them to keep them."));
        test::pressKeys("ctrl+s");
        if (homeIsReadOnly) {
            QVERIFY(run.await(Label, "“a.docx” could not be saved"));
            test::pressKeys("Return");
            E2E_VERIFY(!run.find("QDialog"));
            // After the failed save the typed text is still in the editor and the tab still marks
            // it as unsaved.
            QVERIFY(run.awaitEditing("1old") && run.find("ZDrovTab", "a.docx").is("subPageDirty"));
            QCOMPARE(test::readFile(run.path("a.docx")), "old");
        } else {
            // The tab may not have heard of the change yet: the file shows that the save has gone through.
            E2E_COMPARE(test::readFile(run.path("a.docx")), "1old");
            E2E_VERIFY(!run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        }
    }

    // The shell had room when it started, and the disk filled up as the user worked.
    void aFullDiskLosesNothing()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run;
        const auto disks = smallDisksWithADocument(run);
        QVERIFY(!disks.empty());
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("old"));
        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        QString backup;
        // The path is fetched inside the condition, so each evaluation looks for the file anew and
        // backup keeps the path whose content matched. The disks may be filled only after this, or
        // there would be no earlier backup to compare with.
        E2E_VERIFY(!(backup = backupFile()).isEmpty() && test::readFile(backup) == "1old");

        for (const auto &disk : disks)
            QVERIFY(disk->fill());
        run.type("2");
        QVERIFY(run.awaitEditing("12old"));
        QVERIFY(run.await(Label, NoSpaceNotice));
        // The backup that failed must not have cost the one before it: the same file still holds
        // "1old", though the editor is at "12old".
        QCOMPARE(backupFile(), backup);
        QCOMPARE(test::readFile(backup), "1old");

        test::pressKeys("ctrl+s");
        QVERIFY(run.await(Label, "“a.docx” could not be saved") && run.await(Label, "No space left on device"));
        test::pressKeys("Return");
        E2E_VERIFY(!run.find("QDialog"));
        QVERIFY(run.awaitEditing("12old") && run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        QCOMPARE(test::readFile(run.path("a.docx")), "old");

        // Once there is room the backup catches up by itself, and the save goes through.
        for (const auto &disk : disks)
            disk->makeRoom();
        // Looked up again instead of using the path from before, so the check does not depend on
        // the backup keeping its name.
        E2E_COMPARE(test::readFile(backupFile()), "12old");
        E2E_VERIFY(!run.find(Label, NoSpaceNotice));
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "12old");
        E2E_VERIFY(!run.find("ZDrovTab", "a.docx").is("subPageDirty"));
    }

    void aShellStartsOnAFullDisk()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run;
        const auto disks = smallDisksWithADocument(run);
        QVERIFY(!disks.empty());
        // Unlike in the test above, the disks are full before the shell first runs, so no backup
        // was ever made; the document must open all the same, and the notice is awaited once there
        // is a change to back up.
        for (const auto &disk : disks)
            QVERIFY(disk->fill());
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("old"));
        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        QVERIFY(run.await(Label, NoSpaceNotice));
    }

private:
    /// One for each of the user's folders, and "a.docx" holding "old" in the home folder; none when one cannot be had.
    static std::vector<std::unique_ptr<test::Mount>> smallDisksWithADocument(test::SuiteRun &run)
    {
        // 2 MiB for each disk.
        constexpr int DiskKib = 2048;
        std::vector<std::unique_ptr<test::Mount>> disks;
        for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            disks.push_back(test::Mount::smallDisk(run.environment().value(variable), DiskKib));
            // The failed entry is already in the vector, so an empty one is returned in its place,
            // which callers take as failure; the disks made so far are released with the local
            // vector.
            if (!disks.back())
                return {};
        }
        // Comes after the mounts, since a disk mounted on a folder hides what the folder held
        // before.
        test::writeFile(run.path("a.docx"), "old");
        return disks;
    }

    // The test's own folders are the programs' ones.
    static QString backupFolder() { return zrt::dirs::backup(); }

    /// The one backup there is; empty when there is none.
    static QString backupFile()
    {
        const QFileInfoList files = QDir(backupFolder()).entryInfoList({"*.docx"}, QDir::Files);
        // Two or more backups give an empty path as well, so a stray one makes the checks fail
        // instead of being taken for the right one.
        return files.size() == 1 ? files[0].filePath() : QString();
    }

    // An X server listens on a socket named after its display number, so a number without a socket
    // has no local server behind it. If X900 exists and X901 does not, the result is ":901".
    static QString unusedDisplay()
    {
        constexpr int FirstCandidate = 900;
        int number = FirstCandidate;
        while (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number)))
            ++number;
        return QString(":%1").arg(number);
    }
};

// The mount namespace is entered before anything else is set up, and the screen exists before the
// QApplication that needs a display. Both locals last until the tests have returned; the screen
// then goes before the sandbox.
int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestHostileEnvironment, QApplication>(argc, argv);
}
#include "tst_hostileenvironment.moc"
