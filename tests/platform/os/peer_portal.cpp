// The desktop's portal as the tests of the look's colour scheme need it: it answers the Read of the appearance's
// colour scheme on the session bus, starting with the scheme named by its argument, "dark" or "light". Each line "dark"
// or "light" on its input changes the scheme and announces it as the portal does. It says "ready" once it is on the
// bus.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Group = QStringLiteral("org.freedesktop.appearance");
const QString Key = QStringLiteral("color-scheme");

uint schemeNamed(const QString &name)
{
    return name == QLatin1String("dark") ? 1 : 2;
}

class Settings : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 0;

public slots:
    QDBusVariant Read(const QString &group, const QString &key, const QDBusMessage &message)
    {
        if (group != Group || key != Key) {
            QDBusConnection::sessionBus().send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), "no such setting"));
            return {};
        }
        // The portal's answer is a variant that holds another.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }

signals:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Settings settings;
    settings.scheme = schemeNamed(application.arguments().value(1));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(Path, &settings, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::cerr << qPrintable(bus.lastError().message()) << std::endl;
        return 1;
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        settings.scheme = schemeNamed(QString::fromLatin1(line).trimmed());
        emit settings.SettingChanged(Group, Key, QDBusVariant(settings.scheme));
    });
    std::cout << "ready" << std::endl;
    return application.exec();
}

#include "peer_portal.moc"
