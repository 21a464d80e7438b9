#pragma once

#include "support/shell/suiterun.h"

#include <QRegularExpression>

namespace test {

/// How many lines of the notices that the program \a pid shows match \a line: a file that cannot be used is named
/// once, however often the program tries again.
inline int timesShown(const SuiteRun &run, qint64 pid, const QRegularExpression &line)
{
    int times = 0;
    for (const Seen &label : run.findAll("QLabel")) {
        if (label.pid == pid)
            times += label.text.split('\n').filter(line).size();
    }
    return times;
}

} // namespace test
