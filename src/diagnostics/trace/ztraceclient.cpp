/*
 * Loads the tracing library, holds settings until it can take them, and starts and stops it. Each
 * instance() call tries to load if the switch file allows it, while ensureInitialized() also runs
 * the library's init. After setServiceName() a start is pending: initialize() then uses the held
 * settings and writes them to files, whereas other processes start from the stored ones.
 * m_loadLock serialises loading and initialising, and m_settingsLock guards m_settings; flags such
 * as m_loaded are also read outside both locks. shutdown() blocks new work until setServiceName()
 * is called again.
 */
#include "ztraceclient.h"

#include "diagnostics/trace/ztracememorygate.h"
#include "diagnostics/trace/ztraceservicename.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int MaxSecuritySettingBytes = 4096;

// explicit_bzero() is not optimised away as a plain memset() before destruction could be. data()
// detaches a shared QByteArray, so the array must be the sole owner of its buffer for the secret
// itself to be cleared.
void wipe(QByteArray &secret)
{
    explicit_bzero(secret.data(), size_t(secret.size()));
}

} // namespace

ZTraceClient &ZTraceClient::instance()
{
    // Never destroyed: static destructors and late threads still end their spans.
    static auto *const client = new ZTraceClient;
    client->loadIfSwitchedOn();
    return *client;
}

const ZTraceFunctions &ZTraceClient::functions() const
{
    // Callers get null entries instead of a null table, so callIfResolved() is the one test they
    // need.
    static const ZTraceFunctions none;
    return m_loaded ? m_functions : none;
}

void ZTraceClient::loadIfSwitchedOn()
{
    // A pending start is left to initialize(), which writes the enabled file before it loads.
    const auto isDue = [this] { return !m_loaded && !m_startPending && !m_retry.isBlocked(); };
    if (!isDue())
        return;
    const std::lock_guard lock(m_loadLock);
    // Asked again under the lock, since another thread may have loaded the library while this one
    // waited.
    if (!isDue())
        return;
    if (isTraceSwitchedOnByFile())
        loadLibrary();
    else
        m_retry.recordFailure();
}

bool ZTraceClient::loadLibrary()
{
    if (!m_library.load(QStringLiteral("zotel"))) {
        m_retry.recordFailure();
        return false;
    }
    resolveFunctions();
    m_retry.reset();
    // Set after the table is filled, because functions() tests it without the lock and would
    // otherwise hand out a half-filled table.
    m_loaded = true;
    return true;
}

void ZTraceClient::resolveFunctions()
{
    m_library.resolve(m_functions.setResourceAttr, "ardo_trace_set_resource_attr");
    m_library.resolve(m_functions.setSecurityConfig, "ardo_trace_set_security_config");
    m_library.resolve(m_functions.setUploadUrl, "ardo_trace_set_upload_url");
    m_library.resolve(m_functions.setCdnUrl, "ardo_trace_set_cdn_url");
    m_library.resolve(m_functions.setSamplingConfig, "ardo_trace_set_sampling_config");
    m_library.resolve(m_functions.init, "ardo_trace_init");
    m_library.resolve(m_functions.shutdown, "ardo_trace_shutdown");
    m_library.resolve(m_functions.isTracing, "ardo_is_tracing");
    m_library.resolve(m_functions.forceFlush, "ardo_force_flush");
    m_library.resolve(m_functions.createSpan, "ardo_create_span");
    m_library.resolve(m_functions.createSpanWithParent, "ardo_create_span_with_parent");
    m_library.resolve(m_functions.endSpan, "ardo_end_span");
    m_library.resolve(m_functions.restoreContext, "ardo_restore_context");
    m_library.resolve(m_functions.detachContext, "ardo_detach_context");
    m_library.resolve(m_functions.setGlobalAttr, "ardo_trace_set_global_attr");
    m_library.resolve(m_functions.addEvent, "ardo_add_event");
    m_library.resolve(m_functions.addEventWithAttr, "ardo_add_event_with_attr");
    m_library.resolve(m_functions.setAttrString, "ardo_set_attr_string");
    m_library.resolve(m_functions.recordError, "ardo_record_error");
    m_library.resolve(m_functions.exportContext, "ardo_export_context");
    m_library.resolve(m_functions.stashContext, "ardo_stash_context");
    m_library.resolve(m_functions.popStashedContext, "ardo_pop_stashed_context");
    m_library.resolve(m_functions.flushForFreeze, "ardo_flush_for_freeze");
    m_library.resolve(m_functions.dumpForCrash, "ardo_dump_for_crash");
    m_library.resolve(m_functions.scanAndRecoverFreezeTraces, "ardo_scan_and_recover_freeze_traces");
    m_library.resolve(m_functions.uploaderStart, "ardo_uploader_start");
    m_library.resolve(m_functions.uploaderStop, "ardo_uploader_stop");
}

