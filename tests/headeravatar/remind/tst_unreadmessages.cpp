#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "headeravatar/remind/zdrovunreadmessagehandler.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSignalSpy>

// The unread-message handler: which member message of a list or of the cache it holds, the quiet period and the day
// per business type, and marking the message read through the cloud service.

namespace {

constexpr uint Day = 86400;

uint now()
{
    return uint(QDateTime::currentSecsSinceEpoch());
}

/// The reminder's settings group, as the handler opens it.
zrt::ZBaseSettings remindSettings()
{
    zrt::ZBaseSettings settings;
    settings.beginGroup("6.0");
    settings.beginGroup("ardooffice");
    settings.beginGroup("zdrovane");
    return settings;
}

QJsonObject remind(const QString &text = "Renew today")
{
    return {{"show", true}, {"text", text}, {"type", "vip"}, {"day", 30}, {"msg_type", "expire"}};
}

QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString memberMessage(const QString &id, const QString &bussType = "renew", const QJsonObject &ext = remind(),
                      uint created = now())
{
    return text({{"category", "ardo_vip"},
                 {"buss_type", bussType},
                 {"mesg_id", id},
                 {"ext", text(ext)},
                 {"ctime", qint64(created)},
                 {"expire_time", 0},
                 {"receiver_id", "7"}});
}

} // namespace

class TestUnreadMessages : public QObject
{
    Q_OBJECT

    test::FakeAccount account;
    QVector<test::SentCall> calls;
    ZDrovCloudSvrProxy *cloud = nullptr;

    void signIn(const QString &user, ZLumoIpcLoginCache::LoginMode mode = ZLumoIpcLoginCache::LastingLogin)
    {
        ZLumoIpcLoginCache login;
        login.userID = user;
        login.isLogined = !user.isEmpty();
        login.loginMode = user.isEmpty() ? ZLumoIpcLoginCache::UnknownLogin : mode;
        cloud->setLoginInfo(login);
    }

