#include "zflowmindquery.h"

#include "os/systeminfo.h"

namespace {
// Part of the service's jar name, and so of its command line.
constexpr char Marker[] = "ProcessOnArdoClient";
constexpr int TimeoutMs = 2000;
constexpr char ProcessLister[] = "ps";
} // namespace

ZFlowMindQuery::ZFlowMindQuery(QObject *parent)
    : ZFlowMindWorkerBase(Marker, ProcessLister, CommandArgs(), TimeoutMs, parent)
{
}

QStringList ZFlowMindQuery::CommandArgs()
{
    // Another user's service is no use to this one.
    return {"-u", QString::number(os::userId()), "-o", "args="};
}
