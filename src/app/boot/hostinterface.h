#pragma once

#include <QString>

// What the launcher and the shell know of each other. The launcher does not link the shell, so nothing that it uses of
// this header has a body in the shell's library.

struct ZDrovHostLaunchInfo;
struct ZDrovHostStartupInfo;

/// The launcher's splash screen.
class IZHostSplashShow
{
public:
    virtual bool isPresent() const = 0;
    /// Ends the splash and returns how long it was shown, in milliseconds.
    virtual qint64 finish() = 0;
    virtual bool isInProgress() const = 0;
    /// How many pictures of plug-ins it has shown.
    virtual int pluginShowCount() const = 0;

protected:
    ~IZHostSplashShow() = default;
};

/// What the launcher has found out about this start. It owns the records.
class IZHostStartupInfoProvider
{
public:
    /// Null when the shell is to parse the command line itself.
    virtual ZDrovHostStartupInfo *startupInfo() = 0;
    virtual const ZDrovHostLaunchInfo *launchInfo() const = 0;
    /// A launch setting such as "prestarted_app"; empty when it is not set.
    virtual QString value(const QString &name) const = 0;
    /// Comes before the windows have been asked, so the shell may still go on.
    virtual void notifyShellQuitting() = 0;

protected:
    ~IZHostStartupInfoProvider() = default;
};

/// Starts the document processes, and keeps the named parameters that the launcher and the shell exchange.
class IZBootAccelerator
{
public:
    /// Null when the parameter is not set.
    virtual QString queryParameter(const QString &name) const = 0;
    /// A null value removes the parameter.
    virtual void setParameter(const QString &name, const QString &value) = 0;
    /// The id of the new process, or -1 when it could not be started.
    virtual int launchClient(const QString &appName, int prestartType) = 0;
    /// The shell now listens under the pipe token.
    virtual void notifyServerReady() = 0;
    /// The only operation that may be called from another thread.
    virtual void prefetchFile(const QString &path) = 0;

protected:
    ~IZBootAccelerator() = default;
};

namespace LauncherParameter {

/// The name under which the shell's service server listens.
constexpr char PipeToken[] = "drov_pipe_token";
// Of a document process that the launcher has started together with the shell.
constexpr char PrestartedApp[] = "prestarted_app";
constexpr char PrestartedAppPid[] = "prestarted_app_pid";
constexpr char PrestartedAppCommandLine[] = "prestarted_app_cmdline";

/// Holds the id of the process launched last for an application, until that has connected or ended.
inline QString processHandle(const QString &appName)
{
    return QStringLiteral("prestarted_app_process_handle%1").arg(appName);
}

inline QString threadHandle(const QString &appName)
{
    return QStringLiteral("prestarted_app_thread_handle%1").arg(appName);
}

} // namespace LauncherParameter

/// The prestart type that the launcher gives IZBootAccelerator::launchClient for a document process that it starts
/// together with the shell, for the shell to adopt.
constexpr int PrestartedByLauncher = 1;

class IZHostInterface
{
public:
    /// May be null.
    virtual IZBootAccelerator *bootAccelerator() = 0;
    virtual IZHostStartupInfoProvider *startupInfoProvider() = 0;

protected:
    ~IZHostInterface() = default;
};

extern "C" {
/// Exported by the launcher. It may leave the pointer null.
void GetHostInterface(IZHostInterface **host);
/// The shell's entry: runs from the preparation of the process to its end, and returns the exit code.
int xmain(int argc, char **argv, IZHostSplashShow *splash);
}

// For the shell. Each asks the running program afresh, and is null when that offers none.
IZHostInterface *hostInterface();
IZHostStartupInfoProvider *hostStartupInfoProvider();
