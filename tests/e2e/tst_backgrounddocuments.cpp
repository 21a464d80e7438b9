#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/shell/suspendedwriter.h"
#include "support/testmain.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QScopeGuard>

#include <csignal>

// Documents whose processes the shell suspends while their tabs are in the background.

namespace {

/// Longer than a paste takes, and shorter than the wait of one format that a stopped owner of the clipboard holds up.
constexpr qint64 PasteMs = 3000;
/// Longer than the toolkit's wait of one request to the owner of the clipboard, and shorter than two.
constexpr qint64 OneRequestMs = 8000;

/// How many lines of the document processes' logs hold \a text.
int documentLines(const test::SuiteRun &run, const QString &text)
{
    int count = 0;
    for (QDirIterator files(run.path(".."), {"zdocument.log"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        count += QString::fromUtf8(test::readFile(files.next())).count(text);
    return count;
}

// Starts "a.docx" ("words"), copies the text of "b.xlsx" ("cells"), goes back to the document and stops the sheet's
// process, which holds the clipboard: its pid, 0 where a step failed.
qint64 stoppedClipboardOwner(test::SuiteRun &run)
{
    test::writeFile(run.path("a.docx"), "words");
    test::writeFile(run.path("b.xlsx"), "cells");
    if (!run.start({"a.docx"}) || !run.awaitEditing("words") || run.awaitExit(run.launch({"b.xlsx"})) != 0
        || !run.awaitEditing("cells"))
        return 0;
    test::pressKeys("ctrl+a");
    test::pressKeys("ctrl+c");
    const qint64 sheets = run.processes("--app=calq").value(0);
    if (sheets <= 0 || !run.click("ZDrovTab", "a.docx") || !run.awaitEditing("words") || !test::stopProcess(sheets))
        return 0;
    return sheets;
}

} // namespace

class TestBackgroundDocuments : public QObject
{
    Q_OBJECT

private slots:
    // Must show: a document's process that holds what the user copied or selected is not suspended in the background,
    // where each paste on the screen would wait for it; one that holds neither is. The copied text is pasted at once.
    void aProcessThatHoldsTheClipboardStaysAwake()
    {
        test::SuiteRun run;
        QVERIFY(test::suspendWriterBehindASheet(run).shell);

        test::pressKeys("ctrl+a");
        test::pressKeys("ctrl+c");
        const qint64 sheets = run.processes("--app=calq").value(0);
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));
        E2E_VERIFY(documentLines(run, "stays awake in the background") == 1);
        QVERIFY(!test::isStopped(sheets));

        QVERIFY(run.click("ZDrovTab", "ARDO Office") && run.click("ZStartPage-Search"));
        QElapsedTimer pasted;
        pasted.start();
        test::pressKeys("ctrl+v");
        E2E_COMPARE(run.find("ZStartPage-Search").text, QString("cells"));
        QVERIFY2(pasted.elapsed() < PasteMs, qPrintable(QString::number(pasted.elapsed())));
    }

    // A paste from a process that holds the clipboard and is stopped waits for it once, for the toolkit's wait of one
    // request, and pastes nothing: into the shell's own fields as into a document. Where the toolkit asked for each
    // format in turn, the wait was three times as long in the shell and five times in a document.
    void aPasteFromAStoppedOwnerWaitsForItOnce()
    {
        test::SuiteRun run;
        const qint64 sheets = stoppedClipboardOwner(run);
        QVERIFY(sheets > 0);
        const auto cont = qScopeGuard([sheets] { ::kill(pid_t(sheets), SIGCONT); });

        QElapsedTimer pasted;
        pasted.start();
        test::pressKeys("ctrl+End");
        test::pressKeys("ctrl+v");
        test::pressKeys("exclam");
        E2E_VERIFY(run.awaitEditing("words!"));
        const qint64 inDocument = pasted.elapsed();

        QVERIFY(run.click("ZDrovTab", "ARDO Office") && run.click("ZStartPage-Search"));
        pasted.restart();
        test::pressKeys("ctrl+v");
        test::pressKeys("x");
        E2E_COMPARE(run.find("ZStartPage-Search").text, QString("x"));
        const qint64 inShell = pasted.elapsed();
        qInfo("pasted in the document after %lld ms, in the shell after %lld ms", inDocument, inShell);
        QVERIFY2(inDocument < OneRequestMs, qPrintable(QString::number(inDocument)));
        QVERIFY2(inShell < OneRequestMs, qPrintable(QString::number(inShell)));

        // Going on, it is asked for what it holds again, and it is pasted.
        QVERIFY(::kill(pid_t(sheets), SIGCONT) == 0);
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words!"));
        test::pressKeys("ctrl+End");
        test::pressKeys("ctrl+v");
        E2E_VERIFY(run.awaitEditing("words!cells"));
    }

    // A text field's own menu asks a stopped owner of the clipboard once whether it has anything to paste, and opens
    // with Paste off, where the toolkit asked it for each format in turn. A menu asked for while a paste still waits
    // for that owner takes the paste's answer and does not wait again.
    void aMenuOfATextFieldWaitsForAStoppedOwnerOnce()
    {
        test::SuiteRun run;
        const qint64 sheets = stoppedClipboardOwner(run);
        QVERIFY(sheets > 0);
        const auto cont = qScopeGuard([sheets] { ::kill(pid_t(sheets), SIGCONT); });

        // With a word in the field, its menu offers Select All.
        QVERIFY(run.click("ZDrovTab", "ARDO Office") && run.click("ZStartPage-Search"));
        test::pressKeys("x");
        E2E_COMPARE(run.find("ZStartPage-Search").text, QString("x"));
        QElapsedTimer opened;
        opened.start();
        QVERIFY(run.click("ZStartPage-Search", {}, Qt::RightButton));
        QVERIFY(run.await("MenuItem", "Select All"));
        const qint64 inShell = opened.elapsed();
        QVERIFY(!run.find("MenuItem", "Paste"));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("MenuItem", "Select All"));

        // The keys' paste and the menu that the keys ask for while the paste still waits.
        opened.restart();
        test::pressKeys("ctrl+v");
        test::pressKeys("Menu");
        QVERIFY(run.await("MenuItem", "Select All"));
        const qint64 afterPaste = opened.elapsed();
        QVERIFY(!run.find("MenuItem", "Paste"));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("MenuItem", "Select All"));
        qInfo("the menu opened after %lld ms, behind a paste after %lld ms", inShell, afterPaste);
        QVERIFY2(inShell < OneRequestMs, qPrintable(QString::number(inShell)));
        QVERIFY2(afterPaste < OneRequestMs, qPrintable(QString::number(afterPaste)));

