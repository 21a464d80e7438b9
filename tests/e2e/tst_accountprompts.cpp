#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/focuswalk.h"
#include "support/shell/spokenrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>

namespace {

const QString Form = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");
const QString Notice = QStringLiteral("ZDrovGuestNoticeDlg");
// Longer than a program takes to tell the bus what follows from the event that it has handled.
constexpr int LateReportsMs = 1000;

void accountSwitches(bool ostrel)
{
    test::setSwitches({{"Account", true},
                       {"AccountSDK", true},
                       {"AccountGuestNotice", true},
                       {"DrovHeaderTempLoginStatus", true},
                       {"CommercialCategory", QJsonObject{{"isOstrelVersion", ostrel}}}});
}

void typeInto(const test::SuiteRun &run, const QString &field, const QString &text)
{
    QVERIFY(run.click(field));
    test::pressKeys("ctrl+a");
    test::SuiteRun::type(text);
}

/// The header of a document page shows the avatar; the start page has its own entry.
test::Seen awaitAvatar(const test::SuiteRun &run)
{
    return run.await("ZDrovHeaderAvatar");
}

/// The fields of the statistics events of that name that the run's programs posted. This process's own statistics
/// service keeps the folders of the first run that it saw.
QList<QVariantMap> shellEvents(const test::SuiteRun &run, const QString &name)
{
    return test::recordsIn(run.path("../data/ardooffice/statistics/events.jsonl"), "name", name, "fields");
}

void hover(const test::Seen &seen)
{
    test::movePointer(seen.rect.center() + QPoint(1, 0));
    test::movePointer(seen.rect.center());
}

/// The arguments of the one-way calls of that method that the cloud service recorded for the run.
QList<QVariantMap> cloudCalls(const test::SuiteRun &run, const QString &method)
{
    return test::recordsIn(run.path("../data/ardooffice/cloud/calls.log"), "method", method, "arguments");
}

} // namespace

class TestAccountPrompts : public QObject
{
    Q_OBJECT

private slots:
    // In the Ostrel edition a guest's hover over the avatar brings the guest notice once the avatar's delay and the
    // notice's own have passed; its button opens the login window, and the click is reported from the header.
    void aGuestsHoverShowsTheGuestNotice()
    {
        test::DraggingRun run;
        accountSwitches(true);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        // The account module answers for a guest once the service has connected.
        const test::OwnProcess service = test::serveCloud(run);
        QVERIFY(run.startWith({"a.docx"}));
        const test::Seen avatar = awaitAvatar(run);
        QVERIFY(avatar);
        E2E_VERIFY(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString() == "login now");
        QTest::qWait(500);
        hover(avatar);
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(900);
        QVERIFY2(!run.find(Notice), "the notice came before its delay");
        const test::Seen notice = run.await(Notice);
        QVERIFY2(notice, qPrintable(run.describeScreen()));
        // 150 ms and 1000 ms, of which coarse timers may take 5 % off.
        QVERIFY2(clock.elapsed() >= 1090, qPrintable(QString::number(clock.elapsed())));
        // It hangs below the avatar.
        QVERIFY(notice.rect.top() >= avatar.rect.top());
        run.savePicture("guest-notice");

        QVERIFY(run.click("ZLiteButton", "Login Now"));
        QVERIFY(run.await(Form));
        E2E_VERIFY(!run.find(Notice));
        QList<QVariantMap> clicks;
        E2E_VERIFY(!(clicks = shellEvents(run, "guest_loginprompt_click")).isEmpty());
        QCOMPARE(clicks.last().value("show_from").toString(), QString("rightHead"));
        QCOMPARE(clicks.last().value("click").toString(), QString("login"));
    }

