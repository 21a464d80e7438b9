/*
 * Puts the report of a crash together as text in memory and then saves it in one go. The summary
 * comes from the Crash record, while the exception and the modules are read from the crashed
 * process, which must still exist and hold its memory at that point. Parts that cannot be read are
 * left out, and the rest is still written.
 */
#include "crashreport.h"

#include "crashedprocess.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "zcrashdumper/common/clientlog.h"
#include "zcrashdumper/common/exceptionpointers.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTextStream>

using namespace zcrashdumper;

namespace {

// Pads to twelve digits so that columns line up: 0x1234 becomes 0x000000001234.
QString hex(quint64 address)
{
    return QString("0x%1").arg(address, 12, 16, QChar('0'));
}

void writeSummary(QTextStream &out, const Crash &crash, const QDateTime &time)
{
    out << "Time: " << time.toString(Qt::ISODate) << '\n'
        << "Program: " << os::processExecutablePath(crash.pid) << '\n'
        << "Module: " << crash.module << '\n'
        << "Process: " << crash.pid << '\n'
        << "Thread: " << crash.threadId << '\n'
        << "Restarts before: " << crash.recoverDigit << '\n';
    // The map is sorted, so the details come out in the order of their keys.
    for (auto detail = crash.details.cbegin(); detail != crash.details.cend(); ++detail) {
        if (!detail->isEmpty())
            out << detail.key() << ": " << *detail << '\n';
    }
}

// The address and the pointers found behind it are valid only in the crashed process. They are not
// dereferenced here: each record is copied over by its own read(), which can fail without stopping
// the others.
void writeException(QTextStream &out, CrashedProcess &process, quint64 address)
{
    const auto exception = process.read(reinterpret_cast<const ExceptionPointers *>(address));
    if (!exception) {
        out << "\nThe process's memory could not be read.\n";
        return;
    }
    if (const auto record = process.read(exception->record)) {
        out << "\nSignal: " << crashName(record->code) << '\n'
            << "Fault address: " << hex(reinterpret_cast<quintptr>(record->faultAddress)) << '\n';
    }
    // Taking the member's address only computes a remote pointer; the copy happens in read(). A
    // null context is sorted out first, because the address of its member would no longer be null.
    if (const auto registers = exception->context ? process.read(&exception->context->uc_mcontext) : std::nullopt)
        out << "Instruction: " << process.describe(registers->gregs[REG_RIP]) << '\n';
    if (const auto stack = process.read(exception->stack)) {
        out << "\nStack:\n";
        // The count was copied from a process that may have damaged its memory, so the size of the
        // array bounds it too.
        for (size_t depth = 0; depth < qMin<size_t>(stack->count, stack->frames.size()); ++depth)
            out << '#' << depth << ' ' << hex(stack->frames[depth]) << ' ' << process.describe(stack->frames[depth])
                << '\n';
    }
}

void writeModules(QTextStream &out, const CrashedProcess &process)
{
    out << "\nModules:\n";
    for (const CrashedProcess::Module &module : process.modules())
        out << hex(module.begin) << '-' << hex(module.end) << ' ' << module.path << '\n';
}

} // namespace

bool writeCrashReport(const Crash &crash)
{
    // Taken once, so that the time in the report and the one in the file name agree.
    const QDateTime now = QDateTime::currentDateTime();
    QString text;
    QTextStream out(&text);
    CrashedProcess process(crash.pid);
    writeSummary(out, crash, now);
    writeException(out, process, crash.exceptionAddress);
    writeModules(out, process);

    const QString folder = os::dataDir() + "/crashes";
    // The process id keeps apart two crashes within the same second. The checks below run in
    // order: the folder has to exist and the target must not be a link before the file is opened,
    // and the text takes its final name only at the commit.
    QSaveFile file(folder + QString("/%1-%2.txt").arg(now.toString("yyyyMMdd-hhmmss")).arg(crash.pid));
    // The report is the dumper's own: a link in its place is not written through.
    if (os::makePrivateDir(folder) && !os::writeTargetOf(file.fileName()).throughLink && file.open(QFile::WriteOnly)
        && file.write(text.toUtf8()) >= 0 && os::commitSaveFile(file))
        return true;
    SERVER_LOG(Error, "cannot write %s", qUtf8Printable(file.fileName()));
    return false;
}
