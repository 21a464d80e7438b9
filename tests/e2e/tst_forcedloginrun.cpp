#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"
#include "os/registry.h"
#include "os/x11/windows.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/logincache.h"
#include "util/account/zrc4cipher.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QHash>
#include <QImage>

#include <csignal>
#include <ctime>
#include <unistd.h>

namespace {

const QString CloudLoginMutex = QStringLiteral("__#_VJBU DQXWZ YOZIHQ JRQ_#__");
using test::LoginForm;

using test::signedInUser;

/// The user name that the login cache holds for \a userId; empty when it holds none. The cache is read with the device
/// id of this test's own folders: roamingDeviceId() keeps the first one that the process read, which belongs to an
/// earlier test's folders and would read every later cache as empty.
QString cachedUserName(const QString &userId)
{
    const QByteArray key =
        zrt::ZHKSoftwareSettings(QSettings::UserScope, "roamingdevice").value("deviceid").toString().toUtf8();
    QByteArray content = QByteArray::fromBase64(test::readFile(loginCacheFilePath(userId)));
    ZRc4Cipher cipher;
    if (content.isEmpty() || key.isEmpty() || !cipher.setKey(key.constData(), key.size()))
        return {};
    cipher.process(content.data(), content.size());
    ZLumoIpcLoginCache record;
    if (!parseLoginCache(QByteArray::fromHex(content.split('|').first()), record) || !record.isLogined)
        return {};
    return record.userName;
}

void typeInto(const test::SuiteRun &run, const QString &field, const QString &text)
{
    QVERIFY(run.click(field));
    test::pressKeys("ctrl+a");
    test::SuiteRun::type(text);
}

/// The moment, in ms since the epoch, at which the shell's main window told the milestone listener that it had
/// first been painted (it says so from the event loop right after that paint); 0 before.
qint64 firstPaintMs()
{
    // The shell's milestone listener file, which its command line's "/enableetw" writes to once it exists.
    const QString events = os::runtimeDir() + "/CA80A0D7-6CA2-4F62-B22D-D0F88D79AE4B.events";
    for (const QString &line : QString(test::readFile(events)).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ');
        if (fields.size() == 4 && fields[2] == "400" && fields[3] == "2")
            return fields[0].toLongLong();
    }
    return 0;
}

/// When process \a pid started, in ms since the epoch, to the kernel's clock tick; 0 when it has gone.
qint64 startMs(qint64 pid)
{
    const QByteArray stat = test::readFile(QString("/proc/%1/stat").arg(pid));
    // The fields after the command's name, which closes with the last parenthesis; the start is the 22nd field.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return 0;
    timespec sinceBoot{};
    ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    const qint64 bootMs =
        QDateTime::currentMSecsSinceEpoch() - (qint64(sinceBoot.tv_sec) * 1000 + sinceBoot.tv_nsec / 1000000);
    return bootMs + fields[19].toLongLong() * 1000 / ::sysconf(_SC_CLK_TCK);
}

QStringList homeLines(const test::SuiteRun &run, const QString &name)
{
    return QString::fromUtf8(test::readFile(run.path(name))).split('\n', Qt::SkipEmptyParts);
}

/// Waits until the shell has answered a call through its event loop, by which time it has painted what it was asked to
/// before (module_cloudprobe.cpp).
bool shellHasAnswered(const test::SuiteRun &run)
{
    const int replies = homeLines(run, "cloudreplies").size();
    test::placeFile(run.path("cloudrequest"), "call getUnshownMsgFlag");
    return QTest::qWaitFor([&] { return homeLines(run, "cloudreplies").size() > replies; }, test::Patience);
}

/// Where a tab shows something on its box: the pixels that differ from the box's most common colour, its rounded
/// edges left out.
QRect drawnOnTab(const QImage &tab)
{
    constexpr int Edge = 6;
    constexpr int Difference = 48;
    const QRect inside = tab.rect().adjusted(Edge, Edge, -Edge, -Edge);
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[tab.pixel(x, y)];
    }
    QRgb box = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(box))
            box = it.key();
    }
    QRect drawn;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = tab.pixel(x, y);
            if (qMax(qMax(qAbs(qRed(pixel) - qRed(box)), qAbs(qGreen(pixel) - qGreen(box))),
                     qAbs(qBlue(pixel) - qBlue(box)))
                > Difference)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

} // namespace

