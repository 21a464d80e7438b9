#include "badgecampaign.h"
#include "os/paths.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

// The membership entries of a document page's header, with the real account module, account panel and cloud service:
// the member reminder, the account panel that its hover opens, the membership page that its click opens, and the
// member badge, in either skin and with Qt's scaling.

namespace {

const QString Reminder = QStringLiteral("ZDrovMemberRemindWidget");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString Badge = QStringLiteral("ZDrovMemberBadgeWidget");
const QString ReminderText = QStringLiteral("Your membership ends soon, renew it now");
constexpr qint64 HeaderBarGroup = 6015;
constexpr QSize WindowSize(1000, 500);
constexpr QPoint WindowCorner(20, 20);

/// A member message whose reminder concerns any account and whose click asks for the pay window ("mode" 2).
QByteArray payReminder(const QString &text)
{
    const QJsonObject remind{{"show", true}, {"text", text}, {"type", "other"}, {"day", 30}, {"mode", 2}};
    return QJsonDocument(QJsonObject{{"category", "ardo_vip"},
                                     {"buss_type", "renew"},
                                     {"ext", QString::fromUtf8(QJsonDocument(remind).toJson(QJsonDocument::Compact))}})
        .toJson();
}

/// The campaign of the member badge for both scenes of the header, for the account of user id 1.
void writeBadgeCampaign()
{
    test::writeBadgeCampaign({"1"}, {{"icon_name", "vip_badge"},
                                     {"jump_type", 2},
                                     {"url_params", QJsonObject{{"csource", "badge_campaign"}, {"payconfig", "vip"}}}});
}

/// Puts the only window at the screen's top left. At Qt's scale 2 its size does not fit the screen, and it opens
/// maximised, as it stays.
bool placeWindow(test::SuiteRun &run, int scale)
{
    if (scale != 1)
        return bool(run.await("ZDrovMainWindow"));
    const QRect wanted(WindowCorner, WindowSize);
    const QString window = QString::number(run.find("ZDrovMainWindow").window());
    test::xdotool({"windowsize", window, QString::number(wanted.width()), QString::number(wanted.height()),
                   "windowmove", window, QString::number(wanted.x()), QString::number(wanted.y())});
    return QTest::qWaitFor([&] { return run.find("ZDrovMainWindow").rect == wanted; }, test::Patience);
}

/// Whether something is drawn in the page's part of the window: the page's text, in a colour far from its background.
bool pageIsDrawn(const test::SuiteRun &run)
{
    const test::Seen view = run.find("QWebEngineView");
    if (!view)
        return false;
    const QImage shot = test::grabScreen(view.rect);
    const QColor background = shot.pixelColor(shot.width() - 1, shot.height() - 1);
    int drawn = 0;
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor pixel = shot.pixelColor(x, y);
            drawn += qAbs(pixel.lightness() - background.lightness()) > 96;
        }
    }
    return drawn > 100;
}

} // namespace

class TestMembershipPage : public QObject
{
    Q_OBJECT

private slots:
    void aMemberSeesTheMembership_data() { test::addLooks(); }

    // Must show: the reminder shows the start of its text with an ellipsis; a user's pointer that rests on it opens the
    // account panel, which names the membership and its end and holds the whole reminder.
    // The click closes the panel and opens the service's membership page, which names the membership in words; on
    // the start page the campaign's badge shows.
    void aMemberSeesTheMembership()
    {
        test::DraggingRun run;
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"Account", true}, {"AccountSDK", true}, {"DrovQuorvinBadge", true}});
        test::writeRemoteGroup(HeaderBarGroup, {{"headerbar", "1"}});
        writeBadgeCampaign();
        QVERIFY(test::runCloudService({"account", "add", "alice", "--member", "ardovip", "--expires", "2030-06-15"},
                                      "secret\n"));
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("a.docx") && placeWindow(run, look.scale));
        test::signInFromAvatar(run);

        const QString message = run.path("member.json");
        test::writeFile(message, payReminder(ReminderText));
        QVERIFY(test::runCloudService({"message", "add", "alice", "--member", message}));
        const test::Seen reminder = run.await(Reminder);
        QVERIFY2(reminder, qPrintable(run.describeScreen()));
        QCOMPARE(reminder.text, QString("Your "));
        run.savePicture(look.pictureName("header-reminder"));

        test::movePointer(reminder.rect.center());
        const test::Seen panel = run.await(AccountPanel);
        QVERIFY(panel);
        QCOMPARE(run.find("accountMembership").text, QString("Ardo Premium"));
        const QString expiry = run.find("accountExpiry").text;
        // In the long form of the account menu's date, as the information centre writes it too.
        QCOMPARE(expiry, "Expiry date: " + QLocale("en_US").toString(QDate(2030, 6, 15), QLocale::LongFormat));
        QCOMPARE(run.find("accountReminder").text, ReminderText);
        run.savePicture(look.pictureName("account-panel-member"));

        test::click(reminder.rect.center());
        E2E_COMPARE(run.currentTab(), QString("Membership"));
        E2E_VERIFY(pageIsDrawn(run));
        QVERIFY(!run.find(AccountPanel));
        QCOMPARE(run.tabs(), (QStringList{"a.docx", "Membership"}));
        E2E_VERIFY(run.findAll(Reminder).isEmpty());
        run.savePicture(look.pictureName("membership-page"));

        // The start tab, the first: a look that finds no tab while the machine is busy looks again.
        QVERIFY(run.click("ZDrovTab"));
        E2E_VERIFY(run.find(Badge));
        run.savePicture(look.pictureName("member-badge"));
    }
};

DROV_GUI_TEST_MAIN(TestMembershipPage)
#include "tst_membershippage.moc"
