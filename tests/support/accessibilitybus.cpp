/*
 * Starts a private session bus and an accessibility bus on it, then acts as a screen reader
 * towards the programs that join. The constructor brings up the daemon, the launcher and the
 * connection in that order, each step needing the address that the one before gave. Trees and
 * actions are read on request by blocking calls, and a call that fails yields empty values. Events
 * arrive as bus signals once one of the listen methods has been called; the slots ask the sender
 * for the details and append to one list, which grows until it is cleared.
 */
#include "accessibilitybus.h"

#include "peer.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QtTest>

namespace test {

namespace {

const QString Registry = QStringLiteral("org.a11y.atspi.Registry");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString RegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString ActionInterface = QStringLiteral("org.a11y.atspi.Action");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr char BusLauncher[] = "/usr/libexec/at-spi-bus-launcher";
// Holds for each single call, so reading the tree of a program that has stopped answering can take
// many times as long.
constexpr int CallTimeoutMs = 5'000;
// Deeper than any surface of the suite; a cycle in a tree would otherwise never end.
constexpr int DeepestNode = 40;

// Bits of the state set, as the bus numbers them.
enum StateBit {
    Focusable = 11,
    Focused = 12,
    Showing = 25,
};

// The set comes as 32-bit words, lowest first: bit 25 is in word 0, and bit 33 would be bit 1 of
// word 1. A missing word counts as 0, so an empty list has no state set.
bool hasState(const QList<uint> &words, int bit)
{
    return (words.value(bit / 32) >> (bit % 32)) & 1U;
}

// Loops because a variant may itself hold a variant. A value that is none comes back unchanged.
QVariant unwrapped(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// An object reference, (so): the bus of its program and its path.
QPair<QString, QString> readReference(const QDBusArgument &argument)
{
    QString bus;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> bus >> path;
    argument.endStructure();
    return {bus, path.path()};
}

QList<QPair<QString, QString>> readReferences(const QVariant &value)
{
    QList<QPair<QString, QString>> references;
    // The invalid value that stands for a failed call ends here too, as an empty list.
    if (!value.canConvert<QDBusArgument>())
        return references;
    // Const on purpose: QDBusArgument has reading and writing overloads of the same names, and a
    // const object selects the reading ones. Each readReference() moves the position on, which is
    // what ends the loop.
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd())
        references << readReference(argument);
    argument.endArray();
    return references;
}

// The events that listen() records, each with the slot that records it.
struct Hook
{
    const char *interface;
    const char *name;
    // Found by its text at run time, so renaming a slot without changing its entry in the table
    // still compiles, but its events no longer arrive.
    const char *slot;
};

const Hook Hooks[] = {
    {"org.a11y.atspi.Event.Object", "StateChanged", SLOT(onStateChanged(QDBusMessage))},
    {"org.a11y.atspi.Event.Object", "PropertyChange", SLOT(onPropertyChange(QDBusMessage))},
    {"org.a11y.atspi.Event.Window", "Activate", SLOT(onWindowEvent(QDBusMessage))},
    {"org.a11y.atspi.Event.Object", "Announcement", SLOT(onAnnouncement(QDBusMessage))},
};

// Waits for the registry's answer, so the request has been handled when this returns. The answer
// is not looked at: a refusal shows only as events that do not come.
void registerEvent(const QDBusConnection &bus, const QString &event)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Registry, RegistryPath, "org.a11y.atspi.Registry", "RegisterEvent");
    call << event << QStringList() << QString();
    bus.call(call, QDBus::Block, CallTimeoutMs);
}

} // namespace

// The pointers lead into this tree, not to copies, and are good only while it lives and its
// children are not changed. For A with children B and D, and C below B, the order is A, B, C, D.
QList<const AccessibleNode *> AccessibleNode::all() const
{
    QList<const AccessibleNode *> nodes{this};
    for (const AccessibleNode &child : children)
        nodes << child.all();
    return nodes;
}

QString AccessibleNode::describe() const
{
    // Both values go in by one call to arg(), so a "%2" within a role is not taken for the place
    // of the name.
    return QString("%1 '%2'").arg(role, name);
}

