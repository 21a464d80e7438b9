#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

// The membership entry of a document page's header, with the real account module and cloud service: it opens the
// service's membership page, which shows what the account has.

namespace {

const QString Reminder = QStringLiteral("ZDrovMemberRemindWidget");
constexpr qint64 HeaderBarGroup = 6015;

/// A member message whose reminder concerns any account and whose click asks for the pay window ("mode" 2).
QByteArray payReminder()
{
    const QJsonObject remind{{"show", true}, {"text", "Renew today"}, {"type", "other"}, {"day", 30}, {"mode", 2}};
    return QJsonDocument(QJsonObject{{"category", "ardo_vip"},
                                     {"buss_type", "renew"},
                                     {"ext", QString::fromUtf8(QJsonDocument(remind).toJson(QJsonDocument::Compact))}})
        .toJson();
}

} // namespace

class TestMembershipPage : public QObject
{
    Q_OBJECT

private slots:
    void theReminderOpensTheMembershipPage()
    {
        test::DraggingRun run;
        test::setSwitches({{"Account", true}, {"AccountSDK", true}});
        test::writeRemoteGroup(HeaderBarGroup, {{"headerbar", "1"}});
        QVERIFY(test::runCloudService({"account", "add", "alice", "--member", "ardovip", "--expires", "2030-06-15"},
                                      "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(run.click("ZDrovHeaderAvatar"));
        test::signInWithLoginForm(run);

        const QString message = run.path("member.json");
        test::writeFile(message, payReminder());
        QVERIFY(test::runCloudService({"message", "add", "alice", "--member", message}));
        const test::Seen reminder = run.await(Reminder);
        QVERIFY2(reminder, qPrintable(run.describeScreen()));
        QCOMPARE(reminder.text, QString("Renew"));

        // A user's pointer rests on the reminder, whose hover opens the account panel, before it clicks: the click
        // closes the panel and still reaches the reminder.
        test::movePointer(reminder.rect.center());
        QVERIFY(run.await("ZDrovAccountPanel"));
        test::click(reminder.rect.center());
        E2E_COMPARE(run.currentTab(), QString("Membership"));
        QVERIFY(run.await("QWebEngineView"));
        QVERIFY(!run.find("ZDrovAccountPanel"));
        QCOMPARE(run.tabs(), (QStringList{"a.docx", "Membership"}));
        // What the page says, the account's own membership and its end, is for people to look at.
        run.savePicture("membership-page");
    }
};

DROV_GUI_TEST_MAIN(TestMembershipPage)
#include "tst_membershippage.moc"
