#include "dozovov/theme/zliteuiskinutil.h"
#include "os/colorscheme.h"
#include "os/registry.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/focuswalk.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QElapsedTimer>

#include <csignal>

namespace {

/// What a look at the programs may take on a busy machine beside the wait itself.
constexpr qint64 FrameMs = 300;

/// Judges by what most of the widget's part of the screen shows.
QString tone(const test::SuiteRun &run, const QString &kind)
{
    const test::Seen widget = run.find(kind);
    if (!widget)
        return "no " + kind;
    const QImage mean = test::grabScreen(widget.rect).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return mean.pixelColor(0, 0).lightness() < 128 ? "dark" : "light";
}

void setSystemDark(bool dark)
{
    os::Registry(os::Hive::User, ZLiteuiSkinUtil::SystemThemeKey).setValue("AppsUseLightTheme", dark ? 0 : 1);
}

bool openSkinCenter(const test::SuiteRun &run)
{
    return run.click("ZDrovTab") && run.click("ZLiteButton", "Skin") && run.await("ZSkinCenterDlg");
}

bool closeSkinCenter(const test::SuiteRun &run)
{
    return run.click("ZLiteButton", "Done")
           && QTest::qWaitFor([&run] { return !run.find("ZSkinCenterDlg"); }, test::Patience);
}

bool quit(const test::SuiteRun &run, QProcess *shell)
{
    return run.click("ZDrovCloseButton") && run.awaitExit(*shell) == 0
           && QTest::qWaitFor([&run] { return run.processes().isEmpty(); }, test::Patience);
}

/// A session bus of the test's own, on which the desktop's portal answers what the system's theme is.
class PortalBus
{
public:
    explicit PortalBus(test::SuiteRun &run, bool dark)
    {
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        QVERIFY(QTest::qWaitFor([this] { return m_bus.canReadLine(); }, test::Patience));
        const QByteArray address = m_bus.readLine().trimmed();
        run.environment().insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address));
        // The portal alone is started on it; everything else of the test's stays off the bus.
        const QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        portal.emplace("peer_portal", QStringList{dark ? "dark" : "light"});
        qputenv("DBUS_SESSION_BUS_ADDRESS", before);
        QCOMPARE(portal->nextLine(), QString("ready"));
    }
    ~PortalBus()
    {
        portal.reset();
        m_bus.kill();
        m_bus.waitForFinished();
    }

    std::optional<test::Peer> portal;

private:
    test::OwnGroupProcess m_bus;
};

} // namespace

