/*
 * Connects the crash-dumper client with the module it runs in. init() checks the user's flag,
 * derives the mode from the module's name and starts the client with options to match; the client
 * then turns to this object as its delegate. Questions about restart and process stage go to
 * functions found by name in loaded libraries, with a fixed answer when the function is absent or
 * the mode does not use it.
 */
#include "zerrorreporter.h"

#include "diagnostics/crash/crashflags.h"
#include "os/programs.h"
#include "zrt/product.h"

using namespace zcrashdumper;

namespace {

template <typename Function>
Function *exported(const char *library, const char *symbol)
{
    // The cast is unchecked, so the given signature must match the export; callers test the result
    // for null.
    return reinterpret_cast<Function *>(os::resolveInLoadedLibrary(library, symbol));
}

} // namespace

ZErrorReporter::ZErrorReporter()
    : m_getProcessStage(exported<int()>("zal", "_zal_GetProcessStage"))
    , m_isComponentRestart(exported<bool()>("zal", "_zal_IsRestartApp"))
    , m_isShellRestart(exported<bool()>("zdrovane", "_zdrov_IsRestartApp"))
{
}

bool ZErrorReporter::init(const QString &moduleName, AfterDump afterDump)
{
    if (!crashDumperClientEnabled(moduleName))
        return false;

    // Callback, name and mode are set before the client starts, since clientOptions() depends on
    // them and registers this object, which must therefore outlive the client.
    m_afterDump = std::move(afterDump);
    m_moduleName = moduleName;
    if (QStringList{"ardo", "slyd", "calq", zrt::componentTypeName(zrt::ComponentPdf)}.contains(moduleName))
        m_mode = Mode::Component;
    else if (moduleName == "drovane")
        m_mode = Mode::Shell;

    ZCrashDumperClient::initialize(clientOptions());
    return true;
}

ZCrashDumperClientOptions ZErrorReporter::clientOptions()
{
    ZCrashDumperClientOptions options;
    options.captureMethod = ExceptionCaptureMethod::V1;
    options.asyncStart = true;
    options.delegate = this;
    if (m_mode == Mode::Component) {
        options.sandboxInfo = true;
        options.processStage = true;
    } else if (m_mode == Mode::Shell) {
        options.moduleName = m_moduleName;
        options.catchNewFailures = true;
        options.clientName = true;
    }
    return options;
}

void ZErrorReporter::afterDump(ExceptionPointers *exception, bool heapCorrupted)
{
    if (m_afterDump)
        m_afterDump(exception, heapCorrupted);
}

bool ZErrorReporter::isRestartApp()
{
    if (m_mode == Mode::Component && m_isComponentRestart)
        return m_isComponentRestart();
    if (m_mode == Mode::Shell && m_isShellRestart)
        return m_isShellRestart();
    // Without a mode or the matching export, a restart is allowed.
    return true;
}

void ZErrorReporter::setProcessStage(int stage)
{
    if (m_mode != Mode::Component)
        return;
    // Looked up at each call, so a library loaded after construction is found too.
    if (const auto setStage = exported<void(int)>("zal", "_zal_SetProcessStage"))
        setStage(stage);
}

int ZErrorReporter::getProcessStage()
{
    return m_mode == Mode::Component && m_getProcessStage ? m_getProcessStage() : 0;
}
