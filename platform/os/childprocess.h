#pragma once

#include <QProcess>

namespace os {

/// A QProcess whose program begins with the user's umask, as every program that the suite starts does; the suite's own
/// programs make what they create private themselves. For a program that runs on its own, os::startDetached.
class ChildProcess : public QProcess
{
public:
    using QProcess::QProcess;

    // QProcess starts a detached program without the set-up of its child.
    bool startDetached(qint64 *pid = nullptr) = delete;

protected:
    void setupChildProcess() override;
};

} // namespace os
