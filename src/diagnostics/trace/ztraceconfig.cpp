#include "ztraceconfig.h"

#include "diagnostics/trace/ztraceclient.h"

void traceSetServiceName(const char *applicationName)
{
    if (!hasTraceDisabledFile() && traceMemoryGateAllows())
        ZTraceClient::instance().setServiceName(applicationName);
}

void traceSetSecurityConfig(const char *publicKey, const char *mappingTable)
{
    ZTraceClient::instance().setSecurityConfig(publicKey, mappingTable);
}

void traceSetUploadUrl(const char *url)
{
    ZTraceClient::instance().setUploadUrl(url);
}

void traceSetCdnUrl(const char *url)
{
    ZTraceClient::instance().setCdnUrl(url);
}

void traceSetSamplingConfig(const char *config)
{
    ZTraceClient::instance().setSamplingConfig(config);
}

void traceSetResourceAttr(const char *key, const char *value)
{
    if (key && value)
        ZTraceClient::instance().setResourceAttr(key, value);
}

void traceStartUploader()
{
    ZTraceClient::instance().startUploader();
}

void traceStopUploader()
{
    ZTraceClient::instance().stopUploader();
}

void traceShutdown()
{
    ZTraceClient::instance().shutdown();
}

bool traceHasDisabledFile()
{
    return hasTraceDisabledFile();
}

bool traceWriteEnabledFile()
{
    return writeTraceEnabledFile();
}

bool traceRemoveEnabledFile()
{
    return removeTraceEnabledFile();
}

ZTraceMemoryGate traceMemoryGateState()
{
    return traceMemoryGate();
}