bool ZTraceClient::ensureInitialized()
{
    // Tested first, so that a span costs no file access while tracing is off.
    if (!m_initialized && m_retry.isBlocked())
        return false;
    // Comes before the m_initialized test, so a running client also gets false once the disabled
    // file appears or the memory gate closes.
    if (hasTraceDisabledFile() || !traceMemoryGateAllows())
        return false;
    if (m_initialized)
        return true;
    // A pending start needs no enabled file, as initialize() writes it.
    if (!m_startPending && !isTraceSwitchedOnByFile()) {
        m_retry.recordFailure();
        return false;
    }
    const std::lock_guard lock(m_loadLock);
    // Another thread may have finished the initialisation while this one waited for the lock.
    return m_initialized || initialize();
}

// The caller holds m_loadLock.
bool ZTraceClient::initialize()
{
    // Read once, so that both branches below follow the same decision even if setServiceName()
    // sets the flag meanwhile.
    const bool startPending = m_startPending;
    if (startPending) {
        // The disabled file overrules a pending start, so it is tested before the enabled file is
        // written. The held settings stay in m_settings.
        if (hasTraceDisabledFile()) {
            m_startPending = false;
            return false;
        }
        writeTraceEnabledFile();
    }
    if (!m_loaded && (m_retry.isBlocked() || !loadLibrary()))
        return false;

    if (startPending)
        initializeFromHeldSettings();
    else
        initializeFromStoredSettings();
    // shutdown() does not take m_loadLock and can run during the steps above; without this test
    // the client would be marked as initialised after its stop.
    if (m_stopped)
        return false;
    m_initialized = true;
    return true;
}

void ZTraceClient::initializeFromHeldSettings()
{
    std::unique_lock lock(m_settingsLock);
    // Moves the settings out, so that the library calls and file writes below run without
    // m_settingsLock.
    const Settings settings = std::exchange(m_settings, {});
    lock.unlock();

    for (const auto &[key, value] : settings.pendingResourceAttrs)
        callIfResolved(m_functions.setResourceAttr, key.constData(), value.constData());
    if (!settings.pendingResourceAttrs.isEmpty())
        writeTraceResourceAttrs(settings.pendingResourceAttrs);
    applySecuritySettings(settings.securityPublicKey, settings.securityMappingTable, settings.uploadUrl);
    if (!settings.cdnUrl.isEmpty())
        callIfResolved(m_functions.setCdnUrl, settings.cdnUrl.constData());
    initLibrary(traceMapServiceName(settings.serviceName));
    // Passed after init, in line with setSamplingConfig(), which calls the library only once
    // m_initialized is set.
    if (!settings.samplingConfig.isEmpty())
        callIfResolved(m_functions.setSamplingConfig, settings.samplingConfig.constData());
    if (m_functions.init && m_functions.uploaderStart && m_uploaderRequested.exchange(false))
        m_functions.uploaderStart();
    // Cleared last: until here loadIfSwitchedOn() keeps out, and the security setters still store
    // what they are given.
    m_startPending = false;
}

void ZTraceClient::initializeFromStoredSettings()
{
    applyStoredSecuritySettings();
    for (const auto &[key, value] : readTraceResourceAttrs())
        callIfResolved(m_functions.setResourceAttr, key.constData(), value.constData());

    std::unique_lock lock(m_settingsLock);
    // A name can be left over from a pending start that the disabled file cancelled. It is used
    // once; otherwise the name is derived from the process.
    const QByteArray name = std::exchange(m_settings.serviceName, {});
    lock.unlock();
    initLibrary(name.isEmpty() ? traceServiceNameForProcess() : traceMapServiceName(name));
}

void ZTraceClient::initLibrary(const QByteArray &serviceName)
{
    if (!m_functions.init)
        return;
    if (m_uploaderRequested)
        callIfResolved(m_functions.uploaderStart);
    m_functions.init(serviceName.constData());
}

void ZTraceClient::applySecuritySettings(const QByteArray &publicKey, const QByteArray &mappingTable,
                                         const QByteArray &url)
{
    if (!publicKey.isEmpty() || !mappingTable.isEmpty())
        callIfResolved(m_functions.setSecurityConfig, publicKey.constData(), mappingTable.constData());
    if (!url.isEmpty())
        callIfResolved(m_functions.setUploadUrl, url.constData());
}

void ZTraceClient::applyStoredSecuritySettings()
{
    QByteArray record = readProtectedTraceFile();
    // The record is key, table and URL with a separator between them. With | as the separator,
    // K|T|U gives keyEnd 1 and tableEnd 3, hence left(1) = K, mid(2, 1) = T and mid(4) = U. A
    // further separator would stay in the URL, and a record with fewer than two is not applied.
    const int keyEnd = record.indexOf(TraceFieldSeparator);
    const int tableEnd = record.indexOf(TraceFieldSeparator, keyEnd + 1);
    if (keyEnd >= 0 && tableEnd >= 0) {
        QByteArray parts[] = {record.left(keyEnd), record.mid(keyEnd + 1, tableEnd - keyEnd - 1),
                              record.mid(tableEnd + 1)};
        applySecuritySettings(parts[0], parts[1], parts[2]);
        std::for_each(std::begin(parts), std::end(parts), wipe);
    }
    // Runs for a malformed record as well.
    wipe(record);
}

