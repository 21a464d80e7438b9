#pragma once

#include "zcrashdumper/common/exceptionpointers.h"

#include <QString>

#include <map>
#include <string>

namespace zcrashdumper {

using EventFields = std::map<std::string, std::string>;

struct ZErrorMonitor
{
    /// The host's side of the client. It is called on the client's threads and on the crashing one.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;

        /// Empty for the default program.
        virtual QString serverExePath() = 0;
        virtual bool isServerExeSafe(const QString &path) = 0;
        virtual void onHostNotice() = 0;
        /// True when the host has handled the crash.
        virtual bool beforeDump(ExceptionPointers *exception, bool heapCorrupted) = 0;
        virtual void afterDump(ExceptionPointers *exception, bool heapCorrupted) = 0;
        virtual void postEvent(const std::string &name, const EventFields &fields) = 0;
        virtual bool isRestartApp() = 0;
        virtual void setProcessStage(int stage) = 0;
        virtual int getProcessStage() = 0;
    };
};

class ZDefaultCrashDumperClientDelegate : public ZErrorMonitor::Delegate
{
public:
    QString serverExePath() override;
    bool isServerExeSafe(const QString &path) override;
    void onHostNotice() override {}
    bool beforeDump(ExceptionPointers *, bool) override { return false; }
    void afterDump(ExceptionPointers *, bool) override {}
    void postEvent(const std::string &name, const EventFields &fields) override;
    bool isRestartApp() override { return true; }
    void setProcessStage(int) override {}
    int getProcessStage() override { return 0; }
};

enum class ExceptionCaptureMethod { V1 = 0, V2 = 1, Invalid = 2 };

struct ZCrashDumperClientOptions
{
    /// Derived from the program's name when empty.
    QString moduleName;
    QString serverPath;
    ExceptionCaptureMethod captureMethod = ExceptionCaptureMethod::V1;
    /// Keeps a crash dumper running beside the process. Only V1 asks it.
    bool serverEnabled = false;
    /// Does not wait until a server has been found or given up.
    bool asyncStart = false;
    bool catchNewFailures = false;
    bool sandboxInfo = false;
    bool clientName = false;
    bool processStage = false;
    /// Not owned; null for the default one.
    ZErrorMonitor::Delegate *delegate = nullptr;
};

/// Installs the handlers that hand a crash of this process to the crash dumper.
class ZCrashDumperClient
{
public:
    enum Result { Success = 0, Unavailable = 1, ThreadNotStarted = 3 };

    static Result initialize(ZCrashDumperClientOptions options);
};

} // namespace zcrashdumper
