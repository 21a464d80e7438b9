#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dockpanel/script/zdrovimageschemehandler.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/script/zxjsapieventhandler.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "style/skin/zdrovskin.h"
#include "support/cloudchannel.h"
#include "support/pageview.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/cloudfolders.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using FakeView = test::PageView;
using test::Foreign;
using test::RecordingChannel;
using test::Trusted;

QImage imageOf(const QByteArray &png)
{
    return QImage::fromData(png, "PNG");
}

} // namespace

// The common script object as a page at a trusted origin, and one elsewhere, reach it through the bridge.
class TestCommonJsApi : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeView> m_view;
    ZDrovCommonJSAPI *m_api = nullptr;
    QStringList m_methods;
    QList<QVariant> m_arguments;

    // The result that the page got for its call.
    QJsonObject call(const QString &method, const QJsonObject &args = {}, const QString &origin = Trusted)
    {
        return m_view->answerTo({{"method", method}, {"args", args}}, origin);
    }

    static void logIn()
    {
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "42";
        login.userName = "Ada";
        login.ardoKey = "secret-key";
        currentCloudService()->setLoginInfo(login);
    }

private slots:
    void initTestCase() { test::setSwitches({{"Servers", QJsonObject{{"root", Trusted}}}}); }

    void init()
    {
        m_methods.clear();
        m_arguments.clear();
        currentCloudService()->setChannel(std::make_unique<RecordingChannel>(&m_methods, &m_arguments));
        currentCloudService()->setLoginInfo({});
        m_view = std::make_unique<FakeView>();
        m_view->load(QUrl(QString(Trusted) + "/page.html"));
        m_api = new ZDrovCommonJSAPI(m_view.get());
        m_view->setJsObject(m_api);
    }

    void cleanup()
    {
        m_view.reset();
        currentCloudService()->setChannel(nullptr);
    }

    void registersTheImageScheme() { QCOMPARE(m_view->schemes, QStringList{"drovimg"}); }

    void userInfoGivesTheSessionOnlyToATrustedPage()
    {
        logIn();
        const QJsonObject info = call("getUserInfo");
        QCOMPARE(info.value("userId").toString(), "42");
        QCOMPARE(info.value("userName").toString(), "Ada");
        QCOMPARE(info.value("ardosid").toString(), "secret-key");
        QCOMPARE(info.value("avatar").toString(), "");
        QCOMPARE(m_view->scripts.value(0), "(function(){console.log('getUserInfo');}());");

        m_view->load(QUrl(QString(Foreign) + "/page.html"));
        const QJsonObject refused = call("getUserInfo", {}, Foreign);
        QCOMPARE(refused, (QJsonObject{{"callstatus", "error"}, {"errormsg", "origin not allowed"}}));
        // Asked directly while the view is elsewhere, the object still keeps the session to itself.
        ZxWebViewJSContext context;
        m_api->getUserInfo(context);
        QCOMPARE(context.result().value("userId").toString(), "42");
        QVERIFY(!context.result().contains("ardosid"));
    }

    void avatarAndShareForm()
    {
        QTemporaryDir folder;
        QImage avatar(12, 8, QImage::Format_ARGB32);
        avatar.fill(Qt::red);
        QVERIFY(avatar.save(folder.filePath("avatar.png")));
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.thumbnailLocalPath = folder.filePath("avatar.png");
        currentCloudService()->setLoginInfo(login);
        const QImage sent = imageOf(QByteArray::fromBase64(call("getUserInfo").value("avatar").toString().toLatin1()));
        QCOMPARE(sent.size(), QSize(12, 8));
        QCOMPARE(sent.pixelColor(3, 3), QColor(Qt::red));

        call("getIsV7NewShare", {{"callback", "onShare"}});
        QCOMPARE(m_view->textsFor("onShare"), QStringList{R"({    "bIsV7NewShare": false})"});
    }

    void loginChangesReachOnlyATrustedPage()
    {
        call("registPushHandler", {{"handler", "onLogin"}});
        m_view->delivered.clear();
        m_api->onLoginStatusChanged();
        QCOMPARE(m_view->textsFor("onLogin"), QStringList{"act=notifyLoginStatus&logined=0&userid=&ardokey="});

        QSignalSpy before(m_api, &ZDrovCommonJSAPI::sig_beforeLoginStatusCallback);
        m_view->delivered.clear();
        logIn();
        QCOMPARE(m_view->textsFor("onLogin"),
                 QStringList{"act=notifyLoginStatus&logined=true&userid=42&ardokey=secret-key"});
        QCOMPARE(before.count(), 1);

        m_view->load(QUrl(QString(Foreign) + "/"));
        m_view->delivered.clear();
        m_api->onLoginStatusChanged();
        QVERIFY(m_view->delivered.isEmpty());
    }

    void automaticLoginOnlyToTrustedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("sent");
        QTest::newRow("the shell's server") << QString(Trusted) + "/vip?x=1" << true;
        QTest::newRow("a foreign server") << QString(Foreign) + "/vip" << false;
        QTest::newRow("same host, another port") << "https://docs.example.org:8443/" << false;
        QTest::newRow("a data address") << "data:text/html,<p>hi</p>" << false;
        QTest::newRow("nothing") << QString() << false;
    }

    void automaticLoginOnlyToTrustedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, sent);
        call("openUrlLumo", {{"url", url}});
        QCOMPARE(m_methods.size(), int(sent));
        if (sent) {
            QCOMPARE(m_methods[0], "openVipAutoLoginUrl");
            QCOMPARE(m_arguments[0].toStringList(), QStringList{url});
        }
    }

    void viewSignals()
    {
        QSignalSpy state(m_api, &ZDrovCommonJSAPI::sig_webview_setState);
        call("setState", {{"webviewId", "v"}, {"left", 10.7}, {"top", -2.9}, {"width", 300}, {"status", "max"}});
        QCOMPARE(state.count(), 1);
        QCOMPARE(state[0][0].toString(), "v");
        QCOMPARE(state[0][1].toRect(), QRect(10, -2, 300, 0));
        QCOMPARE(state[0][2].toString(), "max");
        // A page's number beyond the largest widget is held there.
        call("setState", {{"webviewId", "v"}, {"left", 3e9}, {"top", -1e300}, {"width", 300}});
        QCOMPARE(state[1][1].toRect(), QRect(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, 300, 0));

        QSignalSpy hidden(m_api, &ZDrovCommonJSAPI::sig_webview_hide);
        call("hide", {{"webviewId", "w"}});
        QCOMPARE(hidden.value(0).value(0).toString(), "w");

        m_view->scripts.clear();
        call("addDragArea");
        QVERIFY(m_view->dragAreas().isEmpty());
        QVERIFY(m_view->scripts.isEmpty());
        call("addDragArea", {{"left", 1}, {"top", 2}, {"width", 30}, {"height", 4}});
        QCOMPARE(m_view->dragAreas().size(), 1);
        call("clearDragArea");
        QVERIFY(m_view->dragAreas().isEmpty());

        QSignalSpy ready(m_api, &ZDrovCommonJSAPI::sig_webFileReady);
        call("webFileReady", {{"fileId", "9"}, {"size", 12}, {"shared", true}});
        using TextMap = QMap<QString, QString>;
        QCOMPARE(ready.value(0).value(0).value<TextMap>(),
                 (TextMap{{"fileId", "9"}, {"size", "12"}, {"shared", "true"}}));
    }

    void tabStateOutsideAPage()
    {
        QCOMPARE(call("isTabActive"),
                 (QJsonObject{{"result", false}, {"callstatus", "error"}, {"errormsg", "page null"}}));
    }

    void commands_data()
    {
        QTest::addColumn<QJsonObject>("args");
        QTest::addColumn<QJsonObject>("result");
        const QJsonObject empty{{"result", "error"}, {"errormsg", "cmd is empty"}};
        QTest::newRow("neither") << QJsonObject() << empty;
        QTest::newRow("empty texts") << QJsonObject{{"cmd", ""}, {"parameters", ""}} << empty;
        // A cloud command without a query sends nothing and opens nothing.
        QTest::newRow("cloud command, another case, no query")
            << QJsonObject{{"parameters", "CLOUDSVRPROXY://LumoDlgObj"}} << QJsonObject();
    }

    void commands()
    {
        QFETCH(QJsonObject, args);
        QFETCH(QJsonObject, result);
        QCOMPARE(call("sendCommand", args), result);
        QVERIFY(m_methods.isEmpty());
    }

    void commandResultsReachTheRequesterOnly()
    {
        call("addEventListener", {{"event", "event.drovcommon.commandResultNotified"}, {"callback", "onResult"}});
        m_view->delivered.clear();
        ZDrovCloudSvrProxy *cloud = currentCloudService();
        emit cloud->notifyCommandResult(true, "a=1&b=2", "LumoDlgObj", m_api);
        emit cloud->notifyCommandResult(true, "a=1", "LumoDlgObj", this);
        emit cloud->notifyCommandResult(true, "a=1", "", m_api);
        const QStringList texts = m_view->textsFor("onResult");
        QCOMPARE(texts.size(), 1);
        const QJsonObject event = QJsonDocument::fromJson(texts[0].toUtf8()).object();
        QCOMPARE(event.value("callstatus").toString(), "ok");
        const QJsonObject result = event.value("result").toObject();
        QCOMPARE(QUrl(result.value("cmd").toString()).query(), "a=1&b=2");
        QCOMPARE(QUrl(result.value("cmd").toString()).scheme(), "cloudsvrproxy");
        QCOMPARE(result.value("cmd_result").toBool(), true);
    }

    void messageStatus_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::newRow("Read") << "Read" << 0;
        QTest::newRow("delete") << "delete" << 1;
        QTest::newRow("archive") << "archive" << -1;
    }

    void messageStatus()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        const QJsonObject result = call("changeMessageStatus", {{"m_ids", QJsonArray{"a", "b"}},
                                                                {"mesg_ids", QJsonArray{"c"}},
                                                                {"action", action},
                                                                {"category", "notice"}});
        QVERIFY(result.isEmpty());
        if (status < 0) {
            QVERIFY(m_methods.isEmpty());
            return;
        }
        QCOMPARE(m_methods.size(), 1);
        QCOMPARE(m_methods[0], "callNotifyMsgStatusChanged");
        const auto record = m_arguments[0].value<ardo::lumo::CallNotifyMsgStatusChangedArg>();
        QCOMPARE(record.msgStatus, status);
        QStringList ids;
        for (const ardo::lumo::MsgStatusChangedItem &item : record.msgItemList) {
            QCOMPARE(item.category, std::string("notice"));
            ids << QString::fromStdString(item.msgId);
        }
        QCOMPARE(ids, (QStringList{"a", "b", "c"}));
        QVERIFY(record.extraParam.empty());
    }

    void messageNoticesAfterListening()
    {
        call("addEventListener", {{"event", "event.drovcommon.newMsgArrived"}, {"callback", "onNew"}});
        call("addEventListener", {{"event", "event.drovcommon.msgStatusChanged"}, {"callback", "onStatus"}});
        ZDrovCloudSvrProxy *cloud = currentCloudService();
        emit cloud->notifyNewMsgListArrived({"m0"});
        QVERIFY(m_view->textsFor("onNew").isEmpty());

        QCOMPARE(call("listenNewMessageArrived"), (QJsonObject{{"result", "OK"}}));
        QCOMPARE(call("listenNewMessageArrived"), (QJsonObject{{"result", "OK"}}));
        QCOMPARE(call("listenMessageStatusChanged"), (QJsonObject{{"result", "OK"}}));
        m_view->delivered.clear();
        emit cloud->notifyNewMsgListArrived({"m1", "m2"});
        QCOMPARE(m_view->textsFor("onNew").size(), 1);
        QCOMPARE(QJsonDocument::fromJson(m_view->textsFor("onNew")[0].toUtf8()).object(),
                 (QJsonObject{{"callstatus", "ok"}, {"messages", QJsonArray{"m1", "m2"}}}));

        ardo::lumo::CallNotifyMsgStatusChangedArg notice;
        notice.msgStatus = 1;
        notice.msgItemList.resize(2);
        notice.msgItemList[0].msgId = "x";
        notice.msgItemList[1].msgId = "y";
        emit cloud->lumoEventObject()->signal_notifyMsgStatusChanged(notice);
        QCOMPARE(QJsonDocument::fromJson(m_view->textsFor("onStatus").value(0).toUtf8()).object(),
                 (QJsonObject{{"callstatus", "ok"}, {"msgStatus", 1}, {"msgIdList", QJsonArray{"x", "y"}}}));
    }

    void paymentEvent()
    {
        call("addEventListener", {{"event", "event.payment.success"}, {"callback", "onPaid"}});
        emit currentCloudService()->lumoEventObject()->signal_vipInfoChanged({{"vipInfo", R"({"level":3})"}});
        QCOMPARE(QJsonDocument::fromJson(m_view->textsFor("onPaid").value(0).toUtf8()).object(),
                 (QJsonObject{{"callstatus", "ok"}, {"result", QJsonObject{{"level", 3}}}}));
    }

    void refreshKeepsOnlyTheDownloadListeners()
    {
        call("addEventListener", {{"event", "onNameChange"}, {"callback", "onName"}});
        QVERIFY(m_api->eventHandler()->hasListener("onNameChange"));
        QMetaObject::invokeMethod(m_api, "onRefreshPage");
        QVERIFY(!m_api->eventHandler()->hasListener("onNameChange"));
        for (const char *event : {"ondownloadstart", "ondownloading", "ondownloadend", "ondownloaderror"})
            QVERIFY2(m_api->eventHandler()->hasListener(event), event);
    }

    // The function that a page names hears each change of the skin, with the skin's mode, as long as the page is at a
    // trusted origin; before a page names one, nothing is sent.
    void skinChangesReachTheFunctionThatThePageNamed()
    {
        ZDrovSkin *skin = drovApp->drovSkin();
        skin->switchSkin("2019white", false, false, false);
        m_view->delivered.clear();
        skin->switchSkin("2019white_dark", false, false, false);
        QVERIFY(m_view->delivered.isEmpty());

        call("registPushUIEventHandler", {{"handler", "onLook"}});
        skin->switchSkin("2019white", false, false, false);
        skin->switchSkin("2019white_dark", false, false, false);
        const QString look = R"({"action":"appearanceMode","param":{"name":"%1"}})";
        QCOMPARE(m_view->textsFor("onLook"), (QStringList{look.arg("LightMode"), look.arg("DarkMode")}));

        m_view->load(QUrl(QString(Foreign) + "/page.html"));
        m_view->delivered.clear();
        skin->switchSkin("2019white", false, false, false);
        QVERIFY(m_view->delivered.isEmpty());
    }

    void skinValues()
    {
        QCOMPARE(call("getCurSkin"), (QJsonObject{{"result", "error"}, {"errormsg", "className is empty"}}));
        QCOMPARE(call("getCurSkin", {{"component", "NoSuchWidget"}}),
                 (QJsonObject{{"result", "error"}, {"errormsg", "className not found"}}));

        const QColor background = ZDrawHelper::getColorFromTheme("FileDialog", "background");
        QVERIFY(background.isValid());
        const QJsonObject skin = call("getCurSkin", {{"component", "FileDialog"},
                                                     {"tags", QJsonObject{{"color", QJsonArray{"background", "none"}},
                                                                          {"hint", QJsonArray{"none"}},
                                                                          {"oddTag", QJsonArray{"background"}}}}});
        const QJsonObject tags = skin.value("data").toObject().value("tags").toObject();
        QCOMPARE(skin.value("data").toObject().value("component").toString(), "FileDialog");
        QCOMPARE(tags.value("color").toObject().value("background").toObject().value("value").toString(),
                 QString("rgba(%1,%2,%3,1)").arg(background.red()).arg(background.green()).arg(background.blue()));
        QCOMPARE(tags.value("color").toObject().value("none").toObject(), QJsonObject());
        QCOMPARE(tags.value("hint").toObject().value("none").toObject(), QJsonObject());
        QCOMPARE(tags.value("oddTag").toObject().value("background").toObject(), QJsonObject());

        QVERIFY(!ZDrawHelper::loadIcon("success_normal_zd").isNull());
        const QJsonObject icons = call(
            "getSkinIcon",
            {{"icons", QJsonArray{QJsonObject{{"name", "success_normal_zd"}, {"width", "16"}, {"height", "20"}}}}});
        const QJsonObject data = icons.value("data").toObject();
        QCOMPARE(data.value("success_normal_zd").toObject().value("path").toString(),
                 "drovimg://skin/icon/16/20/success_normal_zd");
        QCOMPARE(call("getSkinInterfaceVersion"), (QJsonObject{{"result", "ok"}, {"interfaceVersion", "1.1"}}));
    }

    void skinImages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QSize>("size");
        // An icon keeps its proportions inside the size asked for.
        QTest::newRow("icon") << "drovimg://skin/icon/16/20/success_normal_zd" << QSize(16, 16);
        QTest::newRow("icon with a colour") << "drovimg://skin/icon/24/24/success_normal_zd/%23ff0000" << QSize(24, 24);
        QTest::newRow("the largest icon") << "drovimg://skin/icon/1024/1024/success_normal_zd" << QSize(1024, 1024);
        QTest::newRow("too large") << "drovimg://skin/icon/20000/20000/success_normal_zd" << QSize();
        QTest::newRow("one side too large") << "drovimg://skin/icon/16/1025/success_normal_zd" << QSize();
        QTest::newRow("zero") << "drovimg://skin/icon/0/16/success_normal_zd" << QSize();
        QTest::newRow("negative") << "drovimg://skin/icon/-16/16/success_normal_zd" << QSize();
        QTest::newRow("not a number") << "drovimg://skin/icon/abc/16/success_normal_zd" << QSize();
        QTest::newRow("no name") << "drovimg://skin/icon/16/16" << QSize();
        QTest::newRow("another authority") << "drovimg://other/icon/16/16/success_normal_zd" << QSize();
        QTest::newRow("theme image of four parts") << "drovimg://skin/prop/a/b/c" << QSize();
        QTest::newRow("missing theme image") << "drovimg://skin/prop/FileDialog/nothing" << QSize();
        QTest::newRow("unknown kind") << "drovimg://skin/other/16/16/x" << QSize();
    }

    void skinImages()
    {
        QFETCH(QString, url);
        QFETCH(QSize, size);
        QByteArray data("old");
        QByteArray mime;
        const bool served = ZDrovImageSchemeHandler::instance()->serve(QUrl(url), &data, &mime);
        QCOMPARE(mime, QByteArray("image/png"));
        QCOMPARE(served, size.isValid());
        QCOMPARE(data.isEmpty(), !size.isValid());
        if (served)
            QCOMPARE(imageOf(data).size(), size);
    }
};

DROV_APP_TEST_MAIN(TestCommonJsApi, test::ShellApplication)
#include "tst_commonjsapi.moc"
