#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <csignal>

namespace {

/// Whether what the screen shows of \a area changes within a second, as the loading widget's turning ring does.
bool changes(const QRect &area)
{
    const QImage first = test::grabScreen(area);
    return QTest::qWaitFor([&] { return test::grabScreen(area) != first; }, 1000);
}

} // namespace

/// What the screen shows of a document's tab: its loading widget until the document's window is there, then that
/// window, which takes the keys.
class TestDocumentWindowShown : public QObject
{
    Q_OBJECT

private slots:
    // The writer, held, leaves the window of a.docx as it was and b.docx in its loading, in the page that holds both.
    void theLoadingWidgetShowsUntilTheDocumentsWindowComes()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("first"));
        const qint64 writer = run.processes("--app=ardo").value(0);
        QVERIFY(test::stopProcess(writer));
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        E2E_COMPARE(run.currentTab(), "b.docx");

        const test::Seen loading = run.await("ZDrovWindowLoadingWidget");
        QVERIFY(loading);
        // Its ring turns on the screen: the window of a.docx does not cover it.
        E2E_VERIFY(changes(loading.rect));
        run.savePicture("documentloading");

        kill(pid_t(writer), SIGCONT);
        QVERIFY(run.awaitEditing("second"));
        const test::Seen editor = run.find("QPlainTextEdit", "second");
        const QImage before = test::grabScreen(editor.rect);
        run.type("new ");
        QVERIFY(run.awaitEditing("new second"));
        // What was typed is seen: the document's window is on the screen.
        E2E_VERIFY(test::grabScreen(editor.rect) != before);
        run.savePicture("documentshown");

        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("first"));
        run.type("old ");
        QVERIFY(run.awaitEditing("old first"));
    }
};

DROV_GUI_TEST_MAIN(TestDocumentWindowShown)
#include "tst_documentwindowshown.moc"