void ZTraceClient::storeSecuritySettings()
{
    std::unique_lock lock(m_settingsLock);
    const QByteArrayList parts{m_settings.securityPublicKey, m_settings.securityMappingTable, m_settings.uploadUrl};
    lock.unlock();

    const auto isEmpty = [](const QByteArray &part) { return part.isEmpty(); };
    const auto isTooLong = [](const QByteArray &part) { return part.size() > MaxSecuritySettingBytes; };
    // One filled part is enough to store the record, and the others become empty fields. A part of
    // 4096 bytes still fits; with 4097 in any part nothing is written and the earlier file stays.
    if (std::all_of(parts.begin(), parts.end(), isEmpty) || std::any_of(parts.begin(), parts.end(), isTooLong))
        return;
    QByteArray record = parts.join(TraceFieldSeparator);
    writeProtectedTraceFile(record);
    wipe(record);
}

// Only marks the start as pending; the library is initialised by a later ensureInitialized().
// Resetting the retry state matters because that function gives up early while retries are
// blocked.
void ZTraceClient::setServiceName(const QByteArray &applicationName)
{
    m_stopped = false;
    {
        const std::lock_guard lock(m_settingsLock);
        m_settings.serviceName = applicationName;
        m_startPending = true;
    }
    m_retry.reset();
}

void ZTraceClient::setSecurityConfig(const QByteArray &publicKey, const QByteArray &mappingTable)
{
    std::unique_lock lock(m_settingsLock);
    m_settings.securityPublicKey = publicKey;
    m_settings.securityMappingTable = mappingTable;
    // Read under the lock under which setServiceName() sets it. The file is written only for calls
    // made while a start is pending.
    const bool startPending = m_startPending;
    lock.unlock();

    callIfResolved(functions().setSecurityConfig, publicKey.constData(), mappingTable.constData());
    if (startPending)
        storeSecuritySettings();
}

void ZTraceClient::setUploadUrl(const QByteArray &url)
{
    std::unique_lock lock(m_settingsLock);
    m_settings.uploadUrl = url;
    const bool startPending = m_startPending;
    lock.unlock();

    callIfResolved(functions().setUploadUrl, url.constData());
    if (startPending)
        storeSecuritySettings();
}

void ZTraceClient::setCdnUrl(const QByteArray &url)
{
    {
        const std::lock_guard lock(m_settingsLock);
        m_settings.cdnUrl = url;
    }
    // Has no effect before the library is loaded; initializeFromHeldSettings() then delivers the
    // held value.
    callIfResolved(functions().setCdnUrl, url.constData());
}

void ZTraceClient::setSamplingConfig(const QByteArray &config)
{
    {
        const std::lock_guard lock(m_settingsLock);
        m_settings.samplingConfig = config;
    }
    if (m_initialized)
        callIfResolved(functions().setSamplingConfig, config.constData());
}

void ZTraceClient::setResourceAttr(const QByteArray &key, const QByteArray &value)
{
    // Without a loaded library the pair is queued, and a key set twice is queued twice in the
    // order of the calls.
    const auto apply = functions().setResourceAttr;
    if (!apply) {
        const std::lock_guard lock(m_settingsLock);
        m_settings.pendingResourceAttrs.append({key, value});
        return;
    }
    apply(key.constData(), value.constData());

    const std::lock_guard lock(m_settingsLock);
    // Reading and writing back happen under one lock, so two concurrent calls do not lose each
    // other's attribute. With a=1, b=2, a=3 stored, setting a to 9 gives a=9, b=2, a=9.
    ZTraceAttributes stored = readTraceResourceAttrs();
    // The file may hold a key twice, and the later line would bring the old value back.
    bool replaced = false;
    for (auto &attribute : stored) {
        if (attribute.first == key) {
            attribute.second = value;
            replaced = true;
        }
    }
    if (!replaced)
        stored.append({key, value});
    writeTraceResourceAttrs(stored);
}

void ZTraceClient::startUploader()
{
    // Set before the initialisation, because initLibrary() reads it. If the initialisation is
    // refused, the request stays for a later one.
    m_uploaderRequested = true;
    try {
        if (!ensureInitialized())
            return;
        callIfResolved(functions().uploaderStart);
        m_uploaderRequested = false;
    } catch (...) {
        // The request stays for the next initialisation.
    }
}

void ZTraceClient::stopUploader()
{
    if (!m_loaded)
        return;
    // Withdrawn before the library is told, so that a later initialisation does not start the
    // uploader again.
    m_uploaderRequested = false;
    callIfResolved(m_functions.uploaderStop);
}

void ZTraceClient::shutdown()
{
    if (!m_loaded)
        return;
    // Set before the library shuts down, so that startedLibrary() gives out no functions from here
    // on. The library stays loaded, and spans that are still open can reach endSpan.
    m_stopped = true;
    m_uploaderRequested = false;
    callIfResolved(m_functions.shutdown);
    m_initialized = false;
}