    // With its window's header near the screen's bottom, and with the window maximised again, the notice shows whole
    // on the screen beside the avatar and never over it: above it where there is no room below.
    void theGuestNoticeStandsBesideTheAvatarNearTheScreensBottom()
    {
        test::DraggingRun run;
        accountSwitches(true);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        const test::OwnProcess service = test::serveCloud(run);
        QVERIFY(run.startWith({"a.docx"}));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QString window = QString::number(run.find("ZDrovMainWindow").window());
        test::xdotool({"windowmove", window, "300", QString::number(screen.bottom() - 60)});
        QVERIFY(QTest::qWaitFor([&] { return run.find("ZDrovMainWindow").rect.top() > screen.bottom() - 200; },
                                test::Patience));
        for (const bool low : {true, false}) {
            const test::Seen avatar = awaitAvatar(run);
            QVERIFY(avatar);
            QVERIFY(screen.contains(avatar.rect));
            QTest::qWait(500);
            hover(avatar);
            const test::Seen notice = run.await(Notice);
            QVERIFY2(notice, qPrintable(run.describeScreen()));
            test::savePicture(test::grabScreen(), low ? "guest-notice-low" : "guest-notice-maximised");
            // The body lies one pixel inside the shadow's margin of 20, and 13 below the window's top.
            const QRect body = notice.rect.adjusted(21, 33, -21, -21);
            QVERIFY2(screen.contains(body), qPrintable(run.describeScreen()));
            QVERIFY2(!body.intersects(avatar.rect), qPrintable(run.describeScreen()));
            QCOMPARE(body.bottom() < avatar.rect.top(), low);
            test::movePointer(avatar.rect.center() - QPoint(700, 0));
            QVERIFY2(QTest::qWaitFor([&] { return !run.find(Notice); }, test::Patience),
                     low ? "the notice stayed near the screen's bottom" : "the notice stayed in a maximised window");
            if (low) {
                QVERIFY(run.click("ZDrovRestoreMaxButton"));
                QVERIFY(QTest::qWaitFor([&] { return run.find("ZDrovMainWindow").rect.top() < screen.top() + 50; },
                                        test::Patience));
            }
        }
    }

