/*
 * Gathers the matching lines from log files anywhere under the run's sandbox.
 */
#include "shelllog.h"

#include "support/files.h"
#include "support/shell/suiterun.h"

#include <QDirIterator>

namespace test {

QStringList shellLines(const SuiteRun &run, const QString &text)
{
    QString log;
    // QDirIterator sorts nothing, so the logs follow in no fixed order.
    for (QDirIterator files(run.path(".."), {"ardo.log"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        log += QString::fromUtf8(readFile(files.next()));
    return log.split('\n').filter(text);
}

} // namespace test