    ZDrovUnReadMessageHandler *handler() const { return ZDrovUnReadMessageHandler::instance(); }

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        handler();
    }

    void init()
    {
        signIn({});
        zrt::ZBaseSettings settings;
        settings.remove("6.0/ardooffice/zdrovane");
        remindSettings().setValue("headerbar", "1");
        signIn("7");
        calls.clear();
    }

    void theFirstMemberMessageIsHeldAndMarkedRead()
    {
        QSignalSpy layouts(handler(), &ZDrovUnReadMessageHandler::updateLayout);
        handler()->onNewMsgListArrived({"not json", text({{"category", 5}, {"ext", true}}),
                                        text({{"category", "system"}, {"ext", text(remind())}}),
                                        text({{"category", "ardo_vip"}, {"ext", text({{"show", false}})}}),
                                        text({{"category", "ardo_vip"}, {"ext", "{broken"}}), memberMessage("m1"),
                                        memberMessage("m2")});
        QCOMPARE(layouts.count(), 1);
        QCOMPARE(handler()->remindJson().value("text").toString(), QString("Renew today"));
        QCOMPARE(handler()->category(), QString("ardo_vip"));
        QCOMPARE(handler()->reportInfo(),
                 QJsonObject({{"buss_type", "renew"}, {"category", "ardo_vip"}, {"mesg_id", "m1"}}));

        remindSettings().setValue("msg", "cached");
        handler()->onMarkRemindMessageRead();
        const QVector<test::SentCall> marks = test::callsTo(calls, "lumoIpcCall");
        QCOMPARE(marks.size(), 1);
        const auto record = marks.first().as<ardo::lumo::LumoIpcArg>();
        QCOMPARE(record.method, std::string("markMsgReadFromTargetServer"));
        QCOMPARE(record.nameSpace, std::string("ZDrovUnReadMessageHandler"));
        QCOMPARE(record.argMap.at("msgIds"), std::string("m1"));
        QCOMPARE(record.argMap.at("urlType"), std::string("71"));
        QVERIFY(handler()->remindJson().isEmpty());
        QVERIFY(handler()->reportInfo().isEmpty());
        QVERIFY(!remindSettings().contains("msg"));
        QVERIFY(remindSettings().value("ctime").toUInt() >= now() - 5);

        // Nothing is held now: marking again sends nothing, and the quiet period keeps new lists out.
        handler()->onMarkRemindMessageRead();
        QCOMPARE(test::callsTo(calls, "lumoIpcCall").size(), 1);
        handler()->onNewMsgListArrived({memberMessage("m3")});
        QVERIFY(handler()->remindJson().isEmpty());
        remindSettings().setValue("deltime", "1");
        remindSettings().setValue("ctime", QString::number(now() - 2));
        handler()->onNewMsgListArrived({memberMessage("m3")});
        QCOMPARE(handler()->reportInfo().value("mesg_id").toString(), QString("m3"));
    }

    void listsNeedTheHeaderSwitchAndALastingLogin()
    {
        remindSettings().setValue("headerbar", "0");
        handler()->onNewMsgListArrived({memberMessage("m1")});
        QVERIFY(handler()->remindJson().isEmpty());

        remindSettings().setValue("headerbar", "1");
        signIn("7", ZLumoIpcLoginCache::TemporaryLogin);
        handler()->onNewMsgListArrived({memberMessage("m1")});
        QVERIFY(handler()->remindJson().isEmpty());
    }

    void theDueTest_data()
    {
        QTest::addColumn<QString>("storedType");
        QTest::addColumn<uint>("storedAge");
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<uint>("age");
        QTest::addColumn<int>("lifetime");
        QTest::addColumn<bool>("due");

        QTest::newRow("new type") << "other" << 0u << "" << 0u << 0 << true;
        QTest::newRow("older than 30 days") << "other" << 0u << "" << 31 * Day << 0 << false;
        QTest::newRow("within its hour") << "other" << 0u << "" << 1800u << 3600 << true;
        QTest::newRow("after its hour") << "other" << 0u << "" << 7200u << 3600 << false;
        QTest::newRow("same id within the day") << "renew" << 3600u << "m1" << 0u << 0 << true;
        QTest::newRow("same id after the day") << "renew" << 2 * Day << "m1" << 0u << 0 << false;
        QTest::newRow("new id after the day") << "renew" << 2 * Day << "m0" << 0u << 0 << true;
    }

    void theDueTest()
    {
        QFETCH(QString, storedType);
        QFETCH(uint, storedAge);
        QFETCH(QString, storedId);
        QFETCH(uint, age);
        QFETCH(int, lifetime);
        QFETCH(bool, due);

        zrt::ZBaseSettings settings = remindSettings();
        settings.setValue("busstype", storedType);
        settings.setValue("mtime", QString::number(now() - storedAge));
        settings.setValue("msgid", storedId);
        const QJsonObject message{
            {"buss_type", "renew"}, {"mesg_id", "m1"}, {"ctime", qint64(now() - age)}, {"expire_time", lifetime}};
        QCOMPARE(ZDrovUnReadMessageHandler::shouldRemindMessage(message, settings, now(), false), due);
        if (due) {
            QCOMPARE(settings.value("msgid").toString(), QString("m1"));
            QCOMPARE(settings.value("busstype").toString(), QString("renew"));
        }
    }

    void theCachedMessageComesAtSignIn()
    {
        signIn({});
        const auto cache = [](const QString &message) {
            remindSettings().setValue("msg", QString::fromLatin1(message.toUtf8().toBase64()));
        };
        // Garbage, another user's message and a message without remind data are passed over.
        remindSettings().setValue("msg", "%%% not base64 %%%");
        signIn("7");
        QVERIFY(handler()->remindJson().isEmpty());
        signIn({});
        cache(memberMessage("m1").replace("\"7\"", "\"8\""));
        signIn("7");
        QVERIFY(handler()->remindJson().isEmpty());
        signIn({});
        cache(text({{"category", "ardo_vip"}, {"mesg_id", "m1"}, {"receiver_id", "7"}, {"ext", 3}}));
        signIn("7");
        QVERIFY(handler()->remindJson().isEmpty());

        signIn({});
        cache(memberMessage("m1"));
        signIn("7");
        QCOMPARE(handler()->reportInfo().value("mesg_id").toString(), QString("m1"));

        // A status change that names the message drops it; signing out drops it too.
        ardo::lumo::CallNotifyMsgStatusChangedArg status;
        ardo::lumo::MsgStatusChangedItem item;
        item.msgId = "other";
        status.msgItemList.push_back(item);
        emit cloud->lumoEventObject()->signal_notifyMsgStatusChanged(status);
        QVERIFY(!handler()->remindJson().isEmpty());
        status.msgItemList.back().msgId = "m1";
        emit cloud->lumoEventObject()->signal_notifyMsgStatusChanged(status);
        QVERIFY(handler()->remindJson().isEmpty());

        remindSettings().setValue("ctime", "0");
        signIn({});
        signIn("7");
        QVERIFY(!handler()->remindJson().isEmpty());
        signIn({});
        QVERIFY(handler()->remindJson().isEmpty());
    }

    void secondFormatStatusChanges()
    {
        handler()->onNewMsgListArrivedV2(
            {"[]", text({{"chat", QJsonObject{{"biz_id", "ardo_vip_notice"}}},
                         {"msg", QJsonObject{{"id", "v1"},
                                             {"msg_biz_type", "renew"},
                                             {"ext", text(remind())},
                                             {"ctime", QString::number(now())},
                                             {"expire_time", QString::number(now() + 60)}}}})});
        QCOMPARE(handler()->reportInfo().value("category").toString(), QString("ardo_vip_notice"));
        emit cloud->lumoEventObject()->signal_notifyMsgStatusChangedV2(
            {"garbage", text({{"chat", QJsonObject{{"biz_id", "other"}}}, {"mark_all", 1}})});
        QVERIFY(!handler()->remindJson().isEmpty());
        emit cloud->lumoEventObject()->signal_notifyMsgStatusChangedV2(
            {text({{"chat", QJsonObject{{"biz_id", "ardo_vip_notice"}}}, {"mark_all", 1}})});
        QVERIFY(handler()->remindJson().isEmpty());
    }
};

DROV_APP_TEST_MAIN(TestUnreadMessages, test::ShellApplication)

#include "tst_unreadmessages.moc"
