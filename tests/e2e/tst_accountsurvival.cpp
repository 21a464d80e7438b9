#include "os/paths.h"
#include "os/programs.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// What others leave for the account area to read, damaged or of the wrong kind, with the real programs: the shell goes
// on, keeps the account and still takes the next good message.

namespace {

const QString Reminder = QStringLiteral("ZDrovMemberRemindWidget");
constexpr qint64 HeaderBarGroup = 6015;
// Far below the 30 s that a start could wait for the cloud's check, and well above a start on a loaded machine.
constexpr qint64 StartWithoutServiceMs = 10'000;

QByteArray json(const QJsonValue &value)
{
    return value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
}

QString text(const QJsonObject &object)
{
    return QString::fromUtf8(json(object));
}

/// A member message, with remind data for any account.
QJsonObject memberMessage(const QJsonValue &ext)
{
    return {{"category", "ardo_vip"}, {"buss_type", "renew"}, {"ext", ext}};
}

QString campaignFile()
{
    return os::configDir() + "/quorvin.json";
}

bool sendMemberMessage(const test::SuiteRun &run, const QJsonObject &message, int number)
{
    const QString file = run.path(QString("member%1.json").arg(number));
    test::writeFile(file, json(message));
    return test::runCloudService({"message", "add", "alice", "--member", file});
}

} // namespace

class TestAccountSurvival : public QObject
{
    Q_OBJECT

private slots:
    // Without the service a guest's first window asks nothing and waits for nothing: the document is editable and the
    // header shows the guest soon after the launch.
    void withoutTheServiceAGuestStartsAtOnce()
    {
        test::DraggingRun run;
        test::setSwitches({{"Account", true}, {"AccountSDK", true}, {"DrovQuorvinBadge", true}});
        run.uninstall(os::programName(os::Program::CloudService));
        QElapsedTimer started;
        started.start();
        QVERIFY(run.startWith({"a.docx"}));
        E2E_COMPARE(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString(), QString("login now"));
        QVERIFY2(started.elapsed() < StartWithoutServiceMs, qPrintable(QString::number(started.elapsed())));
        QVERIFY(!run.find("QDialog"));
        QVERIFY(!run.find(test::LoginForm));
    }

    void damagedAccountDataLeavesTheShellWorking()
    {
        test::DraggingRun run;
        test::setSwitches({{"Account", true}, {"AccountSDK", true}, {"DrovQuorvinBadge", true}});
        test::writeRemoteGroup(HeaderBarGroup, {{"headerbar", "1"}});
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        // The campaigns of the first account are of every wrong kind, and the cached member message is no message.
        const QJsonObject title{
            {"icon_list", QJsonArray{5, "x", QJsonObject{{"icon_name", 7}}}}, {"avatar", "ring"}, {"mk_key", 3}};
        const QJsonObject switches{{"", QJsonObject{{"title_switch", true}, {"vip_circle", "no"}}}};
        const QJsonObject campaigns{{"1", QJsonObject{{"YSMB1001", QJsonObject{{"title", title}, {"zstartpage", "x"}}},
                                                      {"AUTOPCMACHYXXMBKG3787", switches}}},
                                    {"2", QJsonArray{}}};
        test::writeFile(campaignFile(), json(campaigns));
        zrt::ZBaseSettings cache;
        cache.beginGroup("6.0/ardooffice/zdrovane");
        cache.setValue("msg", "%%% not base64 %%%");

        QVERIFY(run.startWith({"a.docx"}));
        test::signInFromAvatar(run);
        const QList<qint64> shells = run.processes("a.docx");
        QCOMPARE(shells.size(), 1);

        // Messages that are no remind data, or hold it of the wrong kind, show nothing.
        const QJsonValue damaged[] = {
            5,
            "{broken",
            text({{"show", "yes"}, {"text", 7}, {"type", QJsonArray{}}}),
            text({{"show", true}, {"text", QJsonObject{}}, {"type", "other"}}),
        };
        int number = 0;
        for (const QJsonValue &ext : damaged)
            QVERIFY(sendMemberMessage(run, memberMessage(ext), ++number));
        QVERIFY(sendMemberMessage(run, {{"category", 7}, {"ext", QJsonArray{}}}, ++number));

        // The next good one is shown, by the same shell, which kept the account.
        QVERIFY(sendMemberMessage(
            run, memberMessage(text({{"show", true}, {"text", "Renew today"}, {"type", "other"}})), ++number));
        const test::Seen reminder = run.await(Reminder);
        QVERIFY2(reminder, qPrintable(run.describeScreen()));
        QCOMPARE(reminder.text, QString("Renew"));
        QCOMPARE(run.processes("a.docx"), shells);
        QCOMPARE(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString(), QString("Signed in as alice"));

        // A campaign file that does not parse at all is read at the next sign-in, and survived as well.
        test::writeFile(campaignFile(), "{not json");
        QVERIFY(test::runCloudService({"logout"}));
        E2E_COMPARE(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString(), QString("login now"));
        test::signInFromAvatar(run);
        E2E_COMPARE(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString(), QString("Signed in as alice"));
        QCOMPARE(run.processes("a.docx"), shells);
    }
};

DROV_GUI_TEST_MAIN(TestAccountSurvival)
#include "tst_accountsurvival.moc"
