#include "servedcloud.h"
#include "signedin.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>

// The account's pop-ups on a desktop of two screens side by side, with the programs at the toolkit's scales of one and
// two, with the real account module, cloud service and account-panel module. What the programs show is seen in the
// screen's pixels.

namespace {

const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString Notice = QStringLiteral("ZDrovGuestNoticeDlg");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
// The window's size on the screen, in its pixels: as wide as a screen, which the window keeps at double scale too.
constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 600;
// How far past the second screen's left edge the avatar is put.
constexpr int PastTheEdge = 12;

void accountSwitches()
{
    test::setSwitches({{"Account", true},
                       {"AccountSDK", true},
                       {"AccountGuestNotice", true},
                       {"CommercialCategory", QJsonObject{{"isOstrelVersion", true}}}});
}

QString text(const QRect &rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QRect screenOf(const QRect &rect)
{
    const QScreen *screen = QGuiApplication::screenAt(rect.center());
    return screen ? screen->geometry() : QRect();
}

/// Where the window is put, in the server's pixels: across the edge between the screens, its middle on the first and
/// its avatar on the second; or wholly on the second, at its right edge.
enum class Placement { AcrossTheEdge, AtTheSecondsRightEdge };

/// Moves the run's window as \a placement says; false where it did not come there.
bool place(const test::SuiteRun &run, Placement placement)
{
    const QRect second = QGuiApplication::screens().value(1)->geometry();
    const QString window = QString::number(run.find("ZDrovMainWindow").window());
    const auto avatarPixel = [&] { return run.find(Avatar).rect.left(); };
    const auto windowPixel = [&] { return run.find("ZDrovMainWindow").rect.left(); };
    const int secondLeft = second.left();
    const int secondRight = second.right() + 1;
    // Asked for once, and once more from where the window manager put the window and its frame.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int x = placement == Placement::AcrossTheEdge ? windowPixel() + secondLeft + PastTheEdge - avatarPixel()
                                                            : secondRight - WindowWidth;
        test::xdotool({"windowmove", window, QString::number(x), "40"});
        const bool there = QTest::qWaitFor(
            [&] {
                return placement == Placement::AcrossTheEdge ? avatarPixel() == secondLeft + PastTheEdge
                                                             : windowPixel() == x;
            },
            test::Patience);
        if (there)
            break;
    }
    const QRect windowRect = run.find("ZDrovMainWindow").rect;
    const QRect avatar = run.find(Avatar).rect;
    if (!second.contains(avatar))
        return false;
    return placement == Placement::AtTheSecondsRightEdge
           || QGuiApplication::screens().value(0)->geometry().contains(windowRect.center());
}

/// Puts the pointer on the avatar and waits for what its hover opens. A guest's hover opens the notice once the account
/// module has come, which the shell loads once the cloud service has connected: until then the pointer goes off the
/// avatar and over it again, as a user's would.
test::Seen hoverUntil(const test::SuiteRun &run, const QString &popUp)
{
    // Longer than the avatar's delay and the notice's own.
    constexpr int HoverMs = 3000;
    QElapsedTimer waited;
    waited.start();
    do {
        const QRect avatar = run.find(Avatar).rect;
        test::movePointer(avatar.center() + QPoint(0, avatar.height()));
        test::movePointer(avatar.center());
        if (QTest::qWaitFor([&] { return bool(run.find(popUp)); }, HoverMs))
            return run.find(popUp);
    } while (waited.elapsed() < test::Patience);
    return {};
}

/// Moves the pointer off the header and what hangs from it, and waits until what its hover opened has gone.
bool leaveTheHeader(const test::SuiteRun &run, const QString &popUp)
{
    const QRect window = run.find("ZDrovMainWindow").rect;
    // Into the document, at the window's far side from the avatar and what hangs from it.
    test::movePointer(QPoint(window.left() + window.width() / 8, window.bottom() - window.height() / 8));
    return QTest::qWaitFor([&] { return !run.find(popUp); }, test::Patience);
}

} // namespace

