/*
 * Writes milestones as text lines to a file that a listening program has made. writeMilestone()
 * looks the milestone up in the table and calls writeEvent() once per task. The file is opened
 * anew for each event, so a consumer may start or stop listening at any time.
 */
#include "eventtracing.h"

#include "os/logfile.h"
#include "os/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

namespace EventTracing {
namespace {

constexpr char ProviderId[] = "CA80A0D7-6CA2-4F62-B22D-D0F88D79AE4B";

struct MilestoneEvents
{
    Milestone milestone;
    quint16 id;
    // The order of the tasks is the order of the lines: OpenDocumentBegin writes four lines with
    // id 1, for the tasks 100, 200, 300 and 500.
    std::initializer_list<quint16> tasks;
};

const MilestoneEvents Milestones[] = {
    {Milestone::FirstShowBegin, 2, {400}},
    {Milestone::FirstShowEnd, 3, {400}},
    {Milestone::FakeHide, 5, {400}},
    {Milestone::OpenDocumentBegin, 1, {100, 200, 300, 500}},
    {Milestone::OpenDocumentEnd, 4, {200, 100, 300, 500}},
    {Milestone::TestRunnerStep, 6, {400, 200, 100, 300, 500}},
};

} // namespace

QString consumerFilePath()
{
    return QStringLiteral("%1/%2.events").arg(os::runtimeDir(), ProviderId);
}

int registerEventProvider()
{
    // The first call settles the answer for the whole run, so it must come after the application
    // object exists. Any argument that contains the word counts.
    static const bool enabled = !QCoreApplication::arguments().filter("enableetw").isEmpty();
    return enabled ? 0 : -1;
}

int writeEvent(EventDescriptor descriptor)
{
    if (registerEventProvider() != 0)
        return -1;
    // The consumer makes its file to hear from the shell: a link in its place is not followed, and a pipe there is not
    // waited for.
    QFile file;
    QString refusal;
    if (!os::openOwnFile(file, consumerFilePath(), os::OwnFileOpening::AppendToExisting, &refusal))
        return refusal.isEmpty() ? 0 : -1;
    const QByteArray line = QStringLiteral("%1 %2 %3 %4\n")
                                .arg(QDateTime::currentMSecsSinceEpoch())
                                .arg(QCoreApplication::applicationPid())
                                .arg(descriptor.task)
                                .arg(descriptor.id)
                                .toLatin1();
    // A line written only in part counts as a failure.
    return file.write(line) == line.size() ? 0 : -1;
}

void writeMilestone(Milestone milestone)
{
    for (const MilestoneEvents &events : Milestones) {
        if (events.milestone != milestone)
            continue;
        for (const quint16 task : events.tasks)
            writeEvent({task, events.id});
    }
}

} // namespace EventTracing
