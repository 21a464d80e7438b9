#include "os/process.h"
#include "os/x11/windows.h"
#include "servedcloud.h"
#include "staleport.h"
#include "support/desktop.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "twoshells.h"

#include <QElapsedTimer>

#include <csignal>

// A quit by the close button takes the window away at once and ends the process soon after, whatever else runs: a
// document process that is gone, a web tab's engine, or a cloud service that stands still and reads nothing.

namespace {

// Each far above what a quit takes on a busy machine, a few hundred milliseconds, and below the waits of a second or
// more that a quit must not make.
constexpr qint64 WindowGoesMs = 3'000;
constexpr qint64 ProcessEndsMs = 10'000;

} // namespace

class TestQuitWaits : public QObject
{
    Q_OBJECT

private slots:
    void aQuitWaitsForNothingThatStandsStill_data()
    {
        QTest::addColumn<QString>("beside");
        for (const char *beside : {"document", "gone document", "web tab", "stopped service"})
            QTest::newRow(beside) << beside;
    }

    void aQuitWaitsForNothingThatStandsStill()
    {
        QFETCH(QString, beside);
        test::SuiteRun run;
        test::OwnProcess service;
        if (beside == "stopped service") {
            service = test::serveWithAlice(run);
            QVERIFY(service);
        }
        QProcess *shell = run.start({test::documentOf(run, "a.docx", "words")});
        QVERIFY(shell && run.awaitEditing("words"));
        if (beside == "web tab") {
            QCOMPARE(run.awaitExit(run.launch({test::browserLink(QUrl("http://127.0.0.1:9/page.html"))})), 0);
            E2E_COMPARE(run.tabs().size(), 2);
        }
        E2E_COMPARE(os::windowProcessId(os::activeWindow()), shell->processId());
        const os::WindowId window = os::activeWindow();
        if (beside == "gone document") {
            const qint64 document = run.processes("--shell-pid=" + QString::number(shell->processId())).value(0);
            QVERIFY(test::signalProcessId(document, SIGKILL));
            QVERIFY(QTest::qWaitFor([document] { return !os::isProcessAlive(document); }, test::Patience));
        }
        if (service)
            QVERIFY(test::signalProcess(*service, SIGSTOP));

        const test::Seen close = run.find("ZDrovCloseButton");
        QVERIFY(close);
        QElapsedTimer clock;
        clock.start();
        test::click(close.rect.center());
        const bool windowGone = QTest::qWaitFor([&] { return !os::isWindowVisible(window); }, ProcessEndsMs);
        const qint64 windowMs = clock.elapsed();
        QVERIFY2(windowGone && windowMs < WindowGoesMs, qPrintable(QString::number(windowMs)));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QVERIFY2(clock.elapsed() < ProcessEndsMs, qPrintable(QString::number(clock.elapsed())));
    }
};

DROV_GUI_TEST_MAIN(TestQuitWaits)
#include "tst_quitwaits.moc"
