#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/focuswalk.h"
#include "support/shell/look.h"
#include "support/shell/placedwindow.h"
#include "support/shell/savequestions.h"
#include "support/testmain.h"

class TestClosingQuestions : public QObject
{
    Q_OBJECT

private slots:
    void eachChangedDocumentAsksAlone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("names");
        const QList<QStringList> sets = {{"a.docx", "b.xlsx"}, {"b.xlsx", "c.xlsx"}};
        for (const char *how : {"window", "merged window", "all tabs", "other tabs", "session end"}) {
            for (const QStringList &names : sets)
                QTest::addRow("%s, %s", how, qPrintable(names.join(' '))) << QString(how) << names;
        }
    }

    // However several documents are closed together, each that holds unsaved text asks alone on the screen, and the
    // answer given is the one that it takes: the first asked is saved, the next discarded.
    void eachChangedDocumentAsksAlone()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, names);
        test::DraggingRun run;
        QStringList opened = names;
        if (how == "other tabs")
            opened << "kept.docx";
        for (const QString &name : opened)
            test::writeFile(run.path(name), name.toUtf8());
        QProcess *started = run.start(opened);
        QVERIFY(started && run.awaitEditing(opened.last()) && run.makeRoom());
        QProcess &shell = *started;
        if (how == "merged window") {
            QVERIFY(run.tearOff(names.last()) && run.awaitEditing(names.last()));
            QVERIFY(
                run.dragWindow(names.last(), run.pointOf(names.first()), [&] { return run.windows().size() == 1; }));
            QVERIFY(run.awaitEditing(names.last()));
        }
        for (const QString &name : names) {
            QVERIFY(run.click("ZDrovTab", name) && run.awaitEditing(name));
            run.type("1");
            QVERIFY(run.awaitEditing("1" + name));
        }

        if (how == "window" || how == "merged window") {
            QVERIFY(run.click("ZDrovCloseButton"));
        } else if (how == "session end") {
            shell.terminate();
        } else if (how == "all tabs") {
            QVERIFY(run.click("ZDrovTab", names.first(), Qt::RightButton) && run.click("ZDrovClickedLabel", "All"));
        } else {
            QVERIFY(run.click("ZDrovTab", "kept.docx") && run.awaitEditing("kept.docx"));
            QVERIFY(run.click("ZDrovTab", "kept.docx", Qt::RightButton) && run.click("QLabel", "Close Other Tabs"));
        }

        // A window's tabs go together at the end of its close; a tab of the menu's choice as soon as it has agreed.
        const bool wholeWindow = how == "window" || how == "merged window" || how == "session end";
        QStringList asked;
        test::answerSaveQuestionsInTurn(run, names.size(), asked,
                                        wholeWindow ? test::AnsweredTab::MayStay : test::AnsweredTab::Goes,
                                        test::Alone::AtOnce);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(test::readFile(run.path(asked[0])), "1" + asked[0].toUtf8());
        QCOMPARE(test::readFile(run.path(asked[1])), asked[1].toUtf8());
        if (wholeWindow)
            QCOMPARE(run.awaitExit(shell), 0);
        else
            E2E_COMPARE(run.tabs(), how == "other tabs" ? QStringList{"kept.docx"} : QStringList{});
    }

    void questionStandsOnItsWindow_data() { test::addLooks(); }

    // The document's process asks in the middle of the shell's window, whole on the screen, also where the toolkit
    // scales what it shows.
    void questionStandsOnItsWindow()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("a.docx"));
        // Away from the screen's middle, which a question placed by the screen alone would also take.
        QVERIFY(test::placeMainWindow(run, QRect(240, 160, 1600, 1000)));
        run.type("1");
        QVERIFY(run.awaitEditing("1a.docx"));
        // The tab shows its title once it has slid in, which a quick hand may not wait for.
        const test::Seen tab = run.await("ZDrovTab", "a.docx");
        QVERIFY(tab);
        const QImage tabBefore = test::grabScreen(tab.rect);
        test::pressKeys("ctrl+w");

        QList<test::Seen> questions;
        E2E_COMPARE((questions = test::saveQuestions(run)).size(), 1);
        test::Seen cancel;
        E2E_VERIFY((cancel = test::buttonOf(run, questions.first(), "Cancel")) && test::hasSettled(cancel));
        // The document is still open while it asks: its tab keeps its width, title and marks.
        const test::Seen tabAsking = run.await("ZDrovTab", "a.docx");
        QCOMPARE(tabAsking.rect, tab.rect);
        QCOMPARE(test::differingPixels(test::grabScreen(tab.rect), tabBefore), 0);
        const QRect question = os::windowGeometry(questions.first().window());
        const QRect window = os::windowGeometry(run.find("ZDrovMainWindow").window());
        const QString where = QString("the question at %1, %2 %3x%4, its window at %5, %6 %7x%8")
                                  .arg(question.x())
                                  .arg(question.y())
                                  .arg(question.width())
                                  .arg(question.height())
                                  .arg(window.x())
                                  .arg(window.y())
                                  .arg(window.width())
                                  .arg(window.height());
        QVERIFY2(QGuiApplication::primaryScreen()->geometry().contains(question), qPrintable(where));
        QVERIFY2((question.center() - window.center()).manhattanLength() <= 4, qPrintable(where));
        run.savePicture(look.pictureName("closing-question"));

        test::click(cancel.rect.center());
        E2E_VERIFY(test::saveQuestions(run).isEmpty());
        QVERIFY(run.awaitEditing("1a.docx"));
    }

    void theQuestionsButtonsSpeakAsLargeAsItsText_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::newRow("1 x") << QString() << QString();
        QTest::newRow("the toolkit at 2 x") << "QT_SCALE_FACTOR"
                                            << "2";
        QTest::newRow("the suite at 2 x") << "QT_DPI_TARGET"
                                          << "192";
    }

    // Cancel, Discard and Save speak in the size of the question's words, whether the toolkit scales what the
    // document's program shows or the suite scales it itself.
    void theQuestionsButtonsSpeakAsLargeAsItsText()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        test::SuiteRun run;
        if (!variable.isEmpty())
            run.environment().insert(variable, value);
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("a.docx"));
        run.type("1");
        QVERIFY(run.awaitEditing("1a.docx"));
        // The picture shows the tab's name, which a tab still sliding in does not draw yet.
        QVERIFY(run.await("ZDrovTab", "a.docx"));
        test::pressKeys("ctrl+w");
        QList<test::Seen> questions;
        E2E_COMPARE((questions = test::saveQuestions(run)).size(), 1);
        test::Seen cancel;
        E2E_VERIFY((cancel = test::buttonOf(run, questions.first(), "Cancel")) && test::hasSettled(cancel));
        const test::Seen words = run.find("QLabel", "If you discard them, they are lost for good.");
        QVERIFY(words);
        run.savePicture("closing-question-buttons-" + QString(QTest::currentDataTag()).replace(' ', '-'));
        // "Cancel" reaches from the top of its "l" to its line; the words, from their "I" to the tail of their "y".
        const int button = inkHeight(test::grabScreen(cancel.rect));
        const int text = inkHeight(test::grabScreen(words.rect));
        QVERIFY2(button * 10 >= text * 6, qPrintable(QString("%1 px beside %2 px").arg(button).arg(text)));

        test::click(cancel.rect.center());
        E2E_VERIFY(test::saveQuestions(run).isEmpty());
    }

private:
    /// How many rows of the picture hold the ink of its words: pixels plainly lighter or darker than its corner's.
    static int inkHeight(const QImage &picture)
    {
        const int background = QColor(picture.pixel(2, 2)).lightness();
        int rows = 0;
        for (int y = 0; y < picture.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < picture.width() && !ink; ++x)
                ink = std::abs(QColor(picture.pixel(x, y)).lightness() - background) > 96;
            rows += ink ? 1 : 0;
        }
        return rows;
    }
};

DROV_GUI_TEST_MAIN(TestClosingQuestions)
#include "tst_closingquestions.moc"
