#include "accessibilitybus.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace os {

namespace {

// The connection that the toolkit's accessibility layer opens to the accessibility bus, by the name it gives it.
const QString ToolkitConnection = QStringLiteral("a11y");

} // namespace

void afterAccessibilityReports(QObject *context, std::function<void()> then)
{
    if (!then)
        return;
    if (!QAccessible::isActive()) {
        then();
        return;
    }
    const QDBusConnection bus(ToolkitConnection);
    if (!bus.isConnected()) {
        then();
        return;
    }
    const QDBusMessage ping =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    // Whichever comes first, the answer or the end of the wait, runs it; the other finds it gone.
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    const QPointer<QObject> alive = context;
    const auto run = [pending, alive, context] {
        if (!*pending || (context && !alive))
            return;
        std::exchange(*pending, nullptr)();
    };
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ping, BusWaitMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [run, watcher] {
        watcher->deleteLater();
        run();
    });
    QTimer::singleShot(BusWaitMs, watcher, run);
}

} // namespace os
