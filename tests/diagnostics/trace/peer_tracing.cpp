// Runs the tracing steps that its arguments name. The client's state lasts for a process, so each case needs its own.

#include "diagnostics/trace/zallogclient.h"
#include "diagnostics/trace/ztrace.h"
#include "diagnostics/trace/ztraceconfig.h"

#include <cstdio>
#include <functional>
#include <map>

int main(int argc, char **argv)
{
    ZTraceSpanScope held;
    const std::map<std::string, std::function<void()>> steps = {
        {"name", [] { traceSetServiceName("ArdoOffice"); }},
        {"configure",
         [] {
             traceSetSecurityConfig("key", "table");
             traceSetUploadUrl("up");
             traceSetCdnUrl("cdn");
             traceSetSamplingConfig("all");
             traceSetResourceAttr("a", "1");
             traceSetResourceAttr("a", "2");
         }},
        {"attribute", [] { traceSetResourceAttr("a", "3"); }},
        {"upload", traceStartUploader},
        {"stop", traceStopUploader},
        {"shutdown", traceShutdown},
        {"starve", [] { traceSetMemoryThresholds(INT32_MAX, 0); }},
        {"span", [] { ZTraceSpanScope("s").end(); }},
        {"optional", [] { startTraceSpanIfTracing("optional").end(); }},
        {"throw", [] { traceMarker("throw"); }},
        {"hold", [&] { held = ZTraceSpanScope("held"); }},
        {"log", [] { std::printf("%d\n", zalLogWriteFmt(ZalLogLevel::Info, "", 0, "f", "tag", "%d", 1)); }},
    };
    for (int i = 1; i < argc; ++i)
        steps.at(argv[i])();
}
