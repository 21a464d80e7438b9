#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDirIterator>
#include <QElapsedTimer>

// Documents whose processes the shell suspends while their tabs are in the background.

namespace {

/// Longer than a paste takes, and shorter than the wait of one format that a stopped owner of the clipboard holds up.
constexpr qint64 PasteMs = 3000;

/// How many lines of the document processes' logs hold \a text.
int documentLines(const test::SuiteRun &run, const QString &text)
{
    int count = 0;
    for (QDirIterator files(run.path(".."), {"zdocument.log"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        count += QString::fromUtf8(test::readFile(files.next())).count(text);
    return count;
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
        zrt::ZCommonSettings settings;
        settings.beginGroup("ResourceManager");
        settings.setValues({{"enabeSuspend", 1}, {"suspendDelay", 0}});
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path("b.xlsx"), "cells");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("words"));
        const qint64 writer = run.processes("--app=ardo").value(0);
        QCOMPARE(run.awaitExit(run.launch({"b.xlsx"})), 0);
        QVERIFY(run.awaitEditing("cells"));
        E2E_VERIFY(test::isStopped(writer));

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
};

DROV_GUI_TEST_MAIN(TestBackgroundDocuments)
#include "tst_backgrounddocuments.moc"