class TestForcedLoginRun : public QObject
{
    Q_OBJECT

    /// For the new user of \a run: a forced login, and alice's account.
    static void prepare()
    {
        test::setSwitches({{"LumoForceLogin", true}, {"Account", true}, {"AccountSDK", true}});
        os::Registry(os::Hive::User, os::Registry::productKey("6.0"))
            .setValue("accountsdk/isNeedShowForceLoginWin", true);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
    }

private slots:
    // Without the forced login or a lasting one, a start neither starts the service nor asks anybody to sign in.
    void anOrdinaryStartLeavesTheServiceAlone()
    {
        test::SuiteRun run;
        QVERIFY(run.start());
        QTest::qWait(1000);
        QVERIFY(run.processes("serve").isEmpty());
        QVERIFY(!run.find(LoginForm) && !run.find("ZDrovMaskWidget"));
    }

    void theFirstWindowWaitsForTheRightPassword()
    {
        test::SuiteRun run({"cloudprobe"});
        prepare();
        QProcess &shell = run.launch();
        const test::Seen mask = run.await("ZDrovMaskWidget");
        QVERIFY(mask && run.await(LoginForm));
        run.savePicture("forced-login");
        // Dimmed: the window shows through, darker.
        const QImage mean = test::grabScreen(mask.rect).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int lightness = mean.pixelColor(0, 0).lightness();
        QVERIFY2(lightness > 40 && lightness < 200, qPrintable(QString::number(lightness)));

        test::pressKeys("alt+F4");
        QTest::qWait(500);
        QVERIFY(run.find(LoginForm));
        typeInto(run, "account", "alice");
        typeInto(run, "password", "wrong");
        QVERIFY(run.click("QPushButton", "Sign in"));
        QVERIFY(run.await("QLabel", "Wrong account or password."));
        QVERIFY(run.find(LoginForm) && run.find("ZDrovMaskWidget"));

        typeInto(run, "password", "secret");
        QVERIFY(run.click("QPushButton", "Sign in"));
        E2E_VERIFY(!run.find(LoginForm) && !run.find("ZDrovMaskWidget"));
        E2E_VERIFY(!signedInUser().isEmpty());
        QVERIFY(os::NamedMutex::exists(CloudLoginMutex));
        E2E_COMPARE(cachedUserName(signedInUser()), "alice");
        QCOMPARE(shell.state(), QProcess::Running);

        // Hers is a personal account: the start tab keeps its icon and its title beside it. Only an account with a
        // brand logo shows that alone.
        E2E_VERIFY(homeLines(run, "cloudevents").contains("login " + signedInUser()));
        // Another tab in front has the start tab painted anew, for the account now signed in.
        QVERIFY(run.click("ZDrovNewTabButton"));
        E2E_VERIFY(run.find("ZDrovTab", "ARDO Office") && !run.find("ZDrovTab", "ARDO Office").is("checked"));
        QVERIFY(shellHasAnswered(run));
        const QImage picture = test::grabScreen(run.find("ZDrovTab", "ARDO Office").rect);
        test::savePicture(picture, "forced-login-start-tab");
        const QRect drawn = drawnOnTab(picture);
        QVERIFY2(drawn.width() > 2 * drawn.height(),
                 qPrintable(QString("%1 x %2").arg(drawn.width()).arg(drawn.height())));
    }

