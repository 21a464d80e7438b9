// A test program of three functions, whose second ends the program by exit(0) when it is told to.
#include "support/warnings.h"

#include <QCoreApplication>
#include <QtTest>

#include <cstdlib>

class TestRun : public QObject
{
    Q_OBJECT

private slots:
    void first() {}

    void second()
    {
        if (qEnvironmentVariable("DROV_TEST_RUN_ENDS") == "exit")
            std::exit(EXIT_SUCCESS);
    }

    void third() {}
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    TestRun test;
    return test::runGuarded(&test, argc, argv);
}
#include "peer_testrun.moc"
