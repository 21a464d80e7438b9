#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <csignal>

namespace {

constexpr char Text[] = "text";

void signalAll(const QList<qint64> &processes, int signal)
{
    for (const qint64 pid : processes)
        ::kill(pid_t(pid), signal);
}

} // namespace

/// A main window that comes back to the front hands the keyboard on to its document, which may be too busy to take it
/// at once. The keys typed in the meantime are the document's all the same.
class TestReturningKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysTypedAsTheWindowReturnsReachABusyDocument()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), Text);
        run.launch({"a.docx"});
        QVERIFY(run.awaitEditing(Text));
        const QString shell = test::xdotool({"getactivewindow"});
        const QList<qint64> documents = run.processes("--app=ardo");
        QVERIFY(!documents.isEmpty());

        QWidget elsewhere;
        elsewhere.setGeometry(40, 40, 200, 120);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        const QString other = QString::number(elsewhere.winId());

        QString typed;
        // Each return types two keys: the second may come after the keyboard has gone on to the document.
        for (const QString keys : {"ab", "cd", "ef"}) {
            test::xdotool({"windowactivate", "--sync", other});
            signalAll(documents, SIGSTOP);
            test::xdotool({"windowactivate", "--sync", shell, "type", "--", keys});
            signalAll(documents, SIGCONT);
            typed += keys;
        }
        QVERIFY2(run.awaitEditing(typed + Text), qPrintable("The editor holds " + run.find("QPlainTextEdit").text));
    }
};

DROV_GUI_TEST_MAIN(TestReturningKeys)
#include "tst_returningkeys.moc"
