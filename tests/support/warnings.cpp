/*
 * Puts a filter in front of Qt Test's own message handler, so that log lines that match a list of
 * known mistakes fail the run. runGuarded installs the filter and an exit hook before the tests
 * start; inspect passes each message on first and then counts the offences. The count and Qt
 * Test's failures together decide the exit status.
 */
#include "warnings.h"

#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace test {

namespace {

std::atomic<int> offenceCount = 0;
QtMessageHandler testLogger = nullptr;

void inspect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    testLogger(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg || !isForbiddenWarning(message))
        return;
    ++offenceCount;
    // qFail marks the function that is running. A warning from another thread, or between
    // functions, only raises the count, which still fails the program at the end.
    if (qApp && QThread::currentThread() == qApp->thread() && QTest::currentTestFunction())
        QTest::qFail(qPrintable("Forbidden warning: " + message), __FILE__, __LINE__);
}

} // namespace

bool isForbiddenWarning(const QString &message)
{
    static const QRegularExpression forbidden(
        "QObject::(connect|disconnect|startTimer|killTimer|moveToThread|setParent)"
        "|QMetaObject::(invokeMethod|connectSlotsByName)|QMetaMethod::invoke"
        "|different thread|another thread|Destroyed while thread"
        "|QPainter::|QLayout|QWidget::(setLayout|repaint|paintEngine)"
        "|requestActivate\\(\\) called|Unresolved icon");
    return forbidden.match(message).hasMatch();
}

namespace {

// The process whose tests are running: one that ends meanwhile, by exit() from anywhere, has not run them all.
std::atomic<pid_t> runningTests = 0;

void endedDuringTheTests()
{
    // A child forked during the tests inherits the hook but has another process id, and after a
    // full run the value is 0: both then exit with their own status.
    if (runningTests != ::getpid())
        return;
    const char *function = QTest::currentTestFunction();
    std::fprintf(stderr, "FAIL!  : the test program ended during %s, before its tests had run to the end\n",
                 function ? function : "its tests");
    std::fflush(stderr);
    ::_exit(EXIT_FAILURE);
}

} // namespace

int runGuarded(QObject *test, int argc, char **argv)
{
    // Qt Test installs its own handler in qInit; ours must come in front of it.
    QTest::qInit(test, argc, argv);
    testLogger = qInstallMessageHandler(inspect);
    runningTests = ::getpid();
    std::atexit(endedDuringTheTests);
    const int failures = QTest::qRun();
    runningTests = 0;
    QTest::qCleanup();
    return failures > 0 || offenceCount > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace test
