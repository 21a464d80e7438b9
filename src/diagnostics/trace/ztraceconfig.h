#pragma once

#include "diagnostics/trace/ztracememorygate.h"

// How the application hands the online configuration to tracing. Texts are UTF-8, and a null text counts as empty.

// Asks for a start with the settings that follow, in place of those that an earlier process stored.
void traceSetServiceName(const char *applicationName);
void traceSetSecurityConfig(const char *publicKey, const char *mappingTable);
void traceSetUploadUrl(const char *url);
void traceSetCdnUrl(const char *url);
void traceSetSamplingConfig(const char *config);
// Does nothing when either is null.
void traceSetResourceAttr(const char *key, const char *value);

// A start that is not possible yet is carried out when the library is initialised.
void traceStartUploader();
void traceStopUploader();
void traceShutdown();

bool traceHasDisabledFile();
bool traceWriteEnabledFile();
bool traceRemoveEnabledFile();
ZTraceMemoryGate traceMemoryGateState();
