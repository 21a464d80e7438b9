#include "app/boot/dpitarget.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/paths.h"
#include "os/programs.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

#include <QtTest>

namespace {

/// The real launcher, with the shell in it.
class Shell : public test::Peer
{
public:
    explicit Shell(const QString &launcher = os::programPath(os::Program::Launcher))
        : Peer(launcher)
    {
    }

    /// The active window, once that is one of this process; 0 when none comes.
    os::WindowId awaitWindow()
    {
        os::WindowId window = 0;
        const auto isOurs = [&] {
            window = os::activeWindow();
            return os::windowProcessId(window) == processId() && os::isWindowVisible(window);
        };
        return QTest::qWaitFor([&] { return state() == NotRunning || isOurs(); }, test::Patience) && state() == Running
                   ? window
                   : 0;
    }
};

QStringList runningTag()
{
    return ZArdoOfficeAppSettings().value("RestartAppInfo").toString().split(',');
}

constexpr quint32 F4Symbol = 0xffc1;

/// How a test ends the shell.
enum class Quit {
    /// The close key, which the window manager takes.
    CloseKey,
    /// The close key, sent to the window itself.
    CloseKeyAtWindow,
    Signal,
};

bool isMainWindow(os::WindowId window)
{
    return os::windowGeometry(window).width() >= 1000;
}

} // namespace

Q_DECLARE_METATYPE(Quit)

class EntryTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutHostInterfaceTheEntryReturnsAtOnce()
    {
        // Without a display, any attempt at an application object would abort.
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        test::Peer host("peer_hostless");
        qputenv("DISPLAY", display);
        QCOMPARE(host.awaitExit(), 0);
    }

    void scalingTargetIsAStringOfTheRegistry_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QByteArray>("taken");
        QTest::newRow("text") << QVariant("144") << QByteArray("144");
        QTest::newRow("number") << QVariant(144) << QByteArray();
        QTest::newRow("empty") << QVariant("") << QByteArray();
        QTest::newRow("too long") << QVariant(QString(DpiTarget::MaxLength + 1, '1')) << QByteArray();
    }

    void scalingTargetIsAStringOfTheRegistry()
    {
        QFETCH(QVariant, stored);
        os::Registry settings(os::Hive::User, os::Registry::productKey("6.0/Common/Application Settings"));
        QVERIFY(settings.setValue("dpiTarget", stored));
        qunsetenv(DpiTarget::Variable);
        DpiTarget::apply();
        QTEST(qgetenv(DpiTarget::Variable), "taken");
        qunsetenv(DpiTarget::Variable);
        settings.remove("dpiTarget");
    }

    void quitsInOrder_data()
    {
        QTest::addColumn<Quit>("quit");
        QTest::newRow("last window closed") << Quit::CloseKey;
        // As while the window manager binds its keys anew, after a change of the keyboard's map.
        QTest::newRow("close key left to the window") << Quit::CloseKeyAtWindow;
        QTest::newRow("SIGTERM") << Quit::Signal;
    }

    void quitsInOrder()
    {
        QFETCH(Quit, quit);
        const test::Sandbox firstRun;
        Shell shell;
        const os::WindowId window = shell.awaitWindow();
        QVERIFY(isMainWindow(window));
        QCOMPARE(os::windowClass(window).name, "Tolvane.Rizoze.ZDrovane");

        if (quit == Quit::Signal)
            shell.terminate();
        else if (quit == Quit::CloseKey)
            test::pressKeys("alt+F4");
        else
            QVERIFY(test::sendKeyToWindow(window, F4Symbol, Qt::AltModifier));
        QCOMPARE(shell.awaitExit(), 0);
    }

    void damagedProductFileEndsTheStart()
    {
        const test::Sandbox firstRun;
        const QDir copy(firstRun.path("installation"));
        test::writeFile(copy.filePath("config/switches.json"), "{ damaged");
        for (const QFileInfo &entry : QDir(os::installDir()).entryInfoList({"lib*.so", "resources"}))
            QVERIFY(QFile::link(entry.filePath(), copy.filePath(entry.fileName())));
        QVERIFY(QFile::copy(os::programPath(os::Program::Launcher), copy.filePath("launcher")));

        Shell shell(copy.filePath("launcher"));
        QTRY_VERIFY_WITH_TIMEOUT(os::windowTitle(shell.awaitWindow()) == "ARDO Office", test::Patience);
        const QString pid = QString::number(shell.processId());
        QVERIFY(runningTag().contains(pid));
        test::pressKeys("Escape");
        QCOMPARE(shell.awaitExit(), 255);
        QCOMPARE(test::readFile(ZDcInfoC::instance()->filePath()).count("product.dat"), 1);
        // It ended, as it was asked to, and did not crash: the next start finds no crash of it.
        QVERIFY(!runningTag().contains(pid));
    }
};

DROV_GUI_TEST_MAIN(EntryTest)
#include "tst_entry.moc"