    // A screen reader hears the guest notice once as it shows, by what it says.
    void theGuestNoticeIsHeardOnce()
    {
        const test::SpokenRun spoken;
        if (!spoken.ready())
            return;
        test::SuiteRun &run = *spoken.run;
        accountSwitches(true);
        const test::OwnProcess service = test::serveCloud(run);
        test::writeFile(run.path("a.docx"), "words");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("words"));
        const test::Seen avatar = awaitAvatar(run);
        QVERIFY(avatar);
        E2E_VERIFY(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString() == "login now");
        spoken.bus->listenForShowing();
        hover(avatar);
        QVERIFY2(run.await(Notice), qPrintable(run.describeScreen()));
        const auto heardNotice = [&] {
            QStringList heard;
            for (const test::AccessibleEvent &event : spoken.bus->events()) {
                if (event.kind == "shown" && event.role == "notification")
                    heard << event.name;
            }
            return heard;
        };
        E2E_VERIFY(!heardNotice().isEmpty());
        QTest::qWait(LateReportsMs);
        const QStringList heard = heardNotice();
        QVERIFY2(heard.size() == 1, qPrintable(heard.join(" | ")));
        QVERIFY2(heard.first().startsWith("You are not logged in"), qPrintable(heard.first()));
    }

    // Elsewhere the same hover opens the account panel, and no notice.
    void outsideOstrelTheHoverOpensThePanel()
    {
        test::DraggingRun run;
        accountSwitches(false);
        const test::OwnProcess service = test::serveCloud(run);
        QVERIFY(run.startWith({"a.docx"}));
        const test::Seen avatar = awaitAvatar(run);
        QVERIFY(avatar);
        E2E_VERIFY(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString() == "login now");
        QTest::qWait(500);
        hover(avatar);
        QVERIFY2(run.await("ZDrovAccountPanel"), qPrintable(run.describeScreen()));
        QTest::qWait(1500);
        QVERIFY(!run.find(Notice));
    }

    void aTemporaryLoginIsShown_data()
    {
        QTest::addColumn<QString>("open");
        QTest::newRow("the pointer") << "hover";
        QTest::newRow("Down") << "Down";
        QTest::newRow("Return") << "Return";
    }

    // A sign-in for this run alone is a temporary login: the header says so, and its menu explains the mode. The
    // pointer opens the menu by entering the entry; with the keyboard aid the keys reach the entry after the avatar,
    // and Down opens the menu as Enter does. Escape closes it and leaves the keys on the entry.
    void aTemporaryLoginIsShown()
    {
        QFETCH(QString, open);
        test::DraggingRun run;
        accountSwitches(true);
        if (open != "hover")
            test::setSwitches({{"AccessibilityKeyboard", true}});
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        const test::Seen avatar = awaitAvatar(run);
        QVERIFY(avatar);
        test::click(avatar.rect.center());
        QVERIFY2(run.await(Form), qPrintable(run.describeScreen()));
        typeInto(run, "account", "alice");
        typeInto(run, "password", "secret");
        const test::Seen keep = run.await("QCheckBox", "Keep me signed in");
        QVERIFY(keep);
        test::click(QPoint(keep.rect.left() + keep.rect.height() / 2, keep.rect.center().y()));
        QVERIFY(run.click("QPushButton", "Sign in"));
        E2E_VERIFY(!run.find(Form));

        const test::Seen entry = run.await("ZDrovTempLoginWidget", "Login Temporarily");
        QVERIFY2(entry, qPrintable(run.describeScreen()));
        if (open == "hover") {
            hover(entry);
        } else {
            test::click(run.find("QPlainTextEdit").rect.center());
            QVERIFY(run.awaitEditing("a.docx"));
            // The navigation key takes the keys from the document to the tabs, from where Tab reaches the header.
            test::pressKeys("F6");
            // More than the header has controls.
            for (int press = 0; press < 30 && !run.find("ZDrovTempLoginWidget").is("focused"); ++press) {
                const QRect before = test::focusedWidget(run).rect;
                test::pressKeys("Tab");
                static_cast<void>(
                    QTest::qWaitFor([&] { return test::focusedWidget(run).rect != before; }, test::Patience));
            }
            QVERIFY2(run.find("ZDrovTempLoginWidget").is("focused"), qPrintable(run.describeScreen()));
            test::pressKeys(open);
        }
        QVERIFY(run.await("QLabel", "You are currently using Temporary Login mode"));
        if (open == "hover") {
            run.savePicture("temporary-login-menu");
            E2E_VERIFY(!shellEvents(run, "temporarylogin_identificationpanel_show").isEmpty());
            return;
        }
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QLabel", "You are currently using Temporary Login mode"));
        E2E_VERIFY(run.find("ZDrovTempLoginWidget").is("focused"));
    }

    // A guest's first window asks the cloud module for its not-logged-in bubble as the first show, naming the document
    // page that it opened with, and tells the module the window's native handle.
    void aGuestsWindowAsksForTheBubble()
    {
        test::DraggingRun run;
        accountSwitches(true);
        test::setSwitches({{"CommonUnLoginBubble", true}});
        const test::OwnProcess service = test::serveCloud(run);
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(awaitAvatar(run));
        QList<QVariantMap> handles;
        E2E_VERIFY(!(handles = cloudCalls(run, "cacheWindowHandle")).isEmpty());
        const QString hwnd = handles.last().value("hwnd").toString();
        QVERIFY2(QRegularExpression("^[1-9][0-9]*$").match(hwnd).hasMatch(), qPrintable(hwnd));

        QList<QVariantMap> bubbles;
        E2E_VERIFY(!(bubbles = cloudCalls(run, "showUnLoginBubble")).isEmpty());
        QCOMPARE(bubbles.first().value("triggerEvent").toString(), QString("firstShowStartpage"));
        QCOMPARE(bubbles.first().value("curPage").toString(), QString("pageArdo"));
    }

    // With the passive network switch the first window waits for the check of the cloud environment: its result,
    // then the window two seconds after the dialog came. An edition forced into a missing intranet cannot reach it.
    void theCloudCheckComesFirst_data()
    {
        QTest::addColumn<bool>("forceIntranet");
        QTest::addColumn<QString>("result");
        QTest::newRow("public") << false
                                << "The detection is complete and the cloud service environment has been "
                                   "successfully accessed";
        QTest::newRow("forced intranet")
            << true << "The detection is complete and the cloud service environment cannot be accessed";
    }

    void theCloudCheckComesFirst()
    {
        QFETCH(bool, forceIntranet);
        QFETCH(QString, result);
        test::SuiteRun run;
        test::setSwitches(
            {{"MutiNetSwitch", QJsonObject{{"SwitchType", "passive"}}}, {"ForceIntranet", forceIntranet}});
        run.launch();
        QVERIFY2(run.await("QLabel", "The cloud service environment is being tested, please wait..."),
                 qPrintable(run.describeScreen()));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!run.find("ZDrovMainWindow"));
        QVERIFY(run.await("QLabel", result));
        QVERIFY(!run.find("ZDrovMainWindow"));
        QVERIFY(run.await("ZDrovMainWindow"));
        QVERIFY2(clock.elapsed() >= 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!run.find("QLabel", result));
    }
};

DROV_GUI_TEST_MAIN(TestAccountPrompts)
#include "tst_accountprompts.moc"
