#pragma once

#include <QtGlobal>

namespace zrtlite::sandbox {

// What the entry point "GetSandboxManager" of the sandbox library returns.
class ISandboxManager
{
public:
    enum Activity { WriteShortcut = 0, ShellExecute = 2, StartCrashDumper = 3 };

    virtual void setActive(Activity activity, bool active) = 0;

protected:
    ~ISandboxManager() = default;
};

// Tells the suite's sandbox what the shell is doing for the length of a scope. Does nothing outside the sandbox.
class SandboxScope
{
public:
    explicit SandboxScope(ISandboxManager::Activity type);
    ~SandboxScope();
    Q_DISABLE_COPY_MOVE(SandboxScope)

    // Looks the sandbox up now, for a scope that will be opened where nothing may be allocated.
    static void prepare();

private:
    const ISandboxManager::Activity m_type;
};

} // namespace zrtlite::sandbox
