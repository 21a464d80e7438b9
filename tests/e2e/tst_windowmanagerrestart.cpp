#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/savequestions.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>

#include <memory>
#include <vector>

namespace {

constexpr char Text[] = "one";
// After the launch, when the window manager is told to give way to a new one: while the shell's window comes and
// its document loads, so that the new one takes the screen over just as the document has loaded.
constexpr int ReplaceMomentsMs[] = {0, 25, 50};
constexpr int Rounds = 4;
// What a user types meanwhile, spaces among it, a piece at a time over the second that the restart takes.
constexpr char TypedPiece[] = " x";
constexpr int TypedPieces = 10;
constexpr int PieceIntervalMs = 40;
// A close that waited for the document to load comes right after it has.
constexpr int AfterLoadMs = 1500;
// A window manager that has just begun to manage a screen can leave a new window unshown for a moment; the desktop of
// a user who starts the suite has been up for a while.
constexpr int WindowManagerRestMs = 2000;
// What the shell logs for every request to close a document, before it decides on it.
constexpr char CloseQuery[] = "ZDrovArdoSubPage::queryCloseEvent";

/// The window that the running window manager names as its own, which a new one replaces.
QString windowManagerCheck()
{
    QProcess xprop;
    xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    xprop.waitForFinished(test::Patience);
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

bool showsText(const test::SuiteRun &run)
{
    const QList<test::Seen> editors = run.findAll("QPlainTextEdit");
    return std::any_of(editors.begin(), editors.end(),
                       [](const test::Seen &editor) { return editor.text.contains(Text); });
}

} // namespace

/// The window manager restarts, as with `openbox --replace`, while a new user's first start opens a document.
class TestWindowManagerRestart : public QObject
{
    Q_OBJECT

private slots:
    // What the user types while the window manager restarts goes where the new one puts the keyboard, and may be
    // lost there, but no key of it closes the document's tab.
    void aRestartingWindowManagerClosesNoTab()
    {
        std::vector<std::unique_ptr<QProcess>> windowManagers;
        // The window manager is the desktop's, which outlives each run of the suite: a run's end ends the programs
        // started with its folders, and would leave the next run a screen that no window manager manages.
        const QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
        const auto ended = qScopeGuard([&] {
            for (const auto &manager : windowManagers) {
                manager->kill();
                manager->waitForFinished(test::Patience);
            }
        });

        QStringList failures;
        for (int round = 1; round <= Rounds; ++round) {
            for (const int moment : ReplaceMomentsMs) {
                QTest::qWait(WindowManagerRestMs);
                const QString before = windowManagerCheck();
                test::SuiteRun run;
                test::writeFile(run.path("a.docx"), Text);
                QElapsedTimer launched;
                run.launch({"a.docx"});
                launched.start();
                QTest::qWait(int(qMax<qint64>(0, moment - launched.elapsed())));

                windowManagers.push_back(std::make_unique<QProcess>());
                windowManagers.back()->setProcessEnvironment(desktop);
                windowManagers.back()->start("openbox", {"--sm-disable", "--replace"});
                for (int piece = 0; piece < TypedPieces; ++piece) {
                    test::SuiteRun::type(TypedPiece);
                    QTest::qWait(PieceIntervalMs);
                }

                const QString start = QString("Round %1, replaced %2 ms after the launch: ").arg(round).arg(moment);
                const auto replaced = [&] {
                    const QString check = windowManagerCheck();
                    return check.contains('#') && check != before;
                };
                if (!QTest::qWaitFor(replaced, test::Patience)) {
                    failures << start + "the new window manager did not take the screen over.";
                    continue;
                }
                const auto kept = [&] {
                    return run.tabs() == QStringList("a.docx") && showsText(run) && test::saveQuestions(run).isEmpty();
                };
                // A tab closed as it loads never shows its text; one closed once it has loaded goes a moment later.
                bool held = QTest::qWaitFor(kept, test::Patience);
                if (held) {
                    QTest::qWait(AfterLoadMs);
                    held = kept();
                }
                // Nothing asked to close the document either, not even a close that its loading turned away.
                const int closeQueries = test::shellLines(run, CloseQuery).size();
                if (!held || closeQueries > 0) {
                    failures << start
                                    + QString("the tabs are \"%1\", the text %2 shown, %3 asks to save, %4 close "
                                              "queries were logged.")
                                          .arg(run.tabs().join("\", \""))
                                          .arg(showsText(run) ? "is" : "is not")
                                          .arg(test::saveQuestions(run).isEmpty() ? "nothing" : "a question")
                                          .arg(closeQueries);
                }
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

DROV_GUI_TEST_MAIN(TestWindowManagerRestart)
#include "tst_windowmanagerrestart.moc"
