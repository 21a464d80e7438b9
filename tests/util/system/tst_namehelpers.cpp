/*
 * Checks the helpers that cut file names, find a file id, recognise a running suite program and
 * tell the error reporter that a run has ended. The name and id checks are plain comparisons of
 * input and result. The process and reporter tests depend on their order of steps, since each sees
 * a state appear before it sees it go.
 */
#include "os/paths.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/system/filenames.h"
#include "util/system/suiteprocess.h"
#include "zrpt/zrpt.h"

class NameHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void splitsNames()
    {
        // A backslash splits the relative "a/b\\c" into "c", but stays part of the name in
        // "/a/b\\c.docx". In the same way "/a/b/" loses its trailing slash and "name/" keeps it.
        const QPair<QString, QString> components[] = {{"/a/b.docx", "b.docx"},      {"/a/b/", "b"}, {"a/b\\c", "c"},
                                                      {"name/", "name/"},           {"/", "/"},     {"", ""},
                                                      {"/a/b\\c.docx", "b\\c.docx"}};
        for (const auto &[path, last] : components)
            QCOMPARE(lastPathComponent(path), last);
        QCOMPARE(chopLastSuffix("a.tar.gz"), "a.tar");
        QCOMPARE(chopLastSuffix("a"), "a");
    }

    void findsFileIds()
    {
        QCOMPARE(fileIdFromArgs({{"fileId", ""}, {"fileid", 7}}), "7");
        // An id of -1 counts as none.
        setProperty("File_ID", -1);
        QVERIFY(fileIdProperty(this).isEmpty());
    }

    void onlyLivingSuiteProgramsCount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("editor") << "calq";
        QTest::newRow("document process") << "zdocument";
    }

    void onlyLivingSuiteProgramsCount()
    {
        QFETCH(QString, name);
        const QTemporaryDir folder;
        // Started without arguments, cat runs until its input ends, so the copy stays alive under
        // the suite's name until its write channel is closed.
        QVERIFY(QFile::copy("/bin/cat", folder.filePath(name)));
        QProcess program;
        program.start(folder.filePath(name), QStringList());
        QVERIFY(program.waitForStarted(test::Patience));
        const qint64 pid = program.processId();
        QVERIFY(isSuiteProcessAlive(pid, true));
        QVERIFY(!isSuiteProcessAlive(QCoreApplication::applicationPid(), false));
        program.closeWriteChannel();
        QVERIFY(program.waitForFinished(test::Patience));
        QVERIFY(!isSuiteProcessAlive(pid, false));
    }

    void endOfRunReachesTheErrorReporter()
    {
        const QDir runs(os::cacheDir() + "/runs");
        _zrpt_RegisterWERHandler();
        QVERIFY(!runs.isEmpty());
        notifyCrashReporterTerm(true);
        QVERIFY(runs.isEmpty());
    }
};

DROV_TEST_MAIN(NameHelpersTest)
#include "tst_namehelpers.moc"
