#pragma once

#include "os/programs.h"
#include "support/peer.h"

#include <QProcess>
#include <QStringList>

namespace test {

/// What the cloud service's command line prints for \a arguments, with \a input on its standard input, trimmed; a null
/// text when it failed, an empty one when it succeeded and said nothing.
inline QString cloudServiceOutput(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess service;
    service.start(os::programPath(os::Program::CloudService), arguments);
    service.write(input);
    service.closeWriteChannel();
    if (!service.waitForFinished(Patience) || service.exitStatus() != QProcess::NormalExit || service.exitCode() != 0)
        return {};
    const QString output = QString::fromUtf8(service.readAllStandardOutput()).trimmed();
    return output.isNull() ? QStringLiteral("") : output;
}

/// Runs the cloud service's command line to its end; whether it ended well.
inline bool runCloudService(const QStringList &arguments, const QByteArray &input = {})
{
    return !cloudServiceOutput(arguments, input).isNull();
}

} // namespace test
