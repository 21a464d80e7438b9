#include "os/programs.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QProcess>

// The launcher's Run -User=Admin starts one of the suite's programs, and nothing else.

namespace {

int runLauncher(const QStringList &arguments)
{
    QProcess launcher;
    launcher.start(os::programPath(os::Program::Launcher), arguments);
    if (!launcher.waitForFinished(test::Patience))
        return -1;
    return launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1;
}

} // namespace

class TestElevatedRun : public QObject
{
    Q_OBJECT

private slots:
    void startsTheSuitesProgramsOnly_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("the suite's program") << os::programPath(os::Program::Maintenance) << 0;
        QTest::newRow("another program") << QString("/bin/true") << 1;
        QTest::newRow("no such program") << os::programPath(os::Program::Maintenance) + "-missing" << 1;
    }

    void startsTheSuitesProgramsOnly()
    {
        QFETCH(QString, program);
        QFETCH(int, exitCode);
        // The maintenance program refuses the request, but it ran: the launcher's answer is about the start.
        QCOMPARE(runLauncher({"Run", "-User=Admin", program, "-noSuchRequest"}), exitCode);
    }
};

DROV_TEST_MAIN(TestElevatedRun)
#include "tst_elevatedrun.moc"
