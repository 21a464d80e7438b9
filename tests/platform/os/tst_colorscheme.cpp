#include "os/colorscheme.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <csignal>

// The portal's colour scheme on a session bus of the test's own, with a portal that the test stops as a hung or busy
// desktop leaves it.

namespace {

bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
}

} // namespace

class TestColorScheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        QVERIFY(QTest::qWaitFor([this] { return m_bus.canReadLine(); }, test::Patience));
        // Before anything here reaches for the session bus, which is then this one for good.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
    }

    void cleanupTestCase()
    {
        m_bus.kill();
        m_bus.waitForFinished();
    }

    // Must show: a stopped portal holds its caller up only for the first question's short wait, and not again until it
    // answers; its late answer is told as a change, also to a watcher made after it came, as a start's is; each change
    // that the portal announces after that is told and kept.
    void aStoppedPortalHoldsNobodyUp()
    {
        // A desktop without the portal.
        QCOMPARE(os::ColorSchemeWatcher::prefersDark(), std::nullopt);

        test::Peer portal("peer_portal", {"dark"});
        QCOMPARE(portal.nextLine(), QString("ready"));
        QVERIFY(test::signalProcess(portal, SIGSTOP));
        QVERIFY(QTest::qWaitFor([&] { return isStopped(portal.processId()); }, test::Patience));
        QElapsedTimer held;
        held.start();
        QCOMPARE(os::ColorSchemeWatcher::prefersDark(), std::nullopt);
        const qint64 first = held.restart();
        QCOMPARE(os::ColorSchemeWatcher::prefersDark(), std::nullopt);
        const qint64 second = held.elapsed();
        qInfo("held up by the stopped portal: %lld ms, then %lld ms", first, second);
        QVERIFY2(first < 3 * os::ColorSchemeWatcher::FirstAnswerWaitMs, qPrintable(QString::number(first)));
        QVERIFY2(second < os::ColorSchemeWatcher::FirstAnswerWaitMs / 2, qPrintable(QString::number(second)));

        QVERIFY(test::signalProcess(portal, SIGCONT));
        QVERIFY(QTest::qWaitFor([] { return os::ColorSchemeWatcher::prefersDark() == std::optional<bool>(true); },
                                test::Patience));
        const os::ColorSchemeWatcher watcher;
        QSignalSpy changes(&watcher, &os::ColorSchemeWatcher::changed);
        QVERIFY(changes.wait(test::Patience));
        const os::ColorSchemeWatcher later;
        QSignalSpy nothing(&later, &os::ColorSchemeWatcher::changed);

        portal.sendLine("light");
        QVERIFY(changes.wait(test::Patience));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(os::ColorSchemeWatcher::prefersDark(), std::optional<bool>(false));
        // The second watcher heard only the change.
        QTRY_COMPARE(nothing.count(), 1);
    }

private:
    QProcess m_bus;
};

DROV_TEST_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
