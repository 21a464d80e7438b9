#pragma once

#include "zcrashdumper/client/zcrashdumperclient.h"

#include <functional>

/// Hands a module's crash handling to the crash-dumper client, and answers the client's questions from what the
/// suite's loaded libraries export.
class ZErrorReporter : public zcrashdumper::ZDefaultCrashDumperClientDelegate
{
public:
    using AfterDump = std::function<void(zcrashdumper::ExceptionPointers *, bool heapCorrupted)>;

    ZErrorReporter();

    /// False when the user's settings keep the client off.
    bool init(const QString &moduleName, AfterDump afterDump);

    void afterDump(zcrashdumper::ExceptionPointers *exception, bool heapCorrupted) override;
    bool isRestartApp() override;
    void setProcessStage(int stage) override;
    int getProcessStage() override;

private:
    enum class Mode { None, Component, Shell };

    zcrashdumper::ZCrashDumperClientOptions clientOptions();

    AfterDump m_afterDump;
    QString m_moduleName;
    Mode m_mode = Mode::None;
    int (*const m_getProcessStage)();
    bool (*const m_isComponentRestart)();
    bool (*const m_isShellRestart)();
};
