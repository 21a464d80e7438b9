#pragma once

#include <QStringList>

namespace test {

class SuiteRun;

/// The lines that contain \a text in the shell's logs ("ardo.log") of the run's user, whichever of its folders holds
/// them.
QStringList shellLines(const SuiteRun &run, const QString &text);

} // namespace test
