#include "support/accessibilitybus.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <algorithm>

namespace {

QString heard(const test::AccessibilityBus &bus)
{
    QStringList events;
    for (const test::AccessibleEvent &event : bus.events())
        events << QString("%1 %2 '%3'").arg(event.kind, event.role, event.name);
    return events.join(", ");
}

int indexOf(const test::AccessibilityBus &bus, const QString &kind, const QString &name)
{
    const QList<test::AccessibleEvent> events = bus.events();
    const auto found = std::find_if(events.begin(), events.end(), [&](const test::AccessibleEvent &event) {
        return event.kind == kind && event.name == name;
    });
    return found == events.end() ? -1 : int(found - events.begin());
}

// The announcer, started on the bus.
struct Announcer : test::Peer
{
    Announcer()
        : Peer("peer_announcer")
    {
    }
};

} // namespace

/// What a screen reader hears of words that a program announces without the keys going anywhere.
class TestAccessibilityBus : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_bus = std::make_unique<test::AccessibilityBus>();
        QVERIFY2(m_bus->isReady(), qPrintable(m_bus->failure()));
        // The announcer inherits the test's environment.
        QProcessEnvironment environment;
        m_bus->addTo(environment);
        for (const QString &name : environment.keys())
            qputenv(qPrintable(name), environment.value(name).toUtf8());
    }

    void cleanup() { m_bus.reset(); }

    // A listener that asks for announcements hears the words as one, after the toolkit's report of the same event and
    // once only; one that knows none hears them as a notification that shows.
    void theWordsAreHeardAfterTheToolkitsReports_data()
    {
        QTest::addColumn<bool>("knowsAnnouncements");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("deafTo");
        QTest::newRow("announcement") << true << "announced"
                                      << "label"
                                      << "shown";
        QTest::newRow("notification") << false << "shown"
                                      << "notification"
                                      << "announced";
    }

    void theWordsAreHeardAfterTheToolkitsReports()
    {
        QFETCH(bool, knowsAnnouncements);
        QFETCH(QString, kind);
        QFETCH(QString, role);
        QFETCH(QString, deafTo);
        knowsAnnouncements ? m_bus->listenForAnnouncements() : m_bus->listenForShowing();
        Announcer announcer;
        QCOMPARE(announcer.nextLine(), QString("ready"));

        const QString words = "The check has ended: this version is the latest.";
        announcer.sendLine("announce " + words);
        QCOMPARE(announcer.nextLine(), QString("sent"));
        QVERIFY2(QTest::qWaitFor([&] { return indexOf(*m_bus, kind, words) >= 0; }, test::Patience),
                 qPrintable(heard(*m_bus)));
        const int said = indexOf(*m_bus, kind, words);
        QCOMPARE(m_bus->events().at(said).role, role);
        const int focused = indexOf(*m_bus, "focused", "Second");
        QVERIFY2(focused >= 0 && focused < said, qPrintable(heard(*m_bus)));
        // Nothing more comes of it.
        QTest::qWait(500);
        QVERIFY2(indexOf(*m_bus, deafTo, words) < 0, qPrintable(heard(*m_bus)));
        const QList<test::AccessibleEvent> events = m_bus->events();
        QCOMPARE(std::count_if(events.begin(), events.end(),
                               [&](const test::AccessibleEvent &event) { return event.name == words; }),
                 1);
    }

    // Words of a label that goes before they could be said are not said, and what follows still is.
    void theWordsOfAGoneObjectAreNotSaid()
    {
        m_bus->listenForAnnouncements();
        Announcer announcer;
        QCOMPARE(announcer.nextLine(), QString("ready"));
        announcer.sendLine("gone Lost words");
        QCOMPARE(announcer.nextLine(), QString("sent"));
        QVERIFY2(QTest::qWaitFor([&] { return indexOf(*m_bus, "announced", "after") >= 0; }, test::Patience),
                 qPrintable(heard(*m_bus)));
        QCOMPARE(indexOf(*m_bus, "announced", "Lost words"), -1);
        QCOMPARE(announcer.state(), QProcess::Running);
    }

private:
    std::unique_ptr<test::AccessibilityBus> m_bus;
};

DROV_GUI_TEST_MAIN(TestAccessibilityBus)
#include "tst_accessibilitybus.moc"
