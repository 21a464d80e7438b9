#pragma once

#include "support/shell/suiterun.h"

#include <QList>
#include <QString>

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

} // namespace test
