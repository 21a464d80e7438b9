#include "badgecampaign.h"
#include "os/paths.h"
#include "servedcloud.h"
#include "support/cloudcommand.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The header's account entries as a user meets them: at a click, at double scale and from the keyboard alone, with the
// real account module, cloud service and account-panel module.

namespace {

const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString Reminder = QStringLiteral("ZDrovMemberRemindWidget");
const QString Badge = QStringLiteral("ZDrovMemberBadgeWidget");
// The remote group that switches the header's member reminder on.
constexpr qint64 HeaderBarGroup = 6015;

void accountOn()
{
    test::setSwitches({{"Account", true}, {"AccountSDK", true}});
}

/// The campaign of the member badge for both scenes, with its switches, for the user ids given.
void writeBadgeCampaign(const QStringList &userIds, const QJsonObject &switches = {{"title_switch", true}})
{
    test::writeBadgeCampaign(userIds, {{"icon_name", "vip_badge"}, {"jump_type", 0}}, switches);
}

/// Sends the signed-in \a account a member message that concerns its privilege of the kind vip.
bool sendReminder(const test::SuiteRun &run, const QString &account, const QString &text)
{
    // Level 3 is gold, on which the dark skin's light text would not read.
    const QJsonObject ext{{"show", true}, {"text", text},         {"type", "vip"},
                          {"day", 30},    {"msg_type", "expire"}, {"level", 3}};
    const QJsonObject message{{"category", "ardo_vip"},
                              {"buss_type", "vip_renew"},
                              {"ext", QString::fromUtf8(QJsonDocument(ext).toJson(QJsonDocument::Compact))}};
    const QString file = run.path("member.json");
    test::writeFile(file, QJsonDocument(message).toJson());
    return test::runCloudService({"message", "add", account, "--member", file});
}

/// alice, a member whose privilege of the kind vip ends in ten days.
bool addMember()
{
    const QString expiry = QDateTime::currentDateTime().addDays(10).toString(Qt::ISODate);
    return test::runCloudService({"account", "add", "alice", "--privilege", "20,vip," + expiry}, "secret\n");
}

/// Tabs through the header until the avatar has the keyboard.
bool tabToAvatar(const test::SuiteRun &run)
{
    for (int presses = 0; presses < 12; ++presses) {
        test::pressKeys("Tab");
        if (QTest::qWaitFor([&] { return run.find(Avatar).is("focused"); }, 500))
            return true;
    }
    return false;
}

} // namespace

class TestAccountEntry : public QObject
{
    Q_OBJECT

private slots:
    // Must show: without the user centre's module a click on a member's avatar opens the account panel, as the hover
    // does, and asks for no module that is not there; the panel stays open, and Sign out signs out.
    void aClickOnTheAvatarOpensTheAccountPanel_data() { test::addLooks(); }

