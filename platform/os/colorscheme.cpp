#include "colorscheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>

namespace os {
namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Group = QStringLiteral("org.freedesktop.appearance");
const QString Key = QStringLiteral("color-scheme");
constexpr uint PreferDark = 1;
constexpr int ReplyTimeoutMs = 500;

// Asking for a session bus that does not exist would start one.
bool hasSessionBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
           || QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
}

} // namespace

ColorSchemeWatcher::ColorSchemeWatcher(QObject *parent)
    : QObject(parent)
{
    if (hasSessionBus())
        QDBusConnection::sessionBus().connect(Service, Path, Interface, "SettingChanged", this,
                                              SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

std::optional<bool> ColorSchemeWatcher::prefersDark()
{
    if (!hasSessionBus())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, "Read");
    call << Group << Key;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, ReplyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;

    // The portal wraps the number in two variants.
    QVariant value = reply.arguments().value(0);
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt() == PreferDark;
}

void ColorSchemeWatcher::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &)
{
    if (group == Group && key == Key)
        emit changed();
}

} // namespace os
