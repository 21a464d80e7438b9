#include "suiteprocess.h"

#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

bool isSuiteProgram(const QString &executable)
{
    using os::Program;
    // The shell runs in the launcher's process.
    static const QStringList names{"ardooffice",
                                   os::programName(Program::Launcher),
                                   os::programName(Program::Document),
                                   os::programName(Program::Writer),
                                   os::programName(Program::Spreadsheet),
                                   os::programName(Program::Presentation),
                                   os::programName(Program::Pdf)};
    return names.contains(QFileInfo(executable).completeBaseName(), Qt::CaseInsensitive);
}

bool isNamedLikeThisProcess(qint64 pid)
{
    if (!QCoreApplication::instance())
        return true;
    const QStringList names{QCoreApplication::applicationName(), QFileInfo(os::executablePath()).fileName()};
    return names.contains(os::processName(pid), Qt::CaseInsensitive);
}

} // namespace

bool isSuiteProcessAlive(qint64 pid, bool openOnly)
{
    if (!os::isProcessAlive(pid))
        return false;
    const QString executable = os::processExecutablePath(pid);
    return executable.isEmpty() ? !openOnly && isNamedLikeThisProcess(pid) : isSuiteProgram(executable);
}

QString archNameX64()
{
    return QStringLiteral("x64");
}

void notifyCrashReporterTerm(bool eventLoopEntered)
{
    if (const auto onElfTerm = reinterpret_cast<void (*)(bool)>(os::resolveInLoadedLibrary("zrpt", "onElfTerm")))
        onElfTerm(eventLoopEntered);
}
