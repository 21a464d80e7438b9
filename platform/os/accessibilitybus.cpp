#include "accessibilitybus.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>

namespace os {

namespace {

// The connection that the toolkit's accessibility layer opens to the accessibility bus, by the name it gives it.
const QString ToolkitConnection = QStringLiteral("a11y");

const QString Registry = QStringLiteral("org.a11y.atspi.Registry");
const QString RegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString ObjectEvents = QStringLiteral("org.a11y.atspi.Event.Object");
const QString AnnouncementSignal = QStringLiteral("Announcement");
const QString StateChangedSignal = QStringLiteral("StateChanged");
const QString ShowingState = QStringLiteral("showing");
const QString AnnouncementEvent = QStringLiteral("object:announcement");
// The toolkit's paths of its objects on the bus: the application at the root, every other object by its id.
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString RootPath = ObjectPathPrefix + QStringLiteral("root");
// A listener says a polite announcement once it has said what it is saying, rather than breaking it off.
constexpr int PoliteAnnouncement = 1;

QString pathOf(QAccessibleInterface *interface)
{
    if (interface->role() == QAccessible::Application)
        return RootPath;
    return ObjectPathPrefix + QString::number(QAccessible::uniqueId(interface));
}

// The nearest of `object` and those that hold it that an assistive client can see, else the application.
QAccessibleInterface *spokenAncestor(QObject *object)
{
    for (; object; object = object->parent()) {
        if (QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
            interface && interface->isValid())
            return interface;
    }
    return QAccessible::queryAccessibleInterface(qApp);
}

// An event's name as listeners register it, "object:state-changed:showing", or as some write it,
// "Object:StateChanged:Showing:"; a kind of events stands for each of its own, and an empty name for every event.
QString canonicalEvent(QString name)
{
    name = name.remove(QLatin1Char('-')).toLower();
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

bool asksFor(const QStringList &registered, const QString &event)
{
    const QString wanted = canonicalEvent(event);
    return std::any_of(registered.begin(), registered.end(), [&wanted](const QString &name) {
        const QString asked = canonicalEvent(name);
        return asked.isEmpty() || wanted == asked || wanted.startsWith(asked + QLatin1Char(':'));
    });
}

// The events that the listeners on the bus have asked for, as the registry answers: a(ss), a listener and an event.
std::optional<QStringList> registeredEvents(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || !reply.arguments().value(0).canConvert<QDBusArgument>())
        return std::nullopt;
    QStringList events;
    const auto argument = reply.arguments().value(0).value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString listener;
        QString event;
        argument.beginStructure();
        argument >> listener >> event;
        argument.endStructure();
        events << event;
    }
    argument.endArray();
    return events;
}

// What a listener that knows no announcements hears: a notification, named by the text, that comes to show below the
// object that it tells of, as a reminder's tip does. One for each object, kept with it, so that a listener that asks
// for its name a moment later still finds it.
class SpokenNotice : public QObject
{
public:
    explicit SpokenNotice(QObject *source)
        : QObject(source)
    {
    }

    QString text;
};

class SpokenNoticeInterface : public QAccessibleObject
{
public:
    explicit SpokenNoticeInterface(SpokenNotice *notice)
        : QAccessibleObject(notice)
    {
    }

    QAccessibleInterface *parent() const override { return spokenAncestor(object()->parent()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QWindow *window() const override
    {
        const QAccessibleInterface *holder = parent();
        return holder ? holder->window() : nullptr;
    }
    QRect rect() const override
    {
        const QAccessibleInterface *holder = parent();
        return holder ? holder->rect() : QRect();
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const SpokenNotice *>(object())->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
};

void sendObjectEvent(QAccessibleInterface *interface, const QString &signal, const QString &detail, int value,
                     const QVariant &data)
{
    QDBusMessage event = QDBusMessage::createSignal(pathOf(interface), ObjectEvents, signal);
    event << detail << value << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariant::fromValue(QVariantMap());
    QDBusConnection(ToolkitConnection).send(event);
}

void showNotice(QObject *source, const QString &text)
{
    SpokenNotice *notice = nullptr;
    for (QObject *child : source->children()) {
        if ((notice = dynamic_cast<SpokenNotice *>(child)))
            break;
    }
    QAccessibleInterface *interface = nullptr;
    if (notice) {
        interface = QAccessible::queryAccessibleInterface(notice);
    } else {
        notice = new SpokenNotice(source);
        // The toolkit's cache owns the interface, drops it as the notice goes, and answers the listeners' questions
        // about it, such as its name.
        interface = new SpokenNoticeInterface(notice);
        QAccessible::registerAccessibleInterface(interface);
    }
    notice->text = text;
    if (interface)
        sendObjectEvent(interface, StateChangedSignal, ShowingState, 1, 0);
}

void sendAnnouncement(QObject *source, const QString &text)
{
    if (QAccessibleInterface *interface = spokenAncestor(source))
        sendObjectEvent(interface, AnnouncementSignal, QString(), PoliteAnnouncement, text);
}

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

void announce(QObject *source, const QString &text)
{
    if (!source || text.trimmed().isEmpty() || !QAccessible::isActive())
        return;
    const QPointer<QObject> alive = source;
    afterAccessibilityReports(source, [alive, text] {
        const QDBusConnection bus(ToolkitConnection);
        if (!alive || !bus.isConnected())
            return;
        // A listener that has asked for announcements hears one; the notice would tell it the same words again.
        const QDBusMessage ask =
            QDBusMessage::createMethodCall(Registry, RegistryPath, Registry, QStringLiteral("GetRegisteredEvents"));
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, BusWaitMs), alive);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [alive, text, watcher] {
            watcher->deleteLater();
            if (!alive)
                return;
            // Without the registry's answer nobody can be told apart: the announcement costs a listener nothing.
            const std::optional<QStringList> registered = registeredEvents(watcher->reply());
            if (!registered || asksFor(*registered, AnnouncementEvent))
                sendAnnouncement(alive, text);
            else
                showNotice(alive, text);
        });
    });
}

} // namespace os