class TestAccountScreens : public QObject
{
    Q_OBJECT

private slots:
    void popUpsStayOnTheScreenOfTheirAnchor_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::newRow("1 x") << QString("1");
        QTest::newRow("2 x") << QString("2");
    }

    // A guest's notice and a signed-in account's panel open beside the header's avatar, on the screen that shows it,
    // and whole on that screen: with the window across the edge between the screens, its middle on the first and its
    // avatar just past the edge, and with the window at the right edge of the second.
    void popUpsStayOnTheScreenOfTheirAnchor()
    {
        QFETCH(QString, scale);
        QCOMPARE(QGuiApplication::screens().size(), 2);
        test::SuiteRun run;
        run.environment().insert("QT_SCALE_FACTOR", scale);
        accountSwitches();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        const test::OwnProcess service = test::serveCloud(run);
        test::writeFile(run.path("a.docx"), "alpha");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("alpha"));
        const QString window = QString::number(run.find("ZDrovMainWindow").window());
        // The window manager does not resize a maximised window. The button says which it is.
        if (run.find("ZDrovRestoreMaxButton").details["toolTip"] == "Restore Window") {
            QVERIFY(run.click("ZDrovRestoreMaxButton"));
            QVERIFY(QTest::qWaitFor(
                [&] { return run.find("ZDrovRestoreMaxButton").details["toolTip"] == "Maximize Window"; },
                test::Patience));
        }
        test::xdotool({"windowsize", window, QString::number(WindowWidth), QString::number(WindowHeight)});
        QVERIFY(
            QTest::qWaitFor([&] { return run.find("ZDrovMainWindow").rect.width() == WindowWidth; }, test::Patience));

        const Placement placements[] = {Placement::AcrossTheEdge, Placement::AtTheSecondsRightEdge};
        const auto check = [&](const QString &popUp, const QRect &shown, const QRect &avatar) {
            const QRect screen = screenOf(avatar);
            const QString seen = QString("%1 at %2 beside the avatar at %3 on the screen at %4")
                                     .arg(popUp, text(shown), text(avatar), text(screen));
            QVERIFY2(screen.contains(shown), qPrintable(seen + '\n' + run.describeScreen()));
            QVERIFY2(shown.top() > avatar.bottom(), qPrintable(seen));
            QVERIFY2(shown.left() <= avatar.right() && shown.right() >= avatar.left(), qPrintable(seen));
        };
        for (const Placement placement : placements) {
            QVERIFY2(place(run, placement), qPrintable(run.describeScreen()));
            const test::Seen avatar = run.find(Avatar);
            test::Seen notice;
            QVERIFY2((notice = hoverUntil(run, Notice)),
                     qPrintable(QString("placement %1, the avatar at %2\n").arg(int(placement)).arg(text(avatar.rect))
                                + run.describeScreen()));
            // The body lies one of the program's pixels inside the shadow's margin of 20, and 13 below the window's
            // top.
            const int s = scale.toInt();
            check(Notice, notice.rect.adjusted(21 * s, 33 * s, -21 * s, -21 * s), avatar.rect);
            if (QTest::currentTestFailed())
                return;
            run.savePicture(QString("account-screens-notice-%1").arg(int(placement)));
            QVERIFY2(leaveTheHeader(run, Notice), qPrintable(run.describeScreen()));
        }

        test::signInFromAvatar(run);
        E2E_VERIFY(test::namesASignedInAccount(run.find(Avatar).details["accessibleName"].toString()));
        for (const Placement placement : placements) {
            QVERIFY2(place(run, placement), qPrintable(run.describeScreen()));
            const test::Seen avatar = run.find(Avatar);
            test::Seen panel;
            QVERIFY2((panel = hoverUntil(run, AccountPanel)), qPrintable(run.describeScreen()));
            check(AccountPanel, panel.rect, avatar.rect);
            if (QTest::currentTestFailed())
                return;
            run.savePicture(QString("account-screens-panel-%1").arg(int(placement)));
            QVERIFY2(leaveTheHeader(run, AccountPanel), qPrintable(run.describeScreen()));
        }
    }
};

DROV_GUI_TEST_MAIN_ON_TWO_SCREENS(TestAccountScreens, 1280, 800)

#include "tst_accountscreens.moc"
