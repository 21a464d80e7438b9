/*
 * Carries the startup id from the environment to the toolkit in a static that takeStartupId()
 * fills and giveStartupIdToToolkit() empties.
 */
#include "startupnotification.h"

#include <QByteArray>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <utility>

namespace os {
namespace {

constexpr char StartupIdVariable[] = "DESKTOP_STARTUP_ID";

QByteArray &takenStartupId()
{
    static QByteArray id;
    return id;
}

} // namespace

void takeStartupId()
{
    takenStartupId() = qgetenv(StartupIdVariable);
    qunsetenv(StartupIdVariable);
}

void giveStartupIdToToolkit()
{
    // Emptied as it is read, so a second call finds no id and does nothing.
    const QByteArray id = std::exchange(takenStartupId(), {});
    QPlatformNativeInterface *native = id.isEmpty() ? nullptr : QGuiApplication::platformNativeInterface();
    using SetStartupId = void (*)(const char *);
    // Looked up by name at run time; a platform without this function gives null, and the id is
    // dropped.
    const auto setStartupId =
        native ? reinterpret_cast<SetStartupId>(native->nativeResourceFunctionForIntegration("setstartupid")) : nullptr;
    if (setStartupId)
        setStartupId(id.constData());
}

} // namespace os
