#pragma once

#include <QString>

class QObject;

namespace test {

/// Whether a log line reports a programming mistake: a failed connection or invocation, an object used from the wrong
/// thread, a misused painter or layout, or an icon that does not exist.
bool isForbiddenWarning(const QString &message);

/// Runs a test like QTest::qExec, and fails every function of it during which a forbidden warning is logged. A program
/// ended by exit() while its tests run fails as well, whatever status it was given: it has not run them to the end.
int runGuarded(QObject *test, int argc, char **argv);

} // namespace test
