/*
 * Starts peer_testrun as a child process once for each data row, tells it through
 * DROV_TEST_RUN_ENDS whether to call exit(0) in its second function, and compares the exit code
 * and the output with what the row expects.
 */
#include "support/peer.h"
#include "support/testmain.h"

#include <QProcess>

// A test program that is ended during its tests does not pass, whatever status it was ended with.
class TestTestRuns : public QObject
{
    Q_OBJECT

private slots:
    void aRunEndedDuringItsTestsFails_data()
    {
        QTest::addColumn<QString>("ends");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        // Its total of five passes is the three functions plus initTestCase and cleanupTestCase,
        // which QtTest counts too.
        QTest::newRow("whole") << QString() << QStringList() << EXIT_SUCCESS << QString();
        QTest::newRow("ended by exit() during a function")
            << "exit" << QStringList() << EXIT_FAILURE << "the test program ended during second";
        QTest::newRow("one function, ended during it")
            << "exit" << QStringList{"second"} << EXIT_FAILURE << "the test program ended during second";
        // The argument selects third alone, so the exit() in second is not reached although the
        // variable asks for it.
        QTest::newRow("one function of those that end nothing")
            << "exit" << QStringList{"third"} << EXIT_SUCCESS << QString();
    }

    void aRunEndedDuringItsTestsFails()
    {
        QFETCH(QString, ends);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, told);
        QProcess run;
        // setProcessEnvironment() replaces the child's whole environment, so the variable is added
        // to a copy of the present one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DROV_TEST_RUN_ENDS", ends);
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationDirPath() + "/peer_testrun", arguments);
        QVERIFY(run.waitForFinished(test::Patience));
        const QString output = QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
        // A call of exit() still counts as a normal exit; a crash does not, and would leave
        // exitCode() without meaning.
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.exitCode() == status, qPrintable(output));
        // An empty text turns the check round: the output must then hold no such message.
        QVERIFY2(told.isEmpty() ? !output.contains("the test program ended") : output.contains(told),
                 qPrintable(output));
        // What the test prints is what it printed before.
        if (arguments.isEmpty() && ends.isEmpty())
            QVERIFY2(output.contains("Totals: 5 passed, 0 failed"), qPrintable(output));
    }
};

DROV_TEST_MAIN(TestTestRuns)
#include "tst_testruns.moc"
