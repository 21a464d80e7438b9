#include "engineswitches.h"

#include "os/process.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace {

constexpr char DisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
constexpr char LinuxAccessibility[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";

/// Whether the user's value turns the switch off, read as the suite reads every switch of its settings: empty, "0" or
/// "false". The engine itself takes a variable that is there at all for on.
bool turnedOff(const char *variable)
{
    return !QVariant(QString::fromLocal8Bit(qgetenv(variable)).trimmed()).toBool();
}

/// Takes away a switch that the user set to off, before the engine reads it as on.
void dropIfOff(const char *variable)
{
    if (qEnvironmentVariableIsSet(variable) && turnedOff(variable))
        os::setEnvironmentValue(QString::fromLatin1(variable), QString());
}

} // namespace

namespace zdrovbrowser {

void chooseEngineSwitches(bool asRoot)
{
    // The engine's sandbox does not run as root, as tests and CI do; everyone else keeps it, also one who wrote "0" to
    // keep it.
    if (asRoot)
        os::setEnvironmentValue(QString::fromLatin1(DisableSandbox), QStringLiteral("1"));
    else
        dropIfOff(DisableSandbox);

    // Without it the engine never tells a screen reader what a page holds. It builds a page's tree only while the
    // toolkit's accessibility is active, that is while an assistive tool listens, so it costs nothing otherwise.
    if (!qEnvironmentVariableIsSet(LinuxAccessibility))
        os::setEnvironmentValue(QString::fromLatin1(LinuxAccessibility), QStringLiteral("1"));
    else
        dropIfOff(LinuxAccessibility);
}

} // namespace zdrovbrowser
