#pragma once

#include <QString>

// Milestones that a program outside can time. They are off unless the command line holds "enableetw". A consumer
// listens by creating the file consumerFilePath(), which then gets a line "<milliseconds> <process> <task> <id>" per
// event.
namespace EventTracing {

enum class Milestone { FirstShowBegin, FirstShowEnd, FakeHide, OpenDocumentBegin, OpenDocumentEnd, TestRunnerStep };

struct EventDescriptor
{
    quint16 task = 0;
    quint16 id = 0;
};

QString consumerFilePath();
/// 0 once the provider is registered; -1 when tracing is off.
int registerEventProvider();
/// 0 when the event was written or nobody listens; -1 when tracing is off or the writing failed.
int writeEvent(EventDescriptor descriptor);

void writeMilestone(Milestone milestone);

} // namespace EventTracing