        // Going on, it is asked again, and the menu offers what it holds.
        QVERIFY(::kill(pid_t(sheets), SIGCONT) == 0);
        test::pressKeys("BackSpace");
        QVERIFY(run.click("ZStartPage-Search", {}, Qt::RightButton));
        QVERIFY(run.click("MenuItem", "Paste"));
        E2E_COMPARE(run.find("ZStartPage-Search").text, QString("cells"));
    }

    // A document's own text menu waits once for a stopped owner of the clipboard and then stays open, with Paste off,
    // and the keys stay with the document: the click that opened it moved the keyboard to the shell's window and back
    // while the document waited, which its toolkit had taken for a deactivation that closes every menu. A menu that
    // the Menu key asks for once that wait is over asks the owner again, and offers what it holds once it goes on.
    void aDocumentsMenuStaysOpenBehindAStoppedOwnerAndAsksAgainLater()
    {
        test::SuiteRun run;
        const qint64 sheets = stoppedClipboardOwner(run);
        QVERIFY(sheets > 0);
        const auto cont = qScopeGuard([sheets] { ::kill(pid_t(sheets), SIGCONT); });

        const test::Seen editor = run.find("PageEdit");
        QVERIFY(editor);
        QElapsedTimer opened;
        opened.start();
        test::click(editor.rect.center(), Qt::RightButton);
        QVERIFY(run.await("MenuItem", "Select All"));
        qInfo("the menu opened after %lld ms", opened.elapsed());
        QVERIFY(!run.find("MenuItem", "Paste"));
        QVERIFY(run.click("MenuItem", "Select All"));
        test::pressKeys("x");
        QVERIFY(run.awaitEditing("x"));

        // The paste waits for the owner, and pastes nothing; the key typed meanwhile is typed after it.
        test::pressKeys("ctrl+v");
        test::pressKeys("exclam");
        QVERIFY(run.awaitEditing("x!"));
        QVERIFY(::kill(pid_t(sheets), SIGCONT) == 0);
        test::pressKeys("Menu");
        QVERIFY(run.click("MenuItem", "Paste"));
        E2E_VERIFY(run.awaitEditing("x!cells"));
    }
    void aDocumentsMenuClosesAsItsDocumentGoesToTheBackground_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("a document of its own program") << "b.docx";
        QTest::newRow("a document of another program") << "b.xlsx";
    }

    // A document's text menu closes as another document comes to the front, here at a launch: it would stand over that
    // one, and the keys typed there would go to the menu.
    void aDocumentsMenuClosesAsItsDocumentGoesToTheBackground()
    {
        QFETCH(QString, next);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path(next), "more");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("words"));
        test::click(run.find("PageEdit").rect.center(), Qt::RightButton);
        QVERIFY(run.await("MenuItem", "Select All"));

        QCOMPARE(run.awaitExit(run.launch({next})), 0);
        QVERIFY(run.awaitEditing("more"));
        EVENTUALLY(!run.find("MenuItem", "Select All"));
        test::pressKeys("x");
        QVERIFY(run.awaitEditing("xmore"));
    }
};

DROV_GUI_TEST_MAIN(TestBackgroundDocuments)
#include "tst_backgrounddocuments.moc"