class TestSkinCenter : public QObject
{
    Q_OBJECT

private slots:
    void aChosenSkinShowsEverywhereAndSurvivesARestart()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("words"));
        E2E_COMPARE(tone(run, "QPlainTextEdit"), "light");

        QVERIFY(openSkinCenter(run));
        QVERIFY(run.await("ZSkinCard", "Light").is("checked"));
        run.savePicture("skin-centre-light");
        // Coming from the system's theme, the choice must also end the following.
        QVERIFY(run.click("ZSkinCard", "Match system") && run.click("ZSkinCard", "Dark"));
        for (const char *kind : {"ZSkinCenterDlg", "ZDrovTabBar", "ZStartPage"})
            E2E_COMPARE(tone(run, kind), "dark");
        run.savePicture("skin-centre-dark");
        QVERIFY(closeSkinCenter(run));

        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));
        E2E_COMPARE(tone(run, "QPlainTextEdit"), "dark");
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.await("QMenu"));
        E2E_COMPARE(tone(run, "QMenu"), "dark");
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QMenu"));

        QVERIFY(quit(run, shell));
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("words"));
        for (const char *kind : {"ZDrovTabBar", "QPlainTextEdit"})
            E2E_COMPARE(tone(run, kind), "dark");
        QVERIFY(openSkinCenter(run));
        QVERIFY(run.await("ZSkinCard", "Dark").is("checked"));
    }

    void theSystemsThemeIsFollowedWhileRunning()
    {
        test::SuiteRun run;
        setSystemDark(true);
        test::writeFile(run.path("a.docx"), "words");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("words"));
        E2E_COMPARE(tone(run, "ZDrovTabBar"), "light");

        QVERIFY(openSkinCenter(run) && run.click("ZSkinCard", "Match system"));
        E2E_COMPARE(tone(run, "ZDrovTabBar"), "dark");
        QVERIFY(run.find("ZSkinCard", "Match system").is("checked"));
        QVERIFY(closeSkinCenter(run) && run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));

        for (const bool dark : {false, true}) {
            setSystemDark(dark);
            for (const char *kind : {"ZDrovTabBar", "QPlainTextEdit"})
                E2E_COMPARE(tone(run, kind), dark ? "dark" : "light");
        }
    }

    // Must show: a desktop portal that is stopped as Match system is chosen holds the window up for no longer than a
    // moment, however often the shell asks it, and once it answers the skin follows what it said.
    void aStoppedPortalHoldsTheWindowUpNoLonger()
    {
        test::SuiteRun run;
        PortalBus bus(run, true);
        if (QTest::currentTestFailed())
            return;
        test::writeFile(run.path("a.docx"), "words");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("words"));
        E2E_COMPARE(tone(run, "ZDrovTabBar"), "light");
        QVERIFY(openSkinCenter(run));
        QVERIFY(test::stopProcess(bus.portal->processId()));

        QElapsedTimer held;
        held.start();
        QVERIFY(run.click("ZSkinCard", "Match system"));
        E2E_VERIFY(run.find("ZSkinCard", "Match system").is("checked"));
        qInfo("Match system was shown chosen after %lld ms", held.elapsed());
        QVERIFY2(held.elapsed() < 2 * os::ColorSchemeWatcher::FirstAnswerWaitMs + FrameMs,
                 qPrintable(QString::number(held.elapsed())));
        QCOMPARE(tone(run, "ZDrovTabBar"), "light");

        QVERIFY(test::signalProcess(*bus.portal, SIGCONT));
        E2E_COMPARE(tone(run, "ZSkinCenterDlg"), "dark");
        QVERIFY(closeSkinCenter(run) && run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));
        for (const char *kind : {"ZDrovTabBar", "QPlainTextEdit"})
            E2E_COMPARE(tone(run, kind), "dark");
    }

    void theKeyboardsFocusShowsInEverySkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("light") << "2019white"
                               << "Light";
        QTest::newRow("dark") << "2019white_dark"
                              << "Dark";
    }

    // The focus goes from the chosen card to Done and back; each shows a ring, also the card whose border is the accent
    // already and Done, which is drawn in the accent.
    void theKeyboardsFocusShowsInEverySkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, chosen);
        test::SuiteRun run;
        QVERIFY(run.start({"/fskin=" + skin}) && openSkinCenter(run));
        const test::Seen dialog = run.find("ZSkinCenterDlg");
        test::movePointer(dialog.rect.bottomRight() + QPoint(10, 10));
        const test::FocusWalk walk = test::walkFocus(run, dialog.rect, 4);
        QVERIFY2(walk.failure.isEmpty(), qPrintable(walk.failure));
        QCOMPARE(walk.stops, QStringList({chosen, "Done"}));
        run.savePicture("skin-centre-focus-" + skin);
    }

    void theCommandLineOpensItOnce()
    {
        test::SuiteRun run;
        QVERIFY(run.start());
        for (int launch = 0; launch < 2; ++launch) {
            // A launch hands its command over and ends; the shell takes it up on its next look at the hand-over.
            const int taken = test::shellLines(run, "readMemory:").filter("skincenter", Qt::CaseInsensitive).size();
            QCOMPARE(run.awaitExit(run.launch({"/skincenter=index"})), 0);
            E2E_VERIFY(test::shellLines(run, "readMemory:").filter("skincenter", Qt::CaseInsensitive).size() > taken);
            QVERIFY(run.await("ZSkinCenterDlg"));
        }
        QCOMPARE(run.findAll("ZSkinCenterDlg").size(), 1);
    }
};

DROV_GUI_TEST_MAIN(TestSkinCenter)
#include "tst_skincenter.moc"
