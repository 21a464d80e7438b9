#pragma once

#include "launcherhost/bootaccelerator.h"

/// Gives no start-up records, so the shell parses the command line and hands over by itself.
class LauncherHost final : public IZHostInterface, public IZHostStartupInfoProvider
{
public:
    explicit LauncherHost(const QString &documentProgram)
        : m_accelerator(documentProgram)
    {
    }

    IZBootAccelerator *bootAccelerator() override { return &m_accelerator; }
    IZHostStartupInfoProvider *startupInfoProvider() override { return this; }

    ZDrovHostStartupInfo *startupInfo() override { return nullptr; }
    const ZDrovHostLaunchInfo *launchInfo() const override { return nullptr; }
    QString value(const QString &name) const override { return m_accelerator.queryParameter(name); }
    /// A window may still refuse to close, so nothing is torn down here.
    void notifyShellQuitting() override {}

private:
    BootAccelerator m_accelerator;
};
