#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QDirIterator>

#include <csignal>

#include <sys/stat.h>

// A recent list that the shell cannot read, with the real programs in a new home: the start page says why it lists
// nothing, the documents open as ever, the list is left as it is and the log says why, and once it can be read again it
// lists the files of before and those opened since.

namespace {

enum class Trouble { FolderInPlace, PipeInPlace, FailingRead };

// What is at the path: its kind and, for a folder or a link, what it holds.
QString snapshot(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode))
        return "a link to " + QFile::symLinkTarget(path);
    if (S_ISFIFO(info.st_mode))
        return "a pipe";
    if (S_ISDIR(info.st_mode))
        return "a folder of " + QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ') + ": "
               + QString::fromUtf8(test::readFile(path + "/inside"));
    return "a file: " + QString::fromUtf8(test::readFile(path));
}

/// A shell has opened and closed a.docx, beside b.docx, which leaves it in the list of recent files.
struct FirstList
{
    explicit FirstList(test::SuiteRun &run)
    {
        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("first words"));
        E2E_VERIFY(test::readFile(path).contains("a.docx"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        sound = test::readFile(path);
    }

    /// A new shell opens and closes b.docx, and the list then holds both documents.
    void takesTheSecond(test::SuiteRun &run) const
    {
        QProcess *shell = run.start({"b.docx"});
        QVERIFY(shell && run.awaitEditing("second words"));
        E2E_VERIFY(test::readFile(path).contains("b.docx"));
        QVERIFY(test::readFile(path).contains("a.docx"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    /// The list.
    const QString path = zrt::dirs::officeData() + "/recentfiles.json";
    /// What it holds then.
    QByteArray sound;
};

} // namespace

Q_DECLARE_METATYPE(Trouble)

class TestUnreadableRecentList : public QObject
{
    Q_OBJECT

private slots:
    void aListThatCannotBeReadIsLeftAsItIs_data()
    {
        QTest::addColumn<Trouble>("trouble");
        // Why the list cannot be read, as the user is told.
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder in its place") << Trouble::FolderInPlace << "a folder is in its place";
        QTest::newRow("a pipe in its place") << Trouble::PipeInPlace << "a pipe is in its place";
        QTest::newRow("a read that fails") << Trouble::FailingRead << "Input/output error";
    }

    void aListThatCannotBeReadIsLeftAsItIs()
    {
        QFETCH(Trouble, trouble);
        QFETCH(QString, why);
        test::SuiteRun run;
        const FirstList list(run);
        if (QTest::currentTestFailed())
            return;
        QProcess *shell = nullptr;

        QVERIFY(QFile::remove(list.path));
        switch (trouble) {
        case Trouble::FolderInPlace:
            test::writeFile(list.path + "/inside", "what the folder holds");
            break;
        case Trouble::PipeInPlace:
            QCOMPARE(::mkfifo(QFile::encodeName(list.path), 0600), 0);
            break;
        case Trouble::FailingRead:
            // The shell's own memory, whose first page cannot be read.
            QVERIFY(QFile::link("/proc/self/mem", list.path));
            break;
        }
        const QString before = snapshot(list.path);
        // A first start's window, on the start page, which has no file to list.
        QVERIFY(shell = run.start());
        const QString told = QString("The list of recent files %1 cannot be read (%2). It is left as it is, and what "
                                     "it holds is not used until it can be read.")
                                 .arg(list.path, why);
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY2(run.awaitEditing("second words"), qPrintable(run.describeScreen()));
        E2E_VERIFY(!test::shellLines(run, "the list of recent files " + list.path + " is not changed").isEmpty());
        QVERIFY(!test::shellLines(run, "the list of recent files " + list.path + " cannot be read").isEmpty());
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(snapshot(list.path), before);

        // Mended: the list is read again and takes the files opened from now on.
        QVERIFY(QFileInfo(list.path).isDir() && !QFileInfo(list.path).isSymLink() ? QDir(list.path).removeRecursively()
                                                                                  : QFile::remove(list.path));
        test::writeFile(list.path, list.sound);
        list.takesTheSecond(run);
    }

    // A pipe in place of the list's lock, which would wait for a writer when opened: the shell opens the document as
    // ever, leaves the list as it is and logs why, and keeps the files once the lock is gone.
    void aPipeInPlaceOfTheLockHoldsNothingUp()
    {
        test::SuiteRun run;
        const FirstList list(run);
        if (QTest::currentTestFailed())
            return;
        QProcess *shell = nullptr;

        QCOMPARE(::mkfifo(QFile::encodeName(list.path + ".lock"), 0600), 0);
        QVERIFY(shell = run.start({"b.docx"}));
        QVERIFY2(run.awaitEditing("second words"), qPrintable(run.describeScreen()));
        E2E_VERIFY(!test::shellLines(run, "the list of recent files " + list.path + " is not changed: its lock "
                                              + list.path + ".lock is not a file")
                        .isEmpty());
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(test::readFile(list.path), list.sound);

        QVERIFY(QFile::remove(list.path + ".lock"));
        list.takesTheSecond(run);
    }

    void filesThatTheListCouldNotTakeComeAtTheNextStart_data()
    {
        QTest::addColumn<bool>("terminated");
        QTest::newRow("closed") << false;
        QTest::newRow("asked to quit by a signal") << true;
    }

    // A file that waited to be recent and that the list could not take by the quit, as with a pipe in place of its
    // lock, keeps its note: the next start, once the list can be written, lists it without its being opened again.
    void filesThatTheListCouldNotTakeComeAtTheNextStart()
    {
        QFETCH(bool, terminated);
        test::SuiteRun run;
        const FirstList list(run);
        if (QTest::currentTestFailed())
            return;
        const QDir notes(zrt::dirs::officeData() + "/waitingrecentfiles");
        QCOMPARE(::mkfifo(QFile::encodeName(list.path + ".lock"), 0600), 0);
        QProcess *shell = run.start({"b.docx"});
        QVERIFY2(shell && run.awaitEditing("second words"), qPrintable(run.describeScreen()));
        if (terminated)
            QVERIFY(test::signalProcess(*shell, SIGTERM));
        else
            QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(test::readFile(list.path), list.sound);
        QCOMPARE(notes.entryList(QDir::Files).size(), 1);

        QVERIFY(QFile::remove(list.path + ".lock"));
        QVERIFY(shell = run.start());
        E2E_VERIFY(test::readFile(list.path).contains("b.docx"));
        E2E_VERIFY(notes.entryList(QDir::Files).isEmpty());
        QVERIFY(test::readFile(list.path).contains("a.docx"));
    }
};

DROV_GUI_TEST_MAIN(TestUnreadableRecentList)
#include "tst_unreadablerecentlist.moc"
