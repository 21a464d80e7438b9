#pragma once

#include "diagnostics/trace/zlibraryholder.h"
#include "diagnostics/trace/ztracefiles.h"
#include "diagnostics/trace/ztraceretrypolicy.h"

#include <atomic>
#include <mutex>

// The entry points of the tracing library. Any of them may be missing. Texts that it returns stay its own.
struct ZTraceFunctions
{
    void (*setResourceAttr)(const char *key, const char *value) = nullptr;
    void (*setSecurityConfig)(const char *publicKey, const char *mappingTable) = nullptr;
    void (*setUploadUrl)(const char *url) = nullptr;
    void (*setCdnUrl)(const char *url) = nullptr;
    void (*setSamplingConfig)(const char *config) = nullptr;
    void (*init)(const char *serviceName) = nullptr;
    void (*shutdown)() = nullptr;
    int (*isTracing)() = nullptr;
    quint64 (*createSpan)(const char *name, qint32 kind, bool newTrace) = nullptr;
    quint64 (*createSpanWithParent)(const char *name, qint32 kind, const char *parentContext) = nullptr;
    void (*endSpan)(quint64 span) = nullptr;
    quint64 (*restoreContext)(const char *context) = nullptr;
    void (*detachContext)(quint64 token) = nullptr;
    void (*setGlobalAttr)(const char *key, const char *value) = nullptr;
    void (*setAttrString)(const char *key, const char *value) = nullptr;
    void (*recordError)(const char *type, const char *message) = nullptr;
    const char *(*exportContext)() = nullptr;
    void (*stashContext)(const char *key) = nullptr;
    const char *(*popStashedContext)(const char *key) = nullptr;
    void (*uploaderStart)() = nullptr;
    void (*uploaderStop)() = nullptr;

    // The shell does not call these.
    QFunctionPointer forceFlush = nullptr;
    QFunctionPointer addEvent = nullptr;
    QFunctionPointer addEventWithAttr = nullptr;
    QFunctionPointer flushForFreeze = nullptr;
    QFunctionPointer dumpForCrash = nullptr;
    QFunctionPointer scanAndRecoverFreezeTraces = nullptr;
};

// Stands between the shell and the tracing library "zotel": loads it on demand and initialises it at the first span,
// from this process's online configuration or else from what an earlier process stored. The rest of the shell uses
// ztrace.h and ztraceconfig.h. Safe on any thread.
class ZTraceClient
{
public:
    // May load the library on the way.
    static ZTraceClient &instance();

    bool ensureInitialized();
    bool isInitialized() const { return m_initialized; }
    bool isStopped() const { return m_stopped; }
    // All null until the library is loaded.
    const ZTraceFunctions &functions() const;

    void setServiceName(const QByteArray &applicationName);
    void setSecurityConfig(const QByteArray &publicKey, const QByteArray &mappingTable);
    void setUploadUrl(const QByteArray &url);
    void setCdnUrl(const QByteArray &url);
    void setSamplingConfig(const QByteArray &config);
    void setResourceAttr(const QByteArray &key, const QByteArray &value);

    void startUploader();
    void stopUploader();
    void shutdown();

private:
    struct Settings
    {
        QByteArray serviceName;
        QByteArray securityPublicKey;
        QByteArray securityMappingTable;
        QByteArray uploadUrl;
        QByteArray cdnUrl;
        QByteArray samplingConfig;
        ZTraceAttributes pendingResourceAttrs;
    };

    ZTraceClient() = default;

    void loadIfSwitchedOn();
    bool loadLibrary();
    void resolveFunctions();
    bool initialize();
    void initializeFromHeldSettings();
    void initializeFromStoredSettings();
    void initLibrary(const QByteArray &serviceName);
    void applySecuritySettings(const QByteArray &publicKey, const QByteArray &mappingTable, const QByteArray &url);
    void applyStoredSecuritySettings();
    void storeSecuritySettings();

    std::atomic<bool> m_uploaderRequested{false};
    std::atomic<bool> m_startPending{false};
    std::atomic<bool> m_initialized{false};
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_loaded{false};
    ZTraceRetryPolicy m_retry;

    // Serialises loading and initialising; taken before m_settingsLock.
    std::mutex m_loadLock;
    ZLibraryHolder m_library;
    ZTraceFunctions m_functions;

    // Never held during a call into the library.
    std::mutex m_settingsLock;
    Settings m_settings;
};
