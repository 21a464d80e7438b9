#pragma once

#include "os/paths.h"
#include "support/files.h"

#include <QDir>

namespace test {

/// The texts of the crash dumper's reports, oldest first.
inline QStringList crashReports()
{
    QStringList reports;
    for (const QFileInfo &file : QDir(os::dataDir() + "/crashes").entryInfoList({"*.txt"}))
        reports << QString::fromUtf8(readFile(file.filePath()));
    return reports;
}

/// The innermost call of a report's stack.
inline QString topFrame(const QString &report)
{
    return report.section("\n#0 ", 1).section(u'\n', 0, 0);
}

} // namespace test
