#pragma once

#include "support/desktop.h"
#include "support/shell/suiterun.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

namespace test {

/// The document processes' questions whether to save a document before it closes, as they show now.
inline QList<Seen> saveQuestions(const SuiteRun &run)
{
    QList<Seen> questions;
    for (const Seen &label : run.findAll("QLabel")) {
        if (label.text.startsWith("Save changes to"))
            questions << label;
    }
    return questions;
}

/// The document that the question is about.
inline QString questionedName(const Seen &question)
{
    return question.text.section(u'“', 1).section(u'”', 0, 0);
}

/// The button of the question's own dialog.
inline Seen buttonOf(const SuiteRun &run, const Seen &question, const QString &answer)
{
    for (const Seen &seen : run.findAll("QAbstractButton")) {
        if (seen.window() == question.window() && seen.text == answer)
            return seen;
    }
    return {};
}

/// What becomes of a document's tab when its question is answered.
enum class AnsweredTab {
    /// It goes at once.
    Goes,
    /// It may stay until every question has been answered, as a window's tabs do until the end of its close.
    MayStay,
};

/// When the question to be answered is alone on the screen: as soon as its button has settled, or in a while.
enum class Alone { AtOnce, InAWhile };

/// Answers the questions about \a count documents as they come, each while it is alone on the screen: the first with
/// "Save", the others with "Discard". \a asked receives the documents in the order in which they were asked about. A
/// check that fails ends this and fails the test, which the caller sees in QTest::currentTestFailed().
inline void answerSaveQuestionsInTurn(const SuiteRun &run, int count, QStringList &asked, AnsweredTab tab, Alone alone)
{
    asked.clear();
    while (asked.size() < count) {
        const auto next = [&] {
            for (const Seen &question : saveQuestions(run)) {
                if (!asked.contains(questionedName(question)))
                    return question;
            }
            return Seen();
        };
        Seen question;
        E2E_VERIFY((question = next()));
        const QString answer = asked.isEmpty() ? "Save" : "Discard";
        Seen button;
        E2E_VERIFY((button = buttonOf(run, question, answer)) && hasSettled(button));
        if (alone == Alone::AtOnce) {
            QCOMPARE(saveQuestions(run).size(), 1);
        } else {
            E2E_COMPARE(saveQuestions(run).size(), 1);
        }
        click(button.rect.center());
        asked << questionedName(question);
        if (tab == AnsweredTab::Goes)
            E2E_VERIFY(!run.tabs().contains(asked.last()));
    }
}

} // namespace test
