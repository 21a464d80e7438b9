/*
 * Supplies the base class with the command that launches the service's jar under Java and with the
 * output text that shows it has started.
 */
#include "zflowmindworker.h"

#include "zrt/dirs.h"

#include <QFileInfo>

namespace {
constexpr char Marker[] = "Started QuillowApplication";
constexpr int TimeoutMs = 120000;
constexpr char JavaFolder[] = "jre";
constexpr char JavaFile[] = "/bin/java";
constexpr char JarFolder[] = "processon";
constexpr char JarFile[] = "/ProcessOnArdoClient-0.0.1-SNAPSHOT.jar";
constexpr char SearchedJava[] = "java";
} // namespace

ZFlowMindWorker::ZFlowMindWorker(QObject *parent)
    : ZFlowMindWorkerBase(Marker, javaProgram(), CommandArgs(), TimeoutMs, parent)
{
}

QString ZFlowMindWorker::javaProgram()
{
    const QString shipped = zrt::dirs::resources(JavaFolder) + QLatin1String(JavaFile);
    // A missing file is not executable either, so both cases fall back to the bare name, which is
    // looked up in PATH.
    return QFileInfo(shipped).isExecutable() ? shipped : QString(SearchedJava);
}

QStringList ZFlowMindWorker::CommandArgs()
{
    return {"-Xms50m", "-Xmx400m", "-jar", zrt::dirs::resources(JarFolder) + QLatin1String(JarFile)};
}
