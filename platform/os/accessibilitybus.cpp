#include "accessibilitybus.h"

#include <QAccessible>
#include <QCoreApplication>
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
    if (!QDBusConnection(ToolkitConnection).isConnected()) {
        then();
        return;
    }
    // What the toolkit reports of the event being handled, such as a window's activation, it sends as the event ends.
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    const QPointer<QObject> alive = context;
    const auto run = [pending, alive, context] {
        if (!*pending || (context && !alive))
            return;
        std::exchange(*pending, nullptr)();
    };
    QTimer::singleShot(0, context ? context : qApp, [run, context] {
        const QDBusConnection bus(ToolkitConnection);
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        // Whichever comes first, the answer or the end of the wait, runs it; the other finds it gone.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ping, BusWaitMs), context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [run, watcher] {
            watcher->deleteLater();
            run();
        });
        QTimer::singleShot(BusWaitMs, watcher, run);
    });
}

} // namespace os