    // The forced login is over for the user once one shell has finished it.
    void aSecondShellsLoginClosesWithTheFirst_data()
    {
        QTest::addColumn<bool>("signIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("skipped with Escape") << false;
    }

    void aSecondShellsLoginClosesWithTheFirst()
    {
        QFETCH(bool, signIn);
        test::SuiteRun run;
        prepare();
        run.launch();
        QVERIFY(run.await(LoginForm));
        const qint64 first = run.find(LoginForm).pid;
        run.launch({"/n"});
        E2E_VERIFY(run.findAll(LoginForm).size() == 2);
        const test::Seen second = run.await(LoginForm);
        E2E_VERIFY(os::windowProcessId(os::activeWindow()) != first);

        // The shell in front finishes; the other one follows within a second.
        if (signIn) {
            typeInto(run, "account", "alice");
            typeInto(run, "password", "secret");
            QVERIFY(run.click("QPushButton", "Sign in"));
        } else {
            test::pressKeys("Escape");
        }
        QVERIFY(QTest::qWaitFor([&] { return run.findAll(LoginForm).isEmpty(); }, 1000));
        QVERIFY(second.pid != 0 && run.processes().size() >= 2);
    }

    // Signed in to last, the user is signed in again without a window, even after the service was killed, and the
    // shell paints before it starts the service; signed in for the run alone, or with the login to end at shut-down,
    // the user is asked again.
    void aLastingLoginOutlivesTheService_data()
    {
        QTest::addColumn<bool>("lasting");
        QTest::addColumn<bool>("shutDownLogout");
        QTest::newRow("kept signed in") << true << false;
        QTest::newRow("for this run") << false << false;
        QTest::newRow("logged out at shut-down") << true << true;
    }

    void aLastingLoginOutlivesTheService()
    {
        QFETCH(bool, lasting);
        QFETCH(bool, shutDownLogout);
        test::SuiteRun run;
        prepare();
        QProcess &first = run.launch();
        QVERIFY(run.await(LoginForm));
        typeInto(run, "account", "alice");
        typeInto(run, "password", "secret");
        if (!lasting) {
            // On its box: the rest of the row takes no click.
            const test::Seen keep = run.await("QCheckBox", "Keep me signed in");
            QVERIFY(keep);
            test::click(QPoint(keep.rect.left() + keep.rect.height() / 2, keep.rect.center().y()));
        }
        QVERIFY(run.click("QPushButton", "Sign in"));
        E2E_VERIFY(!run.find(LoginForm));
        E2E_VERIFY(!signedInUser().isEmpty());
        const QString userId = signedInUser();
        E2E_COMPARE(cachedUserName(userId), "alice");
        // What the shell's setShutDownLogout() stores for the signed-in user while it runs. The form has gone once the
        // shell has taken up the login, and with it cleared what earlier sign-outs had marked.
        const QString clearOnStart = "usercenter/" + userId + "/clearCacheOnStart";
        if (shutDownLogout)
            zrt::ZArdoCloudSettings().setValue(clearOnStart, true);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(first), 0);
        const QList<qint64> services = run.processes("serve");
        QVERIFY(!services.isEmpty());
        for (const qint64 pid : services)
            ::kill(pid_t(pid), SIGKILL);
        E2E_VERIFY(run.processes("serve").isEmpty());

        test::writeFile(os::runtimeDir() + "/CA80A0D7-6CA2-4F62-B22D-D0F88D79AE4B.events", {});
        run.launch({"/enableetw"});
        if (!lasting || shutDownLogout) {
            // The form shows as soon as the shell knows of no login, which may be before the service has begun.
            QVERIFY(run.await(LoginForm));
            E2E_VERIFY(cachedUserName(userId).isEmpty());
            E2E_VERIFY(!zrt::ZArdoCloudSettings().contains(clearOnStart));
            return;
        }
        // When the service started, read in the look that finds it.
        const auto serviceStartMs = [&run] {
            const QList<qint64> services = run.processes("serve");
            return services.isEmpty() ? 0 : startMs(services.constFirst());
        };
        qint64 service = 0;
        E2E_VERIFY((service = serviceStartMs()) != 0);
        E2E_VERIFY(firstPaintMs() != 0);
        // /proc gives the start to the clock tick (10 ms), rounded down.
        QVERIFY2(service + 10 >= firstPaintMs(),
                 qPrintable(QString("service started %1 ms before the first paint").arg(firstPaintMs() - service)));
        E2E_VERIFY(os::NamedMutex::exists(CloudLoginMutex));
        QCOMPARE(signedInUser(), userId);
        QVERIFY(run.await("ZDrovMainWindow"));
        QTest::qWait(500);
        QVERIFY(!run.find(LoginForm));
    }
};

DROV_GUI_TEST_MAIN(TestForcedLoginRun)
#include "tst_forcedloginrun.moc"