AccessibilityBus::AccessibilityBus()
    : m_session(QString())
    , m_accessibility(QString())
{
    // Without forking, the daemon stays this object's child and can be ended by it. It prints its
    // address on standard output, where the next step waits for a whole line.
    m_sessionDaemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!QTest::qWaitFor([this] { return m_sessionDaemon.canReadLine(); }, Patience)) {
        m_failure = "the session bus did not start";
        // m_accessibility is still the unconnected one from the initializer list, so isReady() is
        // false after every early return.
        return;
    }
    m_sessionAddress = QString::fromUtf8(m_sessionDaemon.readLine()).trimmed();
    m_session = QDBusConnection::connectToBus(m_sessionAddress, QStringLiteral("test-session"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this the launcher would offer its service on the session bus of whoever runs the
    // tests.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionAddress);
    m_launcher.setProcessEnvironment(environment);
    m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_launcher.start(BusLauncher, {"--launch-immediately", "--a11y=1", "--screen-reader=1"});

    QString address;
    const bool reached = QTest::qWaitFor(
        [&] {
            const QDBusMessage call =
                QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
            const QDBusReply<QString> reply = m_session.call(call, QDBus::Block, CallTimeoutMs);
            // The launcher needs a while to take its name on the bus. An error is therefore read
            // as "not yet", and the question is put again until Patience runs out.
            address = reply.isValid() ? reply.value() : QString();
            return !address.isEmpty();
        },
        Patience);
    if (!reached) {
        m_failure = "the accessibility bus did not start";
        return;
    }
    m_accessibility = QDBusConnection::connectToBus(address, QStringLiteral("test-accessibility"));
    if (!m_accessibility.isConnected())
        m_failure = "the accessibility bus cannot be reached: " + m_accessibility.lastError().message();
}

AccessibilityBus::~AccessibilityBus()
{
    // Undone here, while this object is whole: left to its destruction, the bus's own thread would undo them on an
    // object that is gone.
    if (m_accessibility.isConnected()) {
        // The arguments must match those in listen() for the connection to be found. If listen()
        // was not called, there is nothing to undo and this does nothing.
        for (const Hook &hook : Hooks)
            m_accessibility.disconnect(QString(), QString(), hook.interface, hook.name, this, hook.slot);
    }
    // Frees the names: connectToBus() returns an existing connection of the same name, so a later
    // object would otherwise be given this one's. For the same reason two objects cannot exist
    // side by side.
    QDBusConnection::disconnectFromBus(QStringLiteral("test-accessibility"));
    QDBusConnection::disconnectFromBus(QStringLiteral("test-session"));
    // The launcher ends the accessibility bus and the registry as it ends.
    for (QProcess *process : {&m_launcher, &m_sessionDaemon}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        // Asked to end first and killed only after Patience. The launcher's turn comes first,
        // while its session bus still runs.
        process->terminate();
        if (!process->waitForFinished(Patience))
            process->kill();
        process->waitForFinished(Patience);
    }
}

void AccessibilityBus::addTo(QProcessEnvironment &environment) const
{
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionAddress);
    // Makes Qt programs offer their tree without being asked. The accessibility bus needs no
    // variable, as its address is found through the session bus.
    environment.insert("QT_ACCESSIBILITY", "1");
}

QList<AccessibleNode> AccessibilityBus::applications() const
{
    QList<AccessibleNode> found;
    QDBusMessage call = QDBusMessage::createMethodCall(Registry, RootPath, AccessibleInterface, "GetChildren");
    const QDBusMessage reply = m_accessibility.call(call, QDBus::Block, CallTimeoutMs);
    // An empty list thus means either that no program has joined or that the registry did not
    // answer.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return found;
    for (const auto &[bus, path] : readReferences(reply.arguments().value(0)))
        found << node(bus, path, 0);
    return found;
}

AccessibleNode AccessibilityBus::node(const QString &bus, const QString &path, int depth) const
{
    AccessibleNode node;
    node.bus = bus;
    node.path = path;
    const auto call = [&](const QString &interface, const QString &method, const QVariantList &arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(bus, path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_accessibility.call(message, QDBus::Block, CallTimeoutMs);
        // An object may vanish while the tree is read. Its calls then give an invalid value, which
        // becomes empty texts, no states and no children, and the walk goes on.
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
    };
    const auto property = [&](const QString &name) {
        return unwrapped(call(PropertiesInterface, "Get", {AccessibleInterface, name})).toString();
    };
    node.name = property("Name");
    node.description = property("Description");
    node.role = call(AccessibleInterface, "GetRoleName").toString();

    QList<uint> words;
    if (const QVariant states = call(AccessibleInterface, "GetState"); states.canConvert<QDBusArgument>())
        states.value<QDBusArgument>() >> words;
    node.focusable = hasState(words, Focusable);
    node.focused = hasState(words, Focused);
    node.showing = hasState(words, Showing);

    // The root has depth 0. A node at depth 40 still gets its texts and states, but its children
    // are not asked for.
    if (depth >= DeepestNode)
        return node;
    for (const auto &[childBus, childPath] : readReferences(call(AccessibleInterface, "GetChildren"))) {
        AccessibleNode child = this->node(childBus, childPath, depth + 1);
        // Applications and frames stay even when they do not report themselves as showing. Any
        // other hidden child is dropped with all that is below it, although its subtree has been
        // read by then.
        if (child.showing || child.role == "application" || child.role == "frame")
            node.children << child;
    }
    return node;
}

QStringList AccessibilityBus::actions(const AccessibleNode &node) const
{
    QStringList names;
    const QDBusMessage call = QDBusMessage::createMethodCall(node.bus, node.path, ActionInterface, "GetActions");
    const QDBusMessage reply = m_accessibility.call(call, QDBus::Block, CallTimeoutMs);
    const QVariant actions = reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
    if (!actions.canConvert<QDBusArgument>())
        return names;
    // Each action is (sss): its name, its description and its key binding.
    const auto argument = actions.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name, description, keyBinding;
        argument.beginStructure();
        argument >> name >> description >> keyBinding;
        argument.endStructure();
        // Only the name is kept, in the program's order, so that a position in this list is the
        // index that doAction() takes.
        names << name;
    }
    argument.endArray();
    return names;
}