    void aClickOnTheAvatarOpensTheAccountPanel()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        test::writeFile(run.path("a.docx"), "alpha");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("alpha"));
        test::signInFromAvatar(run);
        E2E_VERIFY(run.find(Avatar).details["accessibleName"].toString() == "Signed in as alice");

        test::movePointer(run.find("QPlainTextEdit").rect.center());
        E2E_VERIFY(!run.find(AccountPanel));
        QVERIFY(run.click(Avatar));
        QVERIFY(run.await(AccountPanel));
        // Longer than the hover's delay and the panel's grace for the pointer.
        QTest::qWait(1000);
        QVERIFY(run.find(AccountPanel));
        run.savePicture(look.pictureName("account-panel-by-click"));
        QVERIFY(test::shellLines(run, "zusercenter").isEmpty());

        // The start page's entry, where the header has no avatar, opens the panel at a click on the account's name.
        test::click(run.findAll("ZDrovTab").first().rect.center());
        QVERIFY(run.await("ZStartPage"));
        E2E_VERIFY(!run.find(AccountPanel));
        QVERIFY(run.click("QLabel", "alice"));
        QVERIFY(run.await(AccountPanel));
        run.savePicture(look.pictureName("account-panel-from-start-page"));
        QVERIFY(run.click("QPushButton", "Sign out"));
        E2E_VERIFY(run.find("ZLiteButton", "login now"));
    }

    // The account panel fits the account that it shows as it opens: after a short name has been shown, a long one,
    // with its membership's lines, shows whole and nothing in the panel is cut short.
    void theAccountPanelFitsTheAccountSignedInAfterAnother()
    {
        test::SuiteRun run;
        accountOn();
        const QString longName = QStringLiteral("Maximiliana Wolkenstein-Oberhausen");
        QVERIFY(test::runCloudService({"account", "add", "bo"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", longName, "--member", "ardovip", "--expires", "2030-01-01"},
                                      "secret\n"));
        test::writeFile(run.path("a.docx"), "alpha");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("alpha"));

        test::signInFromAvatar(run, "bo", "secret");
        E2E_VERIFY(run.find(Avatar).details["accessibleName"].toString() == "Signed in as bo");
        QVERIFY(run.click(Avatar));
        QVERIFY(run.await(AccountPanel));
        QVERIFY(run.click("QPushButton", "Sign out"));
        E2E_VERIFY(run.find(Avatar).details["accessibleName"].toString() == "login now");

        test::signInFromAvatar(run, longName, "secret");
        E2E_VERIFY(run.find(Avatar).details["accessibleName"].toString() == "Signed in as " + longName);
        QVERIFY(run.click(Avatar));
        const test::Seen panel = run.await(AccountPanel);
        QVERIFY(panel);
        QVERIFY(run.await("QLabel", longName));
        for (const test::Seen &seen : run.findAll("QLabel") + run.findAll("QPushButton")) {
            if (panel.rect.contains(seen.rect) && !seen.text.isEmpty())
                QVERIFY2(!seen.is("cut"), qPrintable(seen.text));
        }
    }

    // A double click on the panel's Sign out, which the start page's "Open…" lies under, signs out once and opens
    // nothing: the second click was the panel's, not the page's.
    void aDoubleClickOnSignOutReachesNothingUnderThePanel()
    {
        test::SuiteRun run;
        accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(run.start() && run.await("ZStartPage"));
        QVERIFY(run.click("ZLiteButton", "login now"));
        test::signInWithLoginForm(run, "alice", "secret");
        QVERIFY(run.click("QLabel", "alice"));
        QVERIFY(run.await(AccountPanel));
        const test::Seen signOut = run.await("QPushButton", "Sign out");
        const test::Seen open = run.find("QAbstractButton", QString::fromUtf8("Open\u2026"));
        QVERIFY2(open && open.rect.contains(signOut.rect.center()), qPrintable(run.describeScreen()));

        test::movePointer(signOut.rect.center());
        test::xdotool({"click", "--repeat", "2", "--delay", "100", "1"});
        E2E_VERIFY(run.find("ZLiteButton", "login now"));
        // Longer than a file dialog takes to come.
        QTest::qWait(1500);
        QVERIFY(!run.find("QFileDialog"));
        QVERIFY(!run.find("Zlumoaccountsdk_zwebviewcontrol"));
    }

    void theBadgePanelNamesThePrivileges_data() { test::addLooks(); }

    // The badge panel, which a hover on the badge of a document's header opens with the campaign's title_newpanel,
    // names each privilege as the account menu words a membership, under a heading, with its end.
    void theBadgePanelNamesThePrivileges()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        accountOn();
        test::setSwitches({{"DrovQuorvinBadge", true}});
        QVERIFY(test::runCloudService(
            {"account", "add", "alice", "--privilege", "20,vip,2029-06-30", "--privilege", "12,plexa,2020-01-01"},
            "secret\n"));
        writeBadgeCampaign({"1"}, {{"title_switch", true}, {"title_newpanel", true}});
        test::writeFile(run.path("a.docx"), "alpha");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("alpha"));
        test::signInFromAvatar(run);
        test::Seen badge;
        E2E_VERIFY(badge = run.find(Badge));
        test::movePointer(badge.rect.center());
        QVERIFY(run.await("ZDrovBadgePanel"));
        run.savePicture(look.pictureName("badge-panel"));
        QVERIFY(run.find("QLabel", "Privileges"));
        const QString list = run.find("badgePrivileges").text;
        QVERIFY2(list.startsWith("Plexa Premium\nEnded: ") && list.contains("\n\nArdo Premium\nExpiry date: ")
                     && list.contains("2029"),
                 qPrintable(list));
        QVERIFY2(!list.contains("vip") && !list.contains("12"), qPrintable(list));
    }

    void theHeaderShowsItsAccountEntriesWhereItHasRoom_data()
    {
        QTest::addColumn<bool>("classicBar");
        test::addLookColumns();
        for (const bool classicBar : {false, true}) {
            for (const int scale : {1, 2}) {
                for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
                    const test::Look look{skin, scale};
                    QTest::addRow("%s, %s", classicBar ? "classic bar" : "2024 bar", qPrintable(look.name()))
                        << classicBar << look;
                }
            }
        }
    }

    // Must show: a member with a badge and a reminder sees both beside the avatar in a document's header, at double
    // scale as at 1 x, where the tabs leave them room.
    void theHeaderShowsItsAccountEntriesWhereItHasRoom()
    {
        QFETCH(bool, classicBar);
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        accountOn();
        test::setSwitches({{"DrovQuorvinBadge", true}, {"DrovTabBar2024", classicBar}});
        test::writeRemoteGroup(HeaderBarGroup, {{"headerbar", "1"}});
        QVERIFY(addMember());
        writeBadgeCampaign({"1"});
        test::writeFile(run.path("a.docx"), "alpha");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("alpha"));
        test::click(run.findAll("ZDrovTab").first().rect.center());
        QVERIFY(run.click("ZLiteButton", "login now"));
        test::signInWithLoginForm(run, "alice", "secret");
        QVERIFY(sendReminder(run, "alice", "Renew your membership now"));
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        QVERIFY(run.awaitEditing("alpha"));

        E2E_VERIFY(run.find(Avatar) && run.find(Badge) && run.find(Reminder));
        // Five characters of the text, and the whole text for a screen reader.
        QCOMPARE(run.find(Reminder).text, QString("Renew"));
        QCOMPARE(run.find(Reminder).details["accessibleName"].toString(), QString("Renew your membership now"));
        run.savePicture(look.pictureName(classicBar ? "account-entries-classic" : "account-entries"));
        const QRect avatar = run.find(Avatar).rect;
        const QRect badge = run.find(Badge).rect;
        const QRect reminder = run.find(Reminder).rect;
        // Badge, avatar and reminder stand in one row, in this order, clear of every tab.
        QVERIFY(badge.right() < avatar.left() && avatar.right() < reminder.left());
        for (const test::Seen &tab : run.findAll("ZDrovTab")) {
            for (const QRect &entry : {avatar, badge, reminder})
                QVERIFY2(!tab.rect.intersects(entry), qPrintable(tab.text));
        }
    }

    void signOutIsReachedByKeysAlone_data()
    {
        QTest::addColumn<bool>("classicBar");
        test::addLookColumns();
        for (const test::Look &look : {test::Look{test::Look::LightSkin, 1}, test::Look{test::Look::DarkSkin, 2}}) {
            QTest::addRow("2024 bar, %s", qPrintable(look.name())) << false << look;
            QTest::addRow("classic bar, %s", qPrintable(look.name())) << true << look;
        }
    }

    // Must show: with the accessibility keyboard on, the avatar takes the keyboard; Enter signs a guest in and
    // opens the account panel of a member with the keyboard on Sign out, which Space does; Tab goes on to the
    // information centre. The keyboard comes back to the avatar after the sign-in and after the panel has closed.
    void signOutIsReachedByKeysAlone()
    {
        QFETCH(bool, classicBar);
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        accountOn();
        test::setSwitches({{"AccessibilityKeyboard", true}, {"DrovTabBar2024", classicBar}});
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        // The page for new documents leaves the keyboard to the window, whose header shows the avatar.
        QVERIFY(run.start(look.arguments()) && run.await("ZStartPage"));
        test::pressKeys("ctrl+n");
        E2E_VERIFY(run.find("ZDrovTab", "New"));
        QVERIFY2(tabToAvatar(run), qPrintable(run.describeScreen()));

        test::pressKeys("Return");
        test::signInWithLoginForm(run, "alice", "secret");
        E2E_VERIFY(run.find(Avatar).details["accessibleName"].toString() == "Signed in as alice");
        E2E_VERIFY(run.find(Avatar).is("focused"));

        test::pressKeys("Return");
        QVERIFY(run.await(AccountPanel));
        E2E_VERIFY(run.find("QPushButton", "Sign out").is("focused"));
        const QString bar = classicBar ? "-classic" : "";
        run.savePicture(look.pictureName("account-panel-by-keys" + bar));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find(AccountPanel));
        E2E_VERIFY(run.find(Avatar).is("focused"));

        // A hover opens the panel without taking the keys from the avatar, which Enter then gives the panel.
        const QRect avatar = run.find(Avatar).rect;
        test::movePointer(avatar.center());
        const QRect hovered = run.await(AccountPanel).rect;
        QVERIFY(!hovered.isEmpty());
        E2E_VERIFY(run.find(Avatar).is("focused"));
        QVERIFY(!run.find("QPushButton", "Sign out").is("focused"));
        test::movePointer({hovered.left() - avatar.width(), hovered.center().y()});
        E2E_VERIFY(!run.find(AccountPanel));
        E2E_VERIFY(run.find(Avatar).is("focused"));

        // Tab goes on to the information centre, which Enter opens in a tab of the window.
        test::pressKeys("Return");
        QVERIFY(run.await(AccountPanel));
        E2E_VERIFY(run.find("QPushButton", "Sign out").is("focused"));
        test::pressKeys("Tab");
        E2E_VERIFY(run.find("accountInfoCenter").is("focused"));
        test::pressKeys("Return");
        E2E_VERIFY(run.find("ZDrovTab", "Version And Account Info"));
        QVERIFY(!run.find(AccountPanel));
        run.savePicture(look.pictureName("info-centre-by-keys" + bar));
        // Its page has the keyboard; closing it leaves the keyboard to the window again.
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!run.find("ZDrovTab", "Version And Account Info"));
        QVERIFY2(tabToAvatar(run), qPrintable(run.describeScreen()));

        test::pressKeys("space");
        QVERIFY(run.await(AccountPanel));
        E2E_VERIFY(run.find("QPushButton", "Sign out").is("focused"));
        test::pressKeys("space");
        E2E_VERIFY(run.find(Avatar).details["accessibleName"].toString() == "login now");
        QVERIFY(!run.find(AccountPanel));
        E2E_VERIFY(run.find(Avatar).is("focused"));

        // A document holds the keyboard, and Tab is typed in it; the navigation key hands the keyboard back to the
        // tabs, from where Tab reaches the avatar as on the shell's own pages.
        test::writeFile(run.path("a.docx"), "alpha");
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("alpha"));
        E2E_VERIFY(run.find("QPlainTextEdit").is("focused"));
        test::pressKeys("F6");
        E2E_VERIFY(run.find("ZDrovTab", "a.docx").is("focused"));
        QVERIFY2(tabToAvatar(run), qPrintable(run.describeScreen()));
        test::pressKeys("Return");
        test::signInWithLoginForm(run, "alice", "secret");
        E2E_VERIFY(run.find(Avatar).is("focused"));
        test::pressKeys("Return");
        QVERIFY(run.await(AccountPanel));
        E2E_VERIFY(run.find("QPushButton", "Sign out").is("focused"));
        test::pressKeys("Return");
        E2E_VERIFY(run.find(Avatar).details["accessibleName"].toString() == "login now");
        QVERIFY(!run.find(AccountPanel));
        // The navigation key takes the keyboard back into the document, whose text has taken no Tab on the way.
        test::pressKeys("F6");
        E2E_VERIFY(run.find("QPlainTextEdit").is("focused"));
        run.type("x");
        QVERIFY(run.awaitEditing("xalpha"));
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestAccountEntry, 1600, 1000)

#include "tst_accountentry.moc"
