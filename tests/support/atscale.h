#pragma once

#include "support/peer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace test {

/// Runs a test function of this test again, in a process of its own whose environment adds `additions` to this one's,
/// and says whether it passed there; `output` gets what it wrote. The toolkit reads its scale (QT_SCALE_FACTOR,
/// QT_DPI_TARGET) once, as a process starts, so a test can only see another scale in another process. `function` is
/// what the test's command line takes: a name, or a name and a data tag after a colon.
inline bool passesAtScale(const QString &function, const QMap<QString, QString> &additions, QByteArray *output)
{
    QProcess scaled;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto addition = additions.begin(); addition != additions.end(); ++addition)
        environment.insert(addition.key(), addition.value());
    scaled.setProcessEnvironment(environment);
    scaled.setProcessChannelMode(QProcess::MergedChannels);
    scaled.start(QCoreApplication::applicationFilePath(), {function});
    const bool ended = scaled.waitForFinished(Patience);
    *output = scaled.readAll();
    if (!ended)
        output->append("\n(it had not ended after the test's patience)");
    return ended && scaled.exitStatus() == QProcess::NormalExit && scaled.exitCode() == 0;
}

} // namespace test
