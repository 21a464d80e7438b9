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

class IZHostInterface
{
public:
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