bool AccessibilityBus::doAction(const AccessibleNode &node, int index) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(node.bus, node.path, ActionInterface, "DoAction");
    call << index;
    const QDBusMessage reply = m_accessibility.call(call, QDBus::Block, CallTimeoutMs);
    // Two things must hold: the call was answered, and the program's answer was true. An index
    // that the program turns down gives false as well.
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

void AccessibilityBus::listen()
{
    // Connected before the events are asked for, so that none is lost in between. The empty
    // service and path match any program and any object. Every hook is connected, whichever listen
    // method is used; the flags decide what is recorded.
    for (const Hook &hook : Hooks)
        m_accessibility.connect(QString(), QString(), hook.interface, hook.name, this, hook.slot);
    // As a screen reader does: the programs send an event only once a client has asked for its kind.
    for (const char *event :
         {"object:state-changed:focused", "object:property-change:accessible-name", "window:activate"})
        registerEvent(m_accessibility, QString::fromLatin1(event));
}

void AccessibilityBus::listenForShowing()
{
    listen();
    // Set before the request, so that the first event counts. Nothing sets it back, so a later
    // listen() still records what comes to show.
    m_hearsShowing = true;
    registerEvent(m_accessibility, QStringLiteral("object:state-changed:showing"));
}

void AccessibilityBus::listenForAnnouncements()
{
    listen();
    m_hearsAnnouncements = true;
    registerEvent(m_accessibility, QStringLiteral("object:announcement"));
}

// Asks the object that sent the event, so the answer is its state now, which may be later than the
// event. "role" is fetched by a method; any other word is read as a property of that name. An
// object that is gone gives an empty text.
QString AccessibilityBus::senderNodeText(const QDBusMessage &message, const char *what) const
{
    const bool role = qstrcmp(what, "role") == 0;
    QDBusMessage call =
        QDBusMessage::createMethodCall(message.service(), message.path(),
                                       role ? AccessibleInterface : PropertiesInterface, role ? "GetRoleName" : "Get");
    if (!role)
        call << AccessibleInterface << QString::fromLatin1(what);
    const QDBusMessage reply = m_accessibility.call(call, QDBus::Block, CallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage ? unwrapped(reply.arguments().value(0)).toString() : QString();
}

void AccessibilityBus::onStateChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    const QString state = arguments.value(0).toString();
    // The second argument is 1 when the state is gained and 0 when it is lost. So "focused" with 1
    // is recorded, "focused" with 0 is not, and "showing" with 1 counts only after
    // listenForShowing().
    if ((state != "focused" && (state != "showing" || !m_hearsShowing)) || arguments.value(1).toInt() != 1)
        return;
    m_events << AccessibleEvent{state == "focused" ? "focused" : "shown", senderNodeText(message, "role"),
                                senderNodeText(message, "Name")};
}

void AccessibilityBus::onPropertyChange(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    // The hook takes changes of every property, so those other than the name are dropped here.
    if (arguments.value(0).toString() != "accessible-name")
        return;
    // The toolkit sends no name with the change: a screen reader asks for it, as here.
    m_events << AccessibleEvent{"renamed", senderNodeText(message, "role"), senderNodeText(message, "Name")};
}

// Needs no check of its own, since Activate is the one window event in the table.
void AccessibilityBus::onWindowEvent(const QDBusMessage &message)
{
    m_events << AccessibleEvent{"activate", senderNodeText(message, "role"), senderNodeText(message, "Name")};
}

// The event's name field gets the words said, not the name of the sender. If the message has no
// fourth argument, the words are empty but the event is still recorded.
void AccessibilityBus::onAnnouncement(const QDBusMessage &message)
{
    // A listener that has not asked for them, as one that does not know them, is deaf to them.
    if (!m_hearsAnnouncements)
        return;
    // The words come in the event's data, a variant.
    m_events << AccessibleEvent{"announced", senderNodeText(message, "role"),
                                unwrapped(message.arguments().value(3)).toString()};
}

} // namespace test
