#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/screencursor.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>

// The pointer over the document says that it is busy for as long as a save writes or waits for the file's turn, and is
// the text's own again once it is over.

namespace {

QByteArray largeText()
{
    QByteArray text;
    const QByteArray line = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu\n";
    while (text.size() < 10 * 1024 * 1024)
        text += line;
    return text;
}

} // namespace

class TestBusySaves : public QObject
{
    Q_OBJECT

private slots:
    void thePointerIsBusyWhileASaveHoldsTheDocumentUp_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("turnHeld");
        QTest::newRow("a large file being written") << true << false;
        QTest::newRow("the file's turn held by another window") << false << true;
    }
    void thePointerIsBusyWhileASaveHoldsTheDocumentUp()
    {
        QFETCH(bool, large);
        QFETCH(bool, turnHeld);
        test::SuiteRun run;
        const QString document = run.path("b.docx");
        const QByteArray text = large ? largeText() : QByteArray("saved");
        test::writeFile(document, text);
        QVERIFY2(run.start({document}), qPrintable(run.describeScreen()));
        // Each look at a large text reads it all: the test looks only at how it begins.
        const auto editorBegins = [&](const QByteArray &start) {
            const test::Seen editor = run.find("QPlainTextEdit");
            return editor.text.startsWith(QString::fromUtf8(start)) && editor.is("focused");
        };
        QVERIFY(run.click("QPlainTextEdit")
                && QTest::qWaitFor([&] { return editorBegins(text.left(5)); }, test::Patience));
        test::pressKeys("ctrl+Home");
        run.type("x");
        QVERIFY(QTest::qWaitFor([&] { return editorBegins("x" + text.left(5)); }, test::Patience));

        // Another document process's save of the file, as one that stands still in it, keeps its turn.
        os::NamedMutex turn("zdocument/save/" + QFileInfo(document).canonicalFilePath());
        if (turnHeld)
            QVERIFY(turn.tryLock(0));

        const test::ScreenCursor cursor;
        const quint32 editing = cursor.serial();
        test::pressKeys("ctrl+s");
        // The question that follows a wait for the turn has a pointer of its own: the change is looked for within the
        // wait, which lasts a second.
        const bool changed =
            QTest::qWaitFor([&] { return cursor.serial() != editing; }, turnHeld ? 700 : test::Patience);
        QVERIFY2(changed, "the pointer did not change while the save held the document up");
        if (turnHeld) {
            QVERIFY2(run.await("QLabel", "Another window is saving this file. Try again in a moment."),
                     qPrintable(run.describeScreen()));
            QVERIFY(run.click("QAbstractButton", "OK"));
            turn.unlock();
            QCOMPARE(test::readFile(document), text);
        } else {
            E2E_VERIFY(test::readFile(document) == "x" + text);
        }
        // The text's own pointer comes back once the save is over.
        E2E_VERIFY(run.click("QPlainTextEdit") && cursor.serial() == editing);
    }
};

DROV_GUI_TEST_MAIN(TestBusySaves)
#include "tst_busysaves.moc"
