#include "bootaccelerator.h"

#include "os/process.h"
#include "os/systeminfo.h"

#include <QCoreApplication>

BootAccelerator::BootAccelerator(const QString &documentProgram)
    : m_documentProgram(documentProgram)
{
}

QString BootAccelerator::queryParameter(const QString &name) const
{
    return m_parameters.value(name);
}

void BootAccelerator::setParameter(const QString &name, const QString &value)
{
    if (value.isNull())
        m_parameters.remove(name);
    else
        m_parameters.insert(name, value);
}

int BootAccelerator::launchClient(const QString &appName, int prestartType)
{
    // The shell runs in this process, which the document process may have to wait for. Called on the main thread
    // alone, which lasts as long as the process: a document process goes on, should it be stopped, once the thread
    // that started it ends.
    const QStringList arguments = {"--app=" + appName, "--pipe=" + queryParameter(LauncherParameter::PipeToken),
                                   "--prestart=" + QString::number(prestartType),
                                   "--shell-pid=" + QString::number(QCoreApplication::applicationPid())};
    const auto process = os::Process::start(m_documentProgram, arguments);
    setParameter(LauncherParameter::processHandle(appName), process ? QString::number(process->id()) : QString());
    return process ? int(process->id()) : -1;
}

void BootAccelerator::prefetchFile(const QString &path)
{
    os::prefetchFile(path);
}
