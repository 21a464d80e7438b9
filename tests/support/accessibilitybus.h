#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

class QDBusMessage;

namespace test {

/// What an assistive client learns of one object of a program's accessible tree.
struct AccessibleNode
{
    QString name;
    QString description;
    /// The role as the bus names it: "push button", "page tab", "text".
    QString role;
    QString bus;
    QString path;
    bool focusable = false;
    bool focused = false;
    bool showing = false;
    QList<AccessibleNode> children;

    /// Itself and every object below it, depth first.
    QList<const AccessibleNode *> all() const;
    /// "role 'name'", as a screen reader's log shows an object.
    QString describe() const;
};

/// A state change or a window's event that the programs sent on the accessibility bus.
struct AccessibleEvent
{
    /// "focused" for a change of the keyboard's focus, "shown" for an object that came to show, "renamed" for a new
    /// name, "activate" for a window that became active, "announced" for words that a program asked to have said.
    QString kind;
    QString role;
    /// The object's name; of an announcement, its words.
    QString name;
};

/// A session bus with an accessibility bus, as a desktop on which a screen reader runs has them, and that screen
/// reader's view of them. The programs that a test starts join it through environment().
class AccessibilityBus : public QObject
{
    Q_OBJECT

public:
    AccessibilityBus();
    ~AccessibilityBus() override;
    Q_DISABLE_COPY_MOVE(AccessibilityBus)

    /// False when the buses could not be started; the reason is in failure().
    bool isReady() const { return m_accessibility.isConnected(); }
    QString failure() const { return m_failure; }

    /// What the programs need to reach the buses.
    void addTo(QProcessEnvironment &environment) const;

    /// The applications that have joined, each with its whole tree below it, as far as it is showing.
    QList<AccessibleNode> applications() const;

    /// The names of the actions that the program offers on \a node, first the one that a screen reader's command to
    /// activate an object runs.
    QStringList actions(const AccessibleNode &node) const;
    /// Runs the action of \a node at \a index, as a screen reader's command does; whether the program ran it.
    bool doAction(const AccessibleNode &node, int index) const;

    /// Asks the programs to send the changes of the keyboard's focus, of names and of windows' activations from now
    /// on, and records them.
    void listen();
    /// As listen(), and records too what comes to show, as a screen reader hears a notification that shows.
    void listenForShowing();
    /// As listen(), and records too the announcements, as a screen reader that says them hears them.
    void listenForAnnouncements();
    QList<AccessibleEvent> events() const { return m_events; }
    void clearEvents() { m_events.clear(); }

private slots:
    void onStateChanged(const QDBusMessage &message);
    void onPropertyChange(const QDBusMessage &message);
    void onWindowEvent(const QDBusMessage &message);
    void onAnnouncement(const QDBusMessage &message);

private:
    AccessibleNode node(const QString &bus, const QString &path, int depth) const;
    QString senderNodeText(const QDBusMessage &message, const char *what) const;

    QProcess m_sessionDaemon;
    QProcess m_launcher;
    QString m_sessionAddress;
    QDBusConnection m_session;
    QDBusConnection m_accessibility;
    QString m_failure;
    QList<AccessibleEvent> m_events;
    bool m_hearsShowing = false;
    bool m_hearsAnnouncements = false;
};

} // namespace test
